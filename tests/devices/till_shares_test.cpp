#include "platform/devices/till_shares.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <fstream>

#include "tests/common/refused_call.h"

namespace devices {
namespace {

namespace fs = std::filesystem;

class TillSharesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep separate runs and tests from sharing a root, and anything
    // left over from an earlier run is removed first.
    root = fs::temp_directory_path() / ("orvex-tills-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "192.168.0.2" / "OUT");
  }
  void TearDown() override { fs::remove_all(root); }

  static void Write(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path root;
};

TEST_F(TillSharesTest, ShareOfAnotherTillMapsUnderTheTillsRoot) {
  const TillShares shares(root);
  const fs::path till = root / "192.168.0.2";
  // The host becomes a folder under the root, and the C share's VELDO folder stands for that
  // folder itself, so only what follows VELDO is appended.
  EXPECT_EQ(shares.Resolve("\\\\192.168.0.2\\C\\VELDO\\OUT\\plus.txt"), till / "OUT" / "plus.txt");
  EXPECT_EQ(shares.Resolve("\\\\192.168.0.2\\c\\veldo\\out\\plus.txt"), till / "OUT" / "plus.txt")
      << "existing folders are matched without regard to case";
  // Forward slashes work as backslashes do, and a folder that does not yet exist keeps the case
  // given.
  EXPECT_EQ(shares.Resolve("//192.168.0.2/C/VELDO/IN/x.txt"), till / "IN" / "x.txt");
  EXPECT_EQ(shares.Resolve("\\\\192.168.0.2\\C\\VELDO\\"), till);
  // A till with no folder yet still maps under the root by its name.
  EXPECT_EQ(shares.Resolve("\\\\till3\\C\\VELDO\\SALE.OLD"), root / "till3" / "SALE.OLD");
  EXPECT_EQ(shares.DataDirectoryOf("192.168.0.2"), till);
}

TEST_F(TillSharesTest, AnythingButAnotherTillsDataDirectoryMapsToNothing) {
  const TillShares shares(root);
  // Each is refused with an empty path: a local drive, another share letter, a folder other than
  // VELDO, a host of dots, of spaces or of nothing, a climb out with "..", and a bare host with no
  // share.
  for (const char* bad : {"C:\\VELDO\\OUT\\x", "\\\\192.168.0.2\\D\\VELDO\\x", "\\\\192.168.0.2\\C\\WINDOWS\\x",
                          "\\\\..\\C\\VELDO\\x", "\\\\a b\\C\\VELDO\\x", "\\\\192.168.0.2\\C\\VELDO\\..\\..\\etc",
                          "\\\\\\C\\VELDO\\x", "\\\\192.168.0.2"}) {
    EXPECT_TRUE(shares.Resolve(bad).empty()) << bad;
  }
  EXPECT_TRUE(shares.DataDirectoryOf("../etc").empty());
}

TEST_F(TillSharesTest, DeliveryLandsWholeUnderItsNameAndLeavesNoTemporaryFile) {
  const fs::path staged = root / "staged.txt";
  Write(staged, "101,COKE,12.5\r\n102,FANTA,11\r\n");
  const fs::path target = TillShares(root).Resolve("\\\\192.168.0.2\\C\\VELDO\\OUT\\plus.txt");
  ASSERT_TRUE(DeliverFile(staged, target));
  EXPECT_EQ(Read(target), "101,COKE,12.5\r\n102,FANTA,11\r\n");
  // Scans the target folder for names IsTemporaryName flags, so a temporary copy left behind fails
  // here.
  for (const auto& entry : fs::directory_iterator(target.parent_path())) {
    EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
  }
  EXPECT_TRUE(fs::exists(staged)) << "the caller deletes the staged file";
}

TEST_F(TillSharesTest, FailedDeliveryIsReported) {
  const fs::path staged = root / "staged.txt";
  Write(staged, "data");
  // A missing target folder, a missing source and an empty target each fail, and none may leave a
  // file at the target.
  EXPECT_FALSE(DeliverFile(staged, root / "unmounted" / "OUT" / "plus.txt")) << "no such folder";
  EXPECT_FALSE(DeliverFile(root / "missing.txt", root / "192.168.0.2" / "OUT" / "x.txt"));
  EXPECT_FALSE(DeliverFile(staged, fs::path()));
  EXPECT_FALSE(fs::exists(root / "192.168.0.2" / "OUT" / "x.txt"));
}

// A share without hard links (CIFS without unix extensions, sshfs) refuses
// link(): the delivery goes by a rename that never replaces the till's
// waiting file, and nothing of the temporary file is left either way.
int LinkRefused(const char*, const char*) {
  // Sets errno before returning -1, the way link() itself reports a refusal.
  errno = EPERM;
  return -1;
}

mode_t ModeOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  // Keeps only the permission bits, so the mode compares directly with 0600.
  return status.st_mode & 0777;
}

TEST_F(TillSharesTest, WithoutHardLinksDeliveryRenamesAndNeverReplacesAWaitingFile) {
  const fs::path in = root / "192.168.0.2" / "IN";
  fs::create_directories(in);
  // replace is false, so an existing PLU.TXT must not be overwritten; after_step is left empty.
  const PublishOptions no_links{.replace = false, .link = LinkRefused, .after_step = {}};
  NewFileDelivery delivered = PublishFile("101,COKE\r\n", UniqueTemporaryName(in / "PLU.TXT"), in / "PLU.TXT", no_links);
  EXPECT_EQ(delivered.outcome, NewFileOutcome::kDelivered) << delivered.error;
  EXPECT_EQ(Read(in / "PLU.TXT"), "101,COKE\r\n");

  // The second copy finds PLU.TXT still waiting and reports kNameTaken rather than writing over
  // it.
  NewFileDelivery second = PublishFile("102,FANTA\r\n", UniqueTemporaryName(in / "PLU.TXT"), in / "PLU.TXT", no_links);
  EXPECT_EQ(second.outcome, NewFileOutcome::kNameTaken);
  EXPECT_EQ(Read(in / "PLU.TXT"), "101,COKE\r\n") << "the waiting file is the till's until it takes it in";
  // Only PLU.TXT remains, so the refused second copy left no temporary file behind.
  for (const auto& entry : fs::directory_iterator(in)) EXPECT_EQ(entry.path().filename(), "PLU.TXT");
}

// The temporary file is the owner's alone from its creation, whatever the
// process's umask lets through; a name in use is never written over.
TEST_F(TillSharesTest, TheTemporaryFileIsOwnerOnlyAndMadeExclusively) {
  const fs::path in = root / "192.168.0.2" / "IN";
  fs::create_directories(in);
  // Under umask 022, a plain create with mode 0666 would give 0644, so a result of 0600 shows the
  // mode was set explicitly.
  const mode_t old_umask = ::umask(022);
  mode_t mode_while_written = 0;
  const fs::path temporary = UniqueTemporaryName(in / "CLERK.TXT");
  const NewFileDelivery delivered =
      PublishFile("1,ANN\r\n", temporary, in / "CLERK.TXT",
                  {.after_step = [&](PublishStep step) {
                     // The mode is read at the written step, while the file still has its
                     // temporary name.
                     if (step == PublishStep::kWritten) mode_while_written = ModeOf(temporary);
                   }});
  ::umask(old_umask);
  EXPECT_EQ(delivered.outcome, NewFileOutcome::kDelivered) << delivered.error;
  EXPECT_EQ(mode_while_written, 0600u);

  // A file already at the temporary name must make the publish fail; that file must not be written
  // over or renamed into place.
  Write(in / ".GROUP.TXT.taken-by-another", "theirs");
  const NewFileDelivery refused = PublishFile("x\r\n", in / ".GROUP.TXT.taken-by-another", in / "GROUP.TXT");
  EXPECT_EQ(refused.outcome, NewFileOutcome::kFailed);
  EXPECT_EQ(Read(in / ".GROUP.TXT.taken-by-another"), "theirs");
  EXPECT_FALSE(fs::exists(in / "GROUP.TXT"));
}

// A copy that cannot be written whole is told of the file delivered, with
// the cause in the words of every file message: never under the temporary
// name it is written as, nor in the system's words. Nothing is left.
TEST_F(TillSharesTest, ACopyNotWrittenIsToldOfTheFileDeliveredWithItsCause) {
  const fs::path in = root / "192.168.0.2" / "IN";
  fs::create_directories(in);
  // Runs once for each refusal in the shared table, each with its own error number and the cause
  // text expected in the message.
  for (const common_test::FileCallRefusal& refusal : common_test::kFileCallRefusals) {
    SCOPED_TRACE(refusal.cause);
    // The flush of the copy refused, as a full disk or quota refuses it.
    EXPECT_TRUE(common_test::RunWithCallRefused(SYS_fsync, refusal.error, [&] {
      const NewFileDelivery delivery = PublishFile("1,ANN\r\n", UniqueTemporaryName(in / "CLERK.TXT"), in / "CLERK.TXT");
      EXPECT_EQ(delivery.outcome, NewFileOutcome::kFailed);
      // The message is built from the final path and the table's cause, for example "Cannot
      // deliver " followed by the CLERK.TXT path, a colon and the cause.
      EXPECT_EQ(delivery.error, "Cannot deliver " + (in / "CLERK.TXT").string() + ": " + refusal.cause);
    }));
    // The folder must be empty after each refusal, so the failed temporary copy was removed.
    EXPECT_TRUE(fs::is_empty(in));
  }
}

// An unmounted mount point is a folder of the tills root's own device.
TEST_F(TillSharesTest, AFolderIsMountedOnlyOnAnotherDevice) {
  const TillShares shares(root);
  // The till's folder sits on the root's own device and so counts as unmounted; a missing folder
  // is not mounted either.
  EXPECT_FALSE(shares.IsMounted(root / "192.168.0.2"));
  EXPECT_FALSE(shares.IsMounted(root / "missing"));
  // On Linux, /proc is a separate file system, so it lies on another device.
  EXPECT_TRUE(shares.IsMounted("/proc")) << "a file system of its own";
}

TEST(TemporaryName, ReadersSkipDotNames) {
  // A leading dot marks a temporary name; the empty name is not one.
  EXPECT_TRUE(IsTemporaryName(".plus.txt.a1B2c3"));
  EXPECT_FALSE(IsTemporaryName("plus.txt"));
  EXPECT_FALSE(IsTemporaryName(""));
}

}  // namespace
}  // namespace devices

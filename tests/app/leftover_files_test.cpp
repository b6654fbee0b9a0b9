// Writes a crash cut short leave no litter anyone else can read: the
// temporary file of an atomic write is its owner's alone until it has its
// name (even where the file it replaces is readable by all), and the next
// start removes the data directory's own leftovers of that kind, never a
// file another till or program made there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>

#include "app/working_folders.h"
#include "platform/files/temporary_names.h"
#include "platform/files/text_file.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 0777;
}

// The dot names in a folder.
std::set<std::string> DotNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.front() == '.') names.insert(name);
  }
  return names;
}

// The process killed with the content whole under the temporary name, just
// before the rename.
void KilledWhileReplacing(const std::filesystem::path& file, const std::string& content) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    (void)files::WriteFileAtomically(file, content, [](const std::filesystem::path&) { std::raise(SIGKILL); });
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
}

TEST(LeftoverFiles, AWriteCutShortLeavesNothingReadableAndTheStartRemovesIt) {
  common_test::TempDataDir dir;
  common_test::CopyOfFreshDatabases(dir.data());
  dir.Write("reports/curr_rcpt.txt", "41\r\n");
  ASSERT_EQ(::chmod(dir.path("reports/curr_rcpt.txt").c_str(), 0644), 0);
  dir.Write("RECEIPT/41.txt", "\"1\",\"COKE\"\r\n");
  const mode_t old_umask = ::umask(022);
  KilledWhileReplacing(dir.path("reports/curr_rcpt.txt"), "42\r\n");
  KilledWhileReplacing(dir.path("RECEIPT/42.txt"), "\"1\",\"COKE\",1,12.3\r\n");
  KilledWhileReplacing(dir.path("DBCLOSED.DAT"), "closed\r\n");
  ::umask(old_umask);
  for (const char* folder : {"reports", "RECEIPT", ""}) {
    const std::set<std::string> left = DotNames(dir.path(folder));
    ASSERT_EQ(left.size(), 1u) << folder;
    EXPECT_EQ(ModeOf(dir.path(folder) / *left.begin()), 0600u) << *left.begin();
  }
  EXPECT_EQ(ModeOf(dir.path("reports/curr_rcpt.txt")), 0644u) << "the file itself keeps its mode";

  // What others made, or what still has a use, stays.
  const std::set<std::string> kept_in = {files::TemporaryFileName("PLU.TXT", "0123456789abcdef"), ".PLU.TXT.intake",
                                         ".PLU.TXT.taken"};
  for (const std::string& name : kept_in) dir.Write("IN/" + name, "0,101,COKE\r\n");
  // The till's own mark, cut short.
  dir.Write("IN/" + files::TemporaryFileName(".GROUP.TXT.taken", "Ab12Cd"), "1,10,abc\r\n");
  dir.Write("veldo.mdb-mj0A1B2C93F", "");
  dir.Write("media.mdb-mj0A1B2C9FF", "/data/veldo.mdb-journal");
  dir.Write("NEW/POS3/" + files::TemporaryFileName("PLU.TXT", "Zz9yX8"), "0,101,COKE\r\n");
  // A batch copied in, cut short.
  dir.Write("NEW/POS3/" + files::TemporaryFileName("MSTOCK.TXT", "0123456789abcdef"), "101,2\r\n");

  {
    basic::TestClock clock = close_test::SaleClock();
    close_test::ProgramRun<Form1> program(dir.data(), clock);
    program.form.Show();
  }
  EXPECT_EQ(DotNames(dir.path("reports")), std::set<std::string>{});
  EXPECT_EQ(DotNames(dir.path("RECEIPT")), std::set<std::string>{});
  EXPECT_EQ(DotNames(dir.path("NEW/POS3")), std::set<std::string>{});
  EXPECT_EQ(DotNames(dir.path("IN")), kept_in);
  EXPECT_FALSE(dir.Exists("veldo.mdb-mj0A1B2C93F")) << "an empty super-journal";
  EXPECT_TRUE(dir.Exists("media.mdb-mj0A1B2C9FF")) << "one that names journals may still be read";
  EXPECT_FALSE(dir.Exists("RECEIPT/42.txt"));
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "41\r\n");
}

// Only the program's mark makes a file litter: a file that merely looks
// like a temporary name (a user's hidden file, a temporary an older build
// left without the mark, a name with the mark but not the program's
// letters, a super-journal of some other database) is never removed.
TEST(LeftoverFiles, AFileWithoutTheProgramsMarkStaysWhateverItsShape) {
  common_test::TempDataDir dir;
  common_test::CopyOfFreshDatabases(dir.data());
  const std::string kept[] = {
      ".notes.backup",
      "IMAGE/.logo.bitmap",
      "reports/.weekly.report",
      "JNL/.march.export",
      "reports/.curr_rcpt.txt.AbC123",             // an older build's atomic write
      "NEW/POS3/.PLU.TXT.0123456789abcdef",        // an older build's delivery
      "RECEIPT/" + files::TemporaryFileName("7.txt", "AbC12"),
      "IN/" + files::TemporaryFileName("PLU.TXT", "0123456789abcdef"),  // another till's delivery
      "reports/orvex-tmp-AbC123",
      "notes.db-mj0A1B2C93F",
      "JNL/veldo.mdb-mj0A1B2C93F",
  };
  for (const std::string& name : kept) dir.Write(name, "");
  dir.Write("reports/" + files::TemporaryFileName("weekly.report", "AbC123"), "");
  {
    basic::TestClock clock = close_test::SaleClock();
    close_test::ProgramRun<Form1> program(dir.data(), clock);
    program.form.Show();
  }
  for (const std::string& name : kept) EXPECT_TRUE(dir.Exists(name)) << name;
  EXPECT_EQ(DotNames(dir.path("reports")), (std::set<std::string>{".curr_rcpt.txt.AbC123", ".weekly.report"}));
}

// A Z whose weekday backup was killed, its databases then put back from a
// copy (which forgets the backup owed): the start removes the copy cut
// short beside the day's folder; what else the backup folder holds stays.
TEST(LeftoverFiles, TheStartRemovesAWeekdayBackupCutShort) {
  common_test::TempDataDir dir;
  common_test::CopyOfFreshDatabases(dir.data());
  const std::filesystem::path backup = dir.data().BackupRoot();
  const std::string fresh = files::TemporaryFileName("THURSDAY", "new");
  for (const char* day : {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"}) {
    std::filesystem::create_directories(backup / day);
  }
  std::filesystem::create_directories(backup / fresh / "TAB");
  ASSERT_TRUE(files::WriteFileAtomically(backup / fresh / "media.mdb", "cut short"));
  ASSERT_TRUE(files::WriteFileAtomically(backup / "MONDAY" / "media.mdb", "monday's"));
  ASSERT_TRUE(files::WriteFileAtomically(backup / ".notes", "the owner's"));
  {
    basic::TestClock clock = close_test::SaleClock();
    close_test::ProgramRun<Form1> program(dir.data(), clock);
    program.form.Show();
  }
  EXPECT_FALSE(std::filesystem::exists(backup / fresh));
  EXPECT_TRUE(std::filesystem::is_directory(backup / "THURSDAY"));
  EXPECT_EQ(files::ReadAll(backup / "MONDAY" / "media.mdb"), "monday's");
  EXPECT_EQ(files::ReadAll(backup / ".notes"), "the owner's");
}

}  // namespace

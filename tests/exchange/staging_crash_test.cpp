// A staged line torn by a crash: the process killed in the middle of its
// append (at every byte of the line), or a power cut that left the file
// grown but holding zeros. The next run cuts the file back to where the line
// began and appends it whole: the other till gets every line once and whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "common/media_tables.h"
#include "exchange/transfer_staging.h"
#include "platform/db/recordset.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::CrLf;

constexpr const char* kLine = "2,HOT DRINKS";
const std::string kBefore = CrLf({"1,OLD"});

class StagingCrash : public ::testing::Test {
 protected:
  StagingCrash() {
    common_test::CopyOfFreshDatabases(dir_.data());
    db::Database media = OpenMedia();
    db::Recordset irc = media.OpenRecordset(kIrcTable);
    irc.MoveNext();
    irc.Edit();
    irc.SetField("active", true);
    irc.Update();
    dir_.Write("NEW/POS2/GROUP.TXT", kBefore);
    Queue();
  }

  // The line queued for till 2, its append begun: the size before it is
  // recorded before any byte of it is written.
  void Queue() {
    db::Database media = OpenMedia();
    db::Transaction transaction(media);
    QueueTransferRecord(media, "GROUP.TXT", kLine);
    transaction.Commit();
    db::Recordset queue = media.OpenRecordset(kTransferQueueTable);
    queue.Edit();
    queue.SetField("staged_at", static_cast<double>(kBefore.size()));
    queue.Update();
  }

  db::Database OpenMedia() const { return db::Database::Open(dir_.data().Resolve("media.mdb")); }

  // The next run's staging: what the staged file then holds.
  std::string Restage() {
    db::Database media = OpenMedia();
    const StagingResult staged = StageQueuedTransfers(dir_.data(), media);
    EXPECT_TRUE(staged.ok) << staged.error;
    EXPECT_EQ(media.OpenRecordset(kTransferQueueTable).RecordCount(), 0);
    return dir_.Read("NEW/POS2/GROUP.TXT");
  }

  common_test::TempDataDir dir_;
};

// The process dies at the write that would take the file past `length`
// bytes: the append stops there, as a kill in the middle of it leaves it.
TEST_F(StagingCrash, ALineCutAtAnyByteIsWrittenAgainWhole) {
  const std::string whole = kBefore + CrLf({kLine});
  for (std::size_t length = kBefore.size(); length < whole.size(); ++length) {
    dir_.Write("NEW/POS2/GROUP.TXT", kBefore);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      db::Database media = OpenMedia();
      const rlimit limit{static_cast<rlim_t>(length), static_cast<rlim_t>(length)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      (void)StageQueuedTransfers(dir_.data(), media);
      _exit(3);  // not killed: the append fitted
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "cut at " << length << ", exit status " << WEXITSTATUS(status);
    ASSERT_EQ(dir_.Read("NEW/POS2/GROUP.TXT"), whole.substr(0, length)) << "the kill left the line cut there";
    EXPECT_EQ(Restage(), whole) << "cut at " << length;
    Queue();
  }
}

// After a power cut the file may have its new size while the line's bytes
// never reached the disk: zeros, whole or in part or a whole block of them
// however short the line, are no line.
TEST_F(StagingCrash, ZerosWhereTheLineShouldBeAreNoLine) {
  const std::string line = CrLf({kLine});
  const std::string cases[] = {
      std::string(line.size(), '\0'),                          // grown by the whole line, all zeros
      line.substr(0, 4) + std::string(line.size() - 4, '\0'),  // the first bytes reached the disk
      std::string(5, '\0'),                                    // grown by part of it
      std::string(4096, '\0'),                                 // grown by a whole block of zeros
      line.substr(0, 4) + std::string(4096, '\0'),            // a torn line, then the block's zeros
  };
  for (const std::string& after : cases) {
    dir_.Write("NEW/POS2/GROUP.TXT", kBefore + after);
    EXPECT_EQ(Restage(), kBefore + line);
    Queue();
  }
}

// The line there whole stays once; a file delivered (and gone) since, or
// one that holds other lines where the line began, gets it at its end.
TEST_F(StagingCrash, AWholeLineIsKeptAndAFileChangedSinceGetsItAtItsEnd) {
  dir_.Write("NEW/POS2/GROUP.TXT", kBefore + CrLf({kLine}));
  EXPECT_EQ(Restage(), kBefore + CrLf({kLine}));
  Queue();
  std::filesystem::remove(dir_.path("NEW/POS2/GROUP.TXT"));
  EXPECT_EQ(Restage(), CrLf({kLine}));
  Queue();
  dir_.Write("NEW/POS2/GROUP.TXT", CrLf({"1,OLD", "9,SENT WHOLE", "8,AND MORE"}));
  EXPECT_EQ(Restage(), CrLf({"1,OLD", "9,SENT WHOLE", "8,AND MORE", kLine}));
}

}  // namespace

/*
 * Tests how lines queued for the tills reach them: QueueTransferRecord adds rows to the transfer
 * queue inside the caller's transaction, one for each active till, and StageQueuedTransfers
 * appends each row's line to that till's file under NEW/POSn and then deletes the row. Till 1 is
 * the master and is never staged for, even when marked active. A run that fails keeps its rows for
 * the next run, and a run that crashed after recording a file's size does not append the line
 * twice. File names that could leave the till's folder, and lines holding CR LF, are refused
 * before anything is queued.
 */
#include "exchange/transfer_staging.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../common/temp_data_dir.h"
#include "common/media_tables.h"
#include "platform/db/recordset.h"
#include "platform/files/text_file.h"

#include "tests/common/fresh_database_copies.h"

namespace {

using common_test::CrLf;

class TransferStagingTest : public ::testing::Test {
 protected:
  TransferStagingTest() {
    common_test::CopyOfFreshDatabases(dir_.data());
    media_.emplace(db::Database::Open(dir_.data().Resolve("media.mdb")));
  }

  // Marks the given tills active, every other one inactive.
  void SetActive(std::initializer_list<int> tills) {
    db::Recordset irc = media().OpenRecordset(kIrcTable);
    // k counts rows from 1, so the k-th row of the IRC table stands for till k.
    for (int k = 1; !irc.Eof(); ++k, irc.MoveNext()) {
      irc.Edit();
      irc.SetField("active", std::find(tills.begin(), tills.end(), k) != tills.end());
      irc.Update();
    }
  }

  void QueueCommitted(std::string_view file, std::string_view line) {
    // Rows only count once committed; the rolled-back test shows an uncommitted row is never
    // staged.
    db::Transaction transaction(media());
    QueueTransferRecord(media(), file, line);
    transaction.Commit();
  }

  std::int64_t Queued() { return media().OpenRecordset(kTransferQueueTable).RecordCount(); }

  db::Database& media() { return *media_; }

  common_test::TempDataDir dir_;
  std::optional<db::Database> media_;
};

TEST_F(TransferStagingTest, EachActiveTillGetsEveryLineInOrder) {
  // Staging between the two queueings checks that a later run appends to the file the first run
  // made, keeping "7" before "8".
  SetActive({1, 3, 5});
  QueueCommitted("GROUP.TXT", "7,SOFT DRINKS");
  ASSERT_TRUE(StageQueuedTransfers(dir_.data(), media()).ok);
  QueueCommitted("GROUP.TXT", "8,BEERS");
  QueueCommitted("GROUPB.TXT", "1,SALES");
  ASSERT_TRUE(StageQueuedTransfers(dir_.data(), media()).ok);

  for (const char* till : {"NEW/POS3", "NEW/POS5"}) {
    EXPECT_EQ(dir_.Read(std::string(till) + "/GROUP.TXT"), CrLf({"7,SOFT DRINKS", "8,BEERS"})) << till;
    EXPECT_EQ(dir_.Read(std::string(till) + "/GROUPB.TXT"), CrLf({"1,SALES"})) << till;
  }
  // The master and inactive tills are never staged for.
  for (const char* folder : {"NEW/POS1", "NEW/POS2", "NEW/POS4", "NEW/POS6", "NEW/POS8"}) {
    EXPECT_FALSE(dir_.Exists(folder)) << folder;
  }
  EXPECT_EQ(Queued(), 0);
}

TEST_F(TransferStagingTest, NoActiveTillQueuesNothing) {
  // With only the master active no till would receive the line, so queuing leaves no row and
  // staging makes no NEW folder.
  SetActive({1});
  QueueCommitted("GROUP.TXT", "7,SOFT DRINKS");
  EXPECT_EQ(Queued(), 0);
  ASSERT_TRUE(StageQueuedTransfers(dir_.data(), media()).ok);
  EXPECT_FALSE(dir_.Exists("NEW"));
}

TEST_F(TransferStagingTest, RolledBackChangeStagesNothing) {
  SetActive({2});
  {
    // The transaction ends without Commit, so the queued row is rolled back.
    db::Transaction transaction(media());
    QueueTransferRecord(media(), "GROUP.TXT", "7,SOFT DRINKS");
  }
  ASSERT_TRUE(StageQueuedTransfers(dir_.data(), media()).ok);
  EXPECT_FALSE(dir_.Exists("NEW/POS2/GROUP.TXT"));
}

// A run cut short leaves its queue row; the next run (the start) writes the
// line exactly once, whether or not the append had happened.
TEST_F(TransferStagingTest, QueueLeftByACrashIsStagedExactlyOnce) {
  SetActive({2, 3});
  dir_.Write("NEW/POS2/GROUP.TXT", CrLf({"1,OLD"}));
  dir_.Write("NEW/POS3/GROUP.TXT", CrLf({"1,OLD"}));
  QueueCommitted("GROUP.TXT", "7,SOFT DRINKS");
  {
    // Both rows had their size recorded; only till 2's line was appended.
    db::Recordset queue = media().OpenRecordset(kTransferQueueTable);
    for (; !queue.Eof(); queue.MoveNext()) {
      queue.Edit();
      // 7 is the byte count of "1,OLD\r\n", the size both files had before the append.
      queue.SetField("staged_at", 7.0);
      queue.Update();
    }
  }
  dir_.Write("NEW/POS2/GROUP.TXT", CrLf({"1,OLD", "7,SOFT DRINKS"}));

  // Till 2's file already holds the line and till 3's does not; each must end with it exactly
  // once.
  ASSERT_TRUE(StageQueuedTransfers(dir_.data(), media()).ok);
  EXPECT_EQ(dir_.Read("NEW/POS2/GROUP.TXT"), CrLf({"1,OLD", "7,SOFT DRINKS"}));
  EXPECT_EQ(dir_.Read("NEW/POS3/GROUP.TXT"), CrLf({"1,OLD", "7,SOFT DRINKS"}));
  EXPECT_EQ(Queued(), 0);
}

TEST_F(TransferStagingTest, FailureKeepsTheLineQueuedForTheNextRun) {
  SetActive({2});
  // A plain file at the folder's name keeps the folder from being made, so the run fails and its
  // error names POS2.
  dir_.Write("NEW/POS2", "a file where the folder belongs");
  QueueCommitted("GROUP.TXT", "7,SOFT DRINKS");
  const StagingResult failed = StageQueuedTransfers(dir_.data(), media());
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("POS2"), std::string::npos) << failed.error;
  EXPECT_EQ(Queued(), 1);

  std::filesystem::remove(dir_.path("NEW/POS2"));
  ASSERT_TRUE(StageQueuedTransfers(dir_.data(), media()).ok);
  EXPECT_EQ(dir_.Read("NEW/POS2/GROUP.TXT"), CrLf({"7,SOFT DRINKS"}));
  EXPECT_EQ(Queued(), 0);
}

TEST_F(TransferStagingTest, RefusesWhatCouldLeaveItsFileOrSplitItsLine) {
  SetActive({2});
  // An empty name, "..", and any name with a slash are refused with invalid_argument.
  for (const char* name : {"../GROUP.TXT", "a/b", "", ".."}) {
    EXPECT_THROW(QueueTransferRecord(media(), name, "1,X"), std::invalid_argument) << name;
  }
  EXPECT_THROW(QueueTransferRecord(media(), "GROUP.TXT", "1,X\r\n2,Y"), std::invalid_argument);
  EXPECT_EQ(Queued(), 0);
}

TEST(TransferTextTest, KeepsEachValueInItsPlace) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"SOFT DRINKS", "SOFT DRINKS"},
      {"SOFT,DRINKS", "SOFT DRINKS"},
      {"A\tB\r\nC", "ABC"},
      {"\"QUOTED\"", "'QUOTED'"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TransferText(c.text), c.written) << c.text;
  EXPECT_EQ(TransferLine({"7", TransferText("SOFT, DRINKS")}), "7,SOFT  DRINKS");
  // TransferLine joins values with commas as they are; an empty value still keeps its place.
  EXPECT_EQ(TransferLine({"1", "", "x"}), "1,,x");
}

}  // namespace

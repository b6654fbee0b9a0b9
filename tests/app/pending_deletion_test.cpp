// A deletion a commit recorded with what the file held then (the billed
// visit's SALE.NEW) deletes that file only: a file written under the name
// since (the next sale's SALE.NEW) stays, and is logged, and the record goes
// either way.
#include <gtest/gtest.h>

#include <string>

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "platform/db/database.h"
#include "tests/app/form1_fixture.h"

namespace {

class PendingDeletionTest : public Form1Test {
 protected:
  PendingDeletionTest() { UseFreshDatabases(); }

  void RecordDeletion(const std::string& content) {
    db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
    RecordPendingWork(till.media(), {0, std::string(kPendingDeleteFile), "SALE.NEW", 0, content});
    transaction.Commit();
  }
};

TEST_F(PendingDeletionTest, DeletesTheFileOnlyWhileItHoldsWhatWasRecorded) {
  const std::string billed = "\"101\",\"COKE\",1,12.5,1,0\r\n";
  const struct {
    std::string recorded;  // what the record says the file held
    std::string found;     // what the file holds when the work is done
    bool deleted;
  } cases[] = {
      {billed, billed, true},
      {billed, "\"202\",\"PIE\",1,20,1,0\r\n", false},  // the next sale's lines
      {billed, billed + "\"202\",\"PIE\",1,20,1,0\r\n", false},
      // A record that kept no content found the file empty (or is of an
      // earlier version that kept nothing): only an empty file goes.
      {"", "anything\r\n", false},
      {"", "", true},
  };
  for (const auto& c : cases) {
    dir.Write("SALE.NEW", c.found);
    RecordDeletion(c.recorded);
    EXPECT_TRUE(FinishPendingWork(till).empty());
    EXPECT_EQ(dir.Exists("SALE.NEW"), !c.deleted) << c.found;
    if (!c.deleted) {
      EXPECT_EQ(dir.Read("SALE.NEW"), c.found);
    }
    EXPECT_TRUE(ReadPendingWork(till.media()).empty()) << "the record is struck off either way";
  }
}

}  // namespace

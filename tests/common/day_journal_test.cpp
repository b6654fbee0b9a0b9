/*
 * Tests EnsureDayJournal. It makes the JNL folder and an empty TXT file named by the day's journal
 * code, and it keeps a journal that already exists.
 */
#include "common/day_journal.h"

#include <gtest/gtest.h>

#include "platform/basic/date.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::TempDataDir;

TEST(DayJournal, CreatesAnEmptyJournalAndItsFolder) {
  TempDataDir dir;
  ASSERT_TRUE(EnsureDayJournal(dir.data(), basic::DateTime(2026, 3, 5, 10, 0, 0)));
  EXPECT_TRUE(dir.Exists("JNL/5032026.TXT"));
  EXPECT_EQ(dir.Read("JNL/5032026.TXT"), "");
  ASSERT_TRUE(EnsureDayJournal(dir.data(), basic::DateTime(2026, 3, 15, 10, 0, 0)));
  EXPECT_TRUE(dir.Exists("JNL/15032026.TXT"));
}

// A journal already stored under lower-case names is found and left untouched. DayJournalPath
// gives that existing spelling, and no upper-case JNL folder is made.
TEST(DayJournal, LeavesAnExistingJournalAsItIs) {
  TempDataDir dir;
  dir.Write("jnl/5032026.txt", "\"0\",\"VAT\",0,1,3,0,0\r\n");
  ASSERT_TRUE(EnsureDayJournal(dir.data(), basic::DateTime(2026, 3, 5, 10, 0, 0)));
  EXPECT_EQ(dir.Read("jnl/5032026.txt"), "\"0\",\"VAT\",0,1,3,0,0\r\n");
  EXPECT_EQ(DayJournalPath(dir.data(), basic::DateSerial(2026, 3, 5)), dir.path("jnl/5032026.txt"));
  EXPECT_FALSE(dir.Exists("JNL"));
}

}  // namespace

/*
 * Checks that AppendActivityLog adds the given text plus the time as HH:MM:SS as one CRLF-ended
 * line to the day's file in the data directory's log folder. It makes the folder when none exists
 * and reuses one whose name differs only in case. A new file starts when the day changes, and line
 * breaks inside the text are dropped. Each call is expected to return true.
 */
#include "common/activity_log.h"

#include <gtest/gtest.h>

#include "platform/basic/date.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::CrLf;
using common_test::TempDataDir;

TEST(ActivityLog, CreatesTheLogFolderAndWritesTextFollowedByTheTime) {
  TempDataDir dir;
  ASSERT_FALSE(dir.Exists("log"));
  const basic::Date now = basic::DateTime(2026, 3, 5, 14, 32, 5);
  // The text's trailing space stays, so the time follows it directly with no separator added.
  ASSERT_TRUE(AppendActivityLog(dir.data(), now, "POWER UP  5032026 "));
  EXPECT_EQ(dir.Read("log/5032026.txt"), CrLf({"POWER UP  5032026 14:32:05"}));
}

TEST(ActivityLog, AppendsToTheDayFileAndMovesOnAtMidnight) {
  TempDataDir dir;
  ASSERT_TRUE(AppendActivityLog(dir.data(), basic::DateTime(2026, 3, 5, 9, 0, 0), "POWER UP  5032026 "));
  ASSERT_TRUE(AppendActivityLog(dir.data(), basic::DateTime(2026, 3, 5, 23, 59, 59), "ANNA   logged ON  "));
  // One second past midnight goes to the next day's file, leaving the earlier file with its two
  // lines.
  ASSERT_TRUE(AppendActivityLog(dir.data(), basic::DateTime(2026, 3, 6, 0, 0, 1), "BEN   logged ON  "));
  EXPECT_EQ(dir.Read("log/5032026.txt"),
            CrLf({"POWER UP  5032026 09:00:00", "ANNA   logged ON  23:59:59"}));
  EXPECT_EQ(dir.Read("log/6032026.txt"), CrLf({"BEN   logged ON  00:00:01"}));
}

TEST(ActivityLog, UsesAnExistingLogFolderWhateverItsCase) {
  TempDataDir dir;
  // An upper-case LOG folder holding today's file is appended to, and no lower-case log folder is
  // made beside it.
  dir.Write("LOG/5032026.txt", CrLf({"earlier"}));
  ASSERT_TRUE(AppendActivityLog(dir.data(), basic::DateTime(2026, 3, 5, 8, 1, 2), "x "));
  EXPECT_EQ(dir.Read("LOG/5032026.txt"), CrLf({"earlier", "x 08:01:02"}));
  EXPECT_FALSE(dir.Exists("log"));
}

TEST(ActivityLog, LineBreaksInTheTextDoNotSplitTheEvent) {
  TempDataDir dir;
  // The CR and LF are removed rather than kept or replaced, joining A and B on a single line.
  ASSERT_TRUE(AppendActivityLog(dir.data(), basic::DateTime(2026, 3, 5, 8, 1, 2), "A\r\nB   logged ON  "));
  EXPECT_EQ(dir.Read("log/5032026.txt"), CrLf({"AB   logged ON  08:01:02"}));
}

}  // namespace

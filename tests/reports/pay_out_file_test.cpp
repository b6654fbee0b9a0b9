/*
 * Checks that a pay-out line becomes a record only when written in the pay-out's shape, and that
 * the day's pay-out file is found by its day, whatever its letter case, with bad lines set aside
 * rather than read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reports/pay_out_file.h"
#include "tests/common/temp_data_dir.h"

namespace {

TEST(ParsePayOutRecord, TakesOnlyLinesWrittenAsAPayOut) {
  struct Case {
    const char* line;
    bool taken;
    const char* reason;
    std::int64_t raw_amount;
    int pos;
  };
  for (const Case& c : {
           // A taken line has seven fields with an unquoted amount; raw amounts are the amount
           // times 10000, as 25 to 250000 and .75 to 7500, and a quoted comma stays inside the
           // reason.
           Case{"\"MILK\",25,\"00012\",3,\"ANNA\",\"2026/03/05\",\"14:03:22\"", true, "MILK", 250000, 3},
           Case{"\"ICE, COAL\",12.5,\"00012\",12,\"ANNA\",\"2026/03/05\",\"14:03:22\"", true, "ICE, COAL", 125000,
                12},
           Case{"\"TIP\",.75,\"00001\",1,\"\",\"2026/03/05\",\"09:00:00\"", true, "TIP", 7500, 1},
           Case{"\"MILK\",25,\"00012\",3,\"ANNA\",\"2026/03/05\"", false, "", 0, 0},
           Case{"\"MILK\",25,\"00012\",3,\"ANNA\",\"2026/03/05\",\"14:03:22\",9", false, "", 0, 0},
           Case{"\"MILK\",\"25\",\"00012\",3,\"ANNA\",\"2026/03/05\",\"14:03:22\"", false, "", 0, 0},
           Case{"\"MILK\",abc,\"00012\",3,\"ANNA\",\"2026/03/05\",\"14:03:22\"", false, "", 0, 0},
           Case{"\"MILK\",25,\"00012\",300,\"ANNA\",\"2026/03/05\",\"14:03:22\"", false, "", 0, 0},
           Case{"\"MILK\",1E30,\"00012\",3,\"ANNA\",\"2026/03/05\",\"14:03:22\"", false, "", 0, 0},
           Case{"\"MILK,25,\"00012\",3,\"ANNA\",\"2026/03/05\",\"14:03:22\"", false, "", 0, 0},
       }) {
    SCOPED_TRACE(c.line);
    const std::optional<PayOutRecord> record = ParsePayOutRecord(c.line);
    // Six or eight fields, a quoted or unreadable amount, a position of 300, an amount of 1E30 and
    // an unclosed quote each give no record.
    ASSERT_EQ(record.has_value(), c.taken);
    if (!record) continue;
    EXPECT_EQ(record->reason, c.reason);
    EXPECT_EQ(record->amount, basic::Currency::FromRaw(c.raw_amount));
    EXPECT_EQ(record->pos_number, c.pos);
    EXPECT_EQ(record->receipt_number.size(), 5u);
  }
}

TEST(ReadPayOutFile, ReadsTodaysFileInAnyLetterCaseAndSetsAsideBadLines) {
  common_test::TempDataDir dir;
  const basic::Date today = basic::DateTime(2026, 3, 5, 14, 0, 0);
  // Before any file is written there is nothing for today.
  EXPECT_FALSE(ReadPayOutFile(dir.data(), today).has_value());
  // Another day's file is not today's.
  dir.Write("reports/PO432026.TXT", "\"X\",1,\"00001\",1,\"A\",\"2026/03/04\",\"10:00:00\"\r\n");
  EXPECT_FALSE(ReadPayOutFile(dir.data(), today).has_value());
  dir.Write("reports/po532026.txt",
            "\"MILK\",25,\"00012\",3,\"ANNA\",\"2026/03/05\",\"14:03:22\"\r\n"
            "\"BROKEN\",25\r\n"
            "\r\n"
            "\"BREAD\",-3.5,\"00013\",3,\"ANNA\",\"2026/03/05\",\"14:05:00\"\r\n");
  // The blank line is dropped without being refused, the broken one is kept without its line end,
  // and -3.5 reads as raw -35000.
  const std::optional<PayOutFile> file = ReadPayOutFile(dir.data(), today);
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->records.size(), 2u);
  EXPECT_EQ(file->records[1].reason, "BREAD");
  EXPECT_EQ(file->records[1].amount, basic::Currency::FromRaw(-35000));
  EXPECT_EQ(file->refused_lines, std::vector<std::string>{"\"BROKEN\",25"});
}

}  // namespace

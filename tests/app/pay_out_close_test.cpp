// The pay out's close read back from its lines: the sign-off line's fields,
// the paid-out file's line, and which closed lines are a pay out at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/basic/date.h"
#include "tender/closing_bookings.h"
#include "tender/pay_out_close.h"

namespace {

// One sign-off line and the fields expected from it. When read is false, ReadSignOffLine must
// return no value.
struct SignOffCase {
  const char* text;
  bool read;
  int pos_number;
  const char* clerk_name;
  const char* date;
  const char* time;
};

// The cases show the rules: a leading '#' and a number the reader accepts (999 is refused). The
// name may be empty, end in a blank or hold double blanks. A line without the date and time is
// refused.
TEST(PayOutClose, ReadsTheSignOffLine) {
  const SignOffCase cases[] = {
      {"#001  ANNA  2026/03/05  14:32:05", true, 1, "ANNA", "2026/03/05", "14:32:05"},
      {"#012  CLERK 1  2026/03/05  14:32:05", true, 12, "CLERK 1", "2026/03/05", "14:32:05"},
      {"#001    2026/03/05  14:32:05", true, 1, "", "2026/03/05", "14:32:05"},         // no name
      {"#001  ANNA   2026/03/05  14:32:05", true, 1, "ANNA ", "2026/03/05", "14:32:05"},  // name ends in a blank
      {"#001  MARY  JANE  5/3/26  09:00:00", true, 1, "MARY  JANE", "5/3/26", "09:00:00"},
      {"001  ANNA  2026/03/05  14:32:05", false, 0, "", "", ""},
      {"#001  2026/03/05", false, 0, "", "", ""},
      {"#X1  ANNA  2026/03/05  14:32:05", false, 0, "", "", ""},
      {"#999  ANNA  2026/03/05  14:32:05", false, 0, "", "", ""},
      {"", false, 0, "", "", ""},
  };
  for (const SignOffCase& c : cases) {
    const std::optional<SignOffFields> fields = ReadSignOffLine(c.text);
    ASSERT_EQ(fields.has_value(), c.read) << c.text;
    if (!fields) continue;
    EXPECT_EQ(fields->pos_number, c.pos_number) << c.text;
    EXPECT_EQ(fields->clerk_name, c.clerk_name) << c.text;
    EXPECT_EQ(fields->date, c.date) << c.text;
    EXPECT_EQ(fields->time, c.time) << c.text;
  }
}

// Double quotes in the reason become single quotes and the CR LF is dropped. The raw amount 125000
// is written as 12.5, and the line reads back to the same amount and reason.
TEST(PayOutClose, WritesThePaidOutLineAsTheReportReadsIt) {
  const PayOutRecord record{"SAY \"HI\"\r\n", basic::Currency::FromRaw(125000), "00042", 3, "ANNA", "2026/03/05",
                            "14:32:05"};
  const std::string line = PayOutRecordLine(record);
  EXPECT_EQ(line, "\"SAY 'HI'\",12.5,\"00042\",3,\"ANNA\",\"2026/03/05\",\"14:32:05\"");
  const std::optional<PayOutRecord> read = ParsePayOutRecord(line);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->amount, basic::Currency::FromRaw(125000));
  EXPECT_EQ(read->reason, "SAY 'HI'");
  EXPECT_EQ(PayOutFilePath(basic::DateSerial(2024, 3, 5)), "REPORTS\\PO532024.txt");
}

// Every line carries clerk_no 4. The bookings take their clerk number from it, while the paid-out
// line takes 2 and DAN from the sign-off line.
SaleRecord Line(const char* code, const char* description, basic::Currency amount = {}) {
  SaleRecord record;
  record.code = code;
  record.description = description;
  record.amount = amount;
  record.clerk_no = 4;
  return record;
}

// The receipt number, padded with blanks on its left; bookings read it as 42.
const char* const kNumberLine = "                                   00042";
const char* const kSignOff = "#002  DAN  2026/03/05  23:59:58";

// A pay out of 12.5 takes that amount off Cash and the clerk's takings, adds one to POcount, and
// posts no sale.
TEST(PayOutClose, BooksAPayOutReadBackFromItsLines) {
  const std::vector<SaleRecord> lines = {Line("-1", "PAY OUT"), Line("0", "MILK", basic::Currency::FromRaw(125000)),
                                         Line("-1", kNumberLine), Line("-1", kSignOff)};
  const std::optional<ClosingBookings> bookings = BookingsOfClosedSale(lines, {}, basic::DateSerial(2026, 3, 5));
  ASSERT_TRUE(bookings);
  EXPECT_EQ(bookings->receipt_number, 42);
  EXPECT_EQ(bookings->clerk_number, 4);
  EXPECT_EQ(bookings->clerk_takings, -basic::Currency::FromRaw(125000));
  EXPECT_FALSE(bookings->posts_sale);
  ASSERT_EQ(bookings->media.size(), 3u);
  EXPECT_EQ(bookings->media[0].field, "Cash");
  EXPECT_EQ(bookings->media[0].amount, -basic::Currency::FromRaw(125000));
  EXPECT_EQ(bookings->media[1].field, "POcount");
  EXPECT_EQ(bookings->media[1].amount, basic::Currency::FromInt(1));
  EXPECT_EQ(bookings->media[2].field, "POtotal");
  ASSERT_TRUE(bookings->file_line);
  EXPECT_EQ(bookings->file_line->path, "REPORTS\\PO532026.txt");
  EXPECT_EQ(bookings->file_line->line, "\"MILK\",12.5,\"00042\",2,\"DAN\",\"2026/03/05\",\"23:59:58\"");
}

// A PAY OUT CANCELLED line books only the receipt number: no media, no takings, no file line.
TEST(PayOutClose, CancelledPayOutBooksOnlyItsReceiptNumber) {
  const std::vector<SaleRecord> lines = {Line("-1", "PAY OUT"), Line("-1", "PAY OUT CANCELLED"),
                                         Line("-1", kNumberLine), Line("-1", kSignOff)};
  const std::optional<ClosingBookings> bookings = BookingsOfClosedSale(lines, {}, basic::DateSerial(2026, 3, 5));
  ASSERT_TRUE(bookings);
  EXPECT_EQ(bookings->receipt_number, 42);
  EXPECT_TRUE(bookings->media.empty());
  EXPECT_EQ(bookings->clerk_takings, basic::Currency());
  EXPECT_FALSE(bookings->file_line);
  EXPECT_FALSE(bookings->posts_sale);
}

TEST(PayOutClose, LinesThatAreNoPayOutAreNotBookedAsOne) {
  const basic::Currency amount = basic::Currency::FromRaw(125000);
  const std::vector<std::vector<SaleRecord>> cases = {
      // A reason line with no "PAY OUT" line above it.
      {Line("0", "MILK", amount), Line("-1", kNumberLine), Line("-1", kSignOff)},
      // An item under the "PAY OUT" line.
      {Line("-1", "PAY OUT"), Line("101", "COKE", amount), Line("-1", kNumberLine), Line("-1", kSignOff)},
      // No sign-off line to tell the clerk and the time.
      {Line("-1", "PAY OUT"), Line("0", "MILK", amount), Line("-1", kNumberLine)},
  };
  for (const std::vector<SaleRecord>& lines : cases) {
    // Each case must give no bookings, and lines[1]'s description tells which case failed.
    EXPECT_FALSE(BookingsOfClosedSale(lines, {}, basic::DateSerial(2026, 3, 5))) << lines[1].description;
  }
}

}  // namespace

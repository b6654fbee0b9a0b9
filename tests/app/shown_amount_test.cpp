/*
 * Checks that ShownAmount reads an amount back from a sale grid cell: against a table of cell
 * texts with their raw values, against what basic::Format prints for each money pattern, and
 * against numbers too large to hold.
 */
#include "sale/shown_amount.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/basic/format.h"
#include "platform/basic/rounding.h"

namespace {

// A cell with no readable amount, such as "COKE", "--2" or "@  12.50", is expected to read as
// zero, not as no value.
struct AmountCase {
  const char* cell;
  std::int64_t raw;  // ten-thousandths
};

// The forms the sale grid shows amounts in, the recovered "- 2.00" included.
const AmountCase kCases[] = {
    {"12.50", 125000}, {".00", 0},          {"-5.00", -50000},  {"-.07", -700},
    {"- 2.00", -20000}, {" - 2.00", -20000}, {" 12.50", 125000}, {"+ 3.10", 31000},
    {"", 0},            {"COKE", 0},         {"-", 0},           {"1050.50", 10505000},
    {"  -   .75", -7500}, {"- ", 0},           {"--2", 0},         {"- -2", 0},
    {"@  12.50", 0},    {"12.50 X", 125000}, {"123456.7891", 1234567891},
};

TEST(ShownAmount, ReadsWhatTheCellShows) {
  for (const AmountCase& c : kCases) {
    SCOPED_TRACE(c.cell);
    const std::optional<basic::Currency> amount = ShownAmount(c.cell);
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(*amount, basic::Currency::FromRaw(c.raw));
  }
}

// Whatever a money pattern shows is read back as the amount shown.
TEST(ShownAmount, ReadsBackEveryMoneyPatternOfFormat) {
  // Values on the two-place half, such as -0.125, must read back rounded half away from zero
  // (-0.13).
  const double amounts[] = {0, 0.004, 0.005, 0.5, 2, -2, -0.5, -0.125, 3.125, -12.345, 99999.99, -1234567.891};
  for (const char* pattern : {"###.00", " ###.00", "###0.00"}) {
    for (double value : amounts) {
      const basic::Currency amount = basic::CCur(value);
      const std::string shown = basic::Format(amount, pattern);
      EXPECT_EQ(ShownAmount(shown), basic::RoundHalfAway(amount, 2)) << pattern << " \"" << shown << '"';
    }
  }
}

// Unlike unreadable text, which reads as zero, a number beyond what a Currency holds reads as no
// value.
TEST(ShownAmount, BeyondAnAmountIsNothing) {
  EXPECT_FALSE(ShownAmount("9e30").has_value());
  EXPECT_FALSE(ShownAmount("- 999999999999999999").has_value());
}

}  // namespace

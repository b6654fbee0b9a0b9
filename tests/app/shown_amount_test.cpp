#include "sale/shown_amount.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
  const char* cell;
  std::int64_t raw;  // ten-thousandths
};

// The forms the sale grid shows amounts in, the recovered "- 2.00" included.
const AmountCase kCases[] = {
    {"12.50", 125000}, {".00", 0},          {"-5.00", -50000},  {"-.07", -700},
    {"- 2.00", -20000}, {" - 2.00", -20000}, {" 12.50", 125000}, {"+ 3.10", 31000},
    {"", 0},            {"COKE", 0},         {"-", 0},           {"1050.50", 10505000},
};

TEST(ShownAmount, ReadsWhatTheCellShows) {
  for (const AmountCase& c : kCases) {
    SCOPED_TRACE(c.cell);
    const std::optional<basic::Currency> amount = ShownAmount(c.cell);
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(*amount, basic::Currency::FromRaw(c.raw));
  }
}

TEST(ShownAmount, BeyondAnAmountIsNothing) { EXPECT_FALSE(ShownAmount("9e30").has_value()); }

}  // namespace

/*
 * Tests AmountShown, which reads the amount a formatted cell shows. The text may have leading
 * spaces, one optional sign followed by spaces, then digits with a decimal point; trailing text
 * after the number is ignored. Text with no readable number reads as zero, and an amount too large
 * for Currency throws OverflowError. A round trip through Format's money patterns must give back
 * the formatted value rounded half away from zero at two places.
 */
#include "platform/basic/amount_shown.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/rounding.h"

namespace basic {
namespace {

struct ShownCase {
    const char* text;
    double amount;
};

TEST(AmountShownTest, ReadsWhatTheCellShowsSignIncluded) {
    // The cases trace each rule. "- 12.50" keeps its sign across the spaces, and "12.50 X" ignores
    // what follows the number. "--2", "- -2" and "@  12.50" read as 0 because the sign or digits
    // are not where they are expected.
    const ShownCase cases[] = {
        {"12.50", 12.5},    {" 12.50", 12.5},  {".50", 0.5},      {".00", 0},
        {"-12.50", -12.5},  {"- 12.50", -12.5}, {"- 2.00", -2},   {"  -   .75", -0.75},
        {"+ 3.10", 3.1},    {"", 0},           {"   ", 0},        {"-", 0},
        {"- ", 0},          {"--2", 0},        {"- -2", 0},       {"abc", 0},
        {"12.50 X", 12.5},  {"@  12.50", 0},   {"123456.7891", 123456.7891},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AmountShown(c.text), CCur(c.amount)) << '"' << c.text << '"';
    }
}

// Whatever a money pattern shows is read back as the amount shown.
TEST(AmountShownTest, ReadsBackEveryMoneyPatternOfFormat) {
    // The amounts include halves at the third place: 0.005 becomes 0.01, and -0.125 becomes -0.13
    // after rounding half away from zero.
    const double amounts[] = {0, 0.004, 0.005, 0.5, 2, -2, -0.5, -0.125, 3.125, -12.345, 99999.99, -1234567.891};
    for (const char* pattern : {"###.00", " ###.00", "###0.00"}) {
        for (double amount : amounts) {
            const Currency value = CCur(amount);
            const std::string shown = Format(value, pattern);
            EXPECT_EQ(AmountShown(shown), RoundHalfAway(value, 2)) << pattern << " \"" << shown << '"';
        }
    }
}

TEST(AmountShownTest, AmountTooLargeForCurrencyIsAnOverflow) {
    // Eighteen nines exceed Currency's range, so reading them throws rather than wrapping.
    EXPECT_THROW(AmountShown("- 999999999999999999"), OverflowError);
}

}  // namespace
}  // namespace basic

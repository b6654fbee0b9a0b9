/*
 * Checks the rounding helpers. CInt and CLng round halves to even and throw OverflowError out of
 * range; Round takes halves to even at a number of places, reading the decimal a value shows;
 * RoundHalfAway rounds halves away from zero; Currency rounds on its exact ten-thousandths;
 * DecimalValue reads a Single as the decimal it shows.
 */
#include "platform/basic/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/basic/errors.h"

namespace basic {
namespace {

// Halves go to the nearest even whole number, so 2.5 and 0.5 go down while 3.5 and 27.5 go up; any
// value off the half goes to the nearest.
TEST(RoundingTest, WholeNumbersTakeHalvesToEven) {
    const struct {
        double in;
        int out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-3.5, -4},
                 {2.4999, 2}, {2.5001, 3}, {0.75, 1}, {-0.5, 0}, {27.5, 28}, {26.5, 26}};
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
        EXPECT_EQ(CLng(c.in), c.out) << c.in;
    }
    EXPECT_EQ(CInt(CCur(2.5)), 2);
    EXPECT_EQ(CLng(CCur(-3.5)), -4);
    EXPECT_EQ(CInt(2.5f), 2);
}

TEST(RoundingTest, WholeNumbersReportOverflow) {
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_THROW(CInt(32767.5), OverflowError);
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_THROW(CInt(-32769), OverflowError);
    EXPECT_THROW(CLng(2147483648.0), OverflowError);
    EXPECT_THROW(CLng(std::numeric_limits<double>::infinity()), OverflowError);
    EXPECT_THROW(CInt(CCur(40000)), OverflowError);
}

// Halves go to the even digit: 0.125 and -0.125 go to .12 and -.12, and 0.135 goes to .14.
TEST(RoundingTest, TwoPlacesTakeHalvesToEvenOnce) {
    EXPECT_EQ(Round(0.125, 2), 0.12);
    EXPECT_EQ(Round(0.135, 2), 0.14);
    EXPECT_EQ(Round(-0.125, 2), -0.12);
    EXPECT_EQ(Round(1.015, 2), 1.02);  // the decimal 1.015, not its binary neighbour
    EXPECT_EQ(Round(2.675, 2), 2.68);
    // Rounding once: 0.1249 must not become 0.125 and then 0.13 or 0.12 by accident.
    EXPECT_EQ(Round(0.1249, 2), 0.12);
    EXPECT_EQ(Round(0.12500001, 2), 0.13);
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(1e20, 2), 1e20);
    // A tiny negative rounded to zero gives positive zero, as signbit checks.
    EXPECT_EQ(Round(-0.001, 2), 0);
    EXPECT_FALSE(std::signbit(Round(-0.001, 2)));
}

// A Single rounds at the digits it shows, so 0.1f*3 gives 0.3f and 2.0005f is a half that goes to
// the even 2.000.
TEST(RoundingTest, SinglesRoundAsTheyShow) {
    EXPECT_EQ(Round(9.6666667f, 3), 9.667f);
    EXPECT_EQ(Round(2.0005f, 3), 2.0f);  // half to even
    EXPECT_EQ(Round(2.0015f, 3), 2.002f);
    EXPECT_EQ(Round(0.1f * 3, 3), 0.3f);
}

// Raws are ten-thousandths: 1250 is 0.125, going to 1200 by half to even and 1300 away from zero;
// 50 is 0.005, going to 0 or to 100.
TEST(RoundingTest, CurrencyRoundsExactly) {
    const struct {
        std::int64_t raw;
        std::int64_t even;
        std::int64_t away;
    } cases[] = {
        {1250, 1200, 1300},     {1350, 1400, 1400},  {-1250, -1200, -1300},
        {1251, 1300, 1300},     {1249, 1200, 1200},  {15351, 15400, 15400},
        {125000, 125000, 125000}, {50, 0, 100},      {-50, 0, -100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(Currency::FromRaw(c.raw), 2).raw(), c.even) << c.raw;
        EXPECT_EQ(RoundHalfAway(Currency::FromRaw(c.raw), 2).raw(), c.away) << c.raw;
    }
    EXPECT_EQ(Round(CCur(2.5)), CCur(2));
    EXPECT_EQ(Round(CCur(1.23456), 4), CCur(1.23456));
    // The INT64_MAX raw rounds up past the largest raw, so rounding it to whole throws
    // OverflowError.
    EXPECT_THROW(Round(Currency::FromRaw(INT64_MAX), 0), OverflowError);
}

TEST(RoundingTest, HalfAwayForDoubles) {
    EXPECT_EQ(RoundHalfAway(0.125, 2), 0.13);
    EXPECT_EQ(RoundHalfAway(-0.125, 2), -0.13);
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(2.0005f, 3), 2.001f);
}

// A stored Single read as the figure it shows, at any size: a sum worked
// from these and rounded keeps the decimals the figures have.
TEST(RoundingTest, ASinglesDecimalValue) {
    // DecimalValue gives the Double nearest the decimal a float shows, for magnitudes from 1e-20
    // up to 3.4e38.
    const struct {
        float single;
        double decimal;
    } cases[] = {
        {0.1f, 0.1},         {12345.678f, 12345.678}, {10000.125f, 10000.125}, {-2.0005f, -2.0005},
        {0, 0},              {99999.99f, 99999.99},   {1e-20f, 1e-20},         {3.4e38f, 3.4e38},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalValue(c.single), c.decimal) << c.decimal;
    // 12345.178 plus 0.5, rounded to three places, lands on exactly 12345.678, the decimal the
    // figures hold.
    EXPECT_EQ(RoundHalfAway(DecimalValue(12345.178f) + 0.5, 3), 12345.678);
}

}  // namespace
}  // namespace basic

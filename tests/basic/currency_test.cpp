/*
 * Tests Currency, a fixed-point amount kept as a 64-bit count of ten-thousandths. Values are built
 * from whole numbers (FromInt), from doubles (CCur) or from a raw count (FromRaw), and sums of
 * them are exact. Converting from a double, multiplying by a decimal and dividing all round halves
 * to even at the fourth place. Results outside the 64-bit range throw OverflowError, and division
 * by zero throws DivisionByZeroError.
 */
#include "platform/basic/currency.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/basic/errors.h"

namespace basic {
namespace {

// Builds a Currency straight from its count of ten-thousandths, as Raw(15351) for 1.5351.
Currency Raw(std::int64_t raw) { return Currency::FromRaw(raw); }

TEST(CurrencyTest, KeepsTenThousandths) {
    EXPECT_EQ(Currency::FromInt(12).raw(), 120000);
    EXPECT_EQ(CCur(12.5).raw(), 125000);
    EXPECT_EQ(CCur(1.5351).raw(), 15351);
    EXPECT_DOUBLE_EQ(Raw(15351).ToDouble(), 1.5351);
    EXPECT_EQ(Raw(3000).ToDouble(), 0.3);
}

TEST(CurrencyTest, SumsAreExactWhereDoublesAreNot) {
    EXPECT_EQ(CCur(0.1) + CCur(0.2), CCur(0.3));
    Currency total;
    for (int i = 0; i < 1000; ++i) total += CCur(0.01);
    EXPECT_EQ(total, Currency::FromInt(10));
    // The double 0.1 + 0.2 is slightly above 0.3, but CCur rounds it at four places to exactly
    // 0.3.
    EXPECT_EQ(CCur(0.1 + 0.2), CCur(0.3));  // the double 0.30000000000000004
}

struct CCurCase {
    double in;
    std::int64_t raw;
};

// 0.00015 is 1.5 ten-thousandths and goes to the even 2; 0.00025 is 2.5 and also goes to 2.
TEST(CurrencyTest, CCurRoundsHalvesToEvenAtFourPlaces) {
    const CCurCase cases[] = {
        {0.00005, 0},      {0.00015, 2},       {0.00025, 2},     {-0.00005, 0},
        {-0.00015, -2},    {1.23456, 12346},   {1.23454, 12345}, {2.5, 25000},
        {123456.78905, 1234567890}, {-0.75, -7500},
    };
    for (const auto& c : cases) EXPECT_EQ(CCur(c.in).raw(), c.raw) << c.in;
}

TEST(CurrencyTest, MultipliesByWholeNumbersExactly) {
    EXPECT_EQ(CCur(12.5) * 3, CCur(37.5));
    EXPECT_EQ(-2 * CCur(0.75), CCur(-1.5));
}

TEST(CurrencyTest, MultipliesByDecimalsOnceRounded) {
    // A weighed quantity: the Single 0.333 is the decimal 0.333.
    EXPECT_EQ(CCur(12.5) * 0.333f, Raw(41625));
    // 12.5 times the Single 1.1 gives exactly 13.75.
    EXPECT_EQ(CCur(12.5) * 1.1f, CCur(13.75));
    EXPECT_EQ(CCur(0.0001) * 0.5, Currency());      // 0.00005: half to even
    EXPECT_EQ(CCur(0.0003) * 0.5, Raw(2));          // 0.00015 -> 0.0002
    EXPECT_EQ(CCur(-0.0003) * 0.5, Raw(-2));
    EXPECT_EQ(CCur(10) * 0.14, CCur(1.4));
}

TEST(CurrencyTest, DividesWithHalvesToEven) {
    // 10/3 is 3.33333…, which rounds to raw 33333; 20/3 is 6.66666…, which rounds up to raw 66667.
    EXPECT_EQ(Currency::FromInt(10) / 3, Raw(33333));
    EXPECT_EQ(Currency::FromInt(20) / 3, Raw(66667));
    // Raw 5/2 is 2.5, which goes to the even 2; 15/2 is 7.5, which goes to 8, and -7.5 goes to -8.
    EXPECT_EQ(Raw(5) / 2, Raw(2));
    EXPECT_EQ(Raw(15) / 2, Raw(8));
    EXPECT_EQ(Raw(-15) / 2, Raw(-8));
    // VAT contained in 12.50 at 14%: 12.50 - 12.50 / 1.14.
    EXPECT_EQ(CCur(12.5) - CCur(12.5) / 1.14, Raw(15351));
    // 12.5/1.14 is 10.9649…, raw 109649; subtracting that from 125000 leaves the 15351 on the line
    // above.
    EXPECT_EQ(CCur(12.5) / CCur(1.14), Raw(109649));
}

TEST(CurrencyTest, ComparesAndNegates) {
    EXPECT_LT(CCur(-0.01), Currency());
    EXPECT_GT(CCur(0.0001), Currency());
    EXPECT_EQ(-CCur(1.5), CCur(-1.5));
}

TEST(CurrencyTest, ReportsOverflowAndDivisionByZero) {
    const Currency top = Raw(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(top + Raw(1), OverflowError);
    // -top - 2 is one below the smallest 64-bit count, and negating that smallest count has no
    // positive match; both throw.
    EXPECT_THROW(-top - Raw(2), OverflowError);
    EXPECT_THROW(-Raw(std::numeric_limits<std::int64_t>::min()), OverflowError);
    EXPECT_THROW(top * 2, OverflowError);
    EXPECT_THROW(top * 1.5, OverflowError);
    // The largest int64 divided by 1000, times 10000 ten-thousandths per unit, exceeds 64 bits.
    EXPECT_THROW(Currency::FromInt(std::numeric_limits<std::int64_t>::max() / 1000), OverflowError);
    EXPECT_THROW(CCur(1e300), OverflowError);
    EXPECT_THROW(CCur(std::numeric_limits<double>::quiet_NaN()), OverflowError);
    EXPECT_THROW(CCur(1) / 0, DivisionByZeroError);
    EXPECT_THROW(CCur(1) / 0.0, DivisionByZeroError);
    EXPECT_THROW(CCur(1) / Currency(), DivisionByZeroError);
    // Dividing by a tiny nonzero number throws OverflowError, not DivisionByZeroError.
    EXPECT_THROW(CCur(1) / 1e-30, OverflowError);
}

}  // namespace
}  // namespace basic

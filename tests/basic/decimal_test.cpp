// The exact decimal arithmetic under Currency and the VB rounding rules:
// their short ways (whole numbers, 64-bit division, a table of powers)
// checked against what the results must be, over many values.
#include "platform/basic/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace basic {
namespace {

// digits x 10^exponent as an exact whole number, or -1 when it is none.
Int128 WholeValueOf(const ShortDecimal& decimal) {
    Int128 value = static_cast<Int128>(decimal.digits);
    for (int n = 0; n < decimal.exponent; ++n) value *= 10;
    return decimal.exponent < 0 ? -1 : value;
}

// A whole number's shortest decimal is its own digits, trailing zeros taken
// into the exponent, its sign kept (also of -0).
template <typename Float>
void ExpectShortestOfWhole(Float value) {
    const std::optional<ShortDecimal> decimal = ShortestDecimal(value);
    ASSERT_TRUE(decimal) << value;
    EXPECT_EQ(decimal->negative, std::signbit(value)) << value;
    EXPECT_TRUE(decimal->digits == 0 ? decimal->exponent == 0 : decimal->digits % 10 != 0) << value;
    EXPECT_TRUE(WholeValueOf(*decimal) == static_cast<Int128>(std::fabs(value))) << value;
}

TEST(ShortestDecimal, WholeNumbersAreTheirOwnDigits) {
    std::mt19937_64 random(7);
    for (double value : {0.0, -0.0, 1.0, -1.0, 10.0, 100.0, 120.0, -3.0, 999999999999999.0, 1e14, -1e14}) {
        ExpectShortestOfWhole(value);
    }
    for (float value : {0.0f, -0.0f, 1.0f, -1.0f, 10.0f, 255.0f, 9999999.0f, 1e6f, -1e6f}) ExpectShortestOfWhole(value);
    for (int n = 0; n < 20000; ++n) {
        ExpectShortestOfWhole(static_cast<double>(static_cast<std::int64_t>(random() % 1000000000000000) - 500000000000000));
        ExpectShortestOfWhole(static_cast<float>(static_cast<std::int64_t>(random() % 10000000) - 5000000));
    }
}

TEST(ShortestDecimal, OtherNumbersKeepTheirShortestDigits) {
    struct Case {
        double value;
        std::uint64_t digits;
        int exponent;
    };
    const Case cases[] = {{0.5, 5, -1}, {1e15, 1, 15}, {1e16, 1, 16}, {12.345, 12345, -3}, {0.1 + 0.2, 30000000000000004, -17}};
    for (const Case& c : cases) {
        const std::optional<ShortDecimal> decimal = ShortestDecimal(c.value);
        ASSERT_TRUE(decimal);
        EXPECT_EQ(decimal->digits, c.digits) << c.value;
        EXPECT_EQ(decimal->exponent, c.exponent) << c.value;
    }
    const std::optional<ShortDecimal> single = ShortestDecimal(1e7f);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->digits, 1u);
    EXPECT_EQ(single->exponent, 7);
    EXPECT_FALSE(ShortestDecimal(std::nan("")));
}

// The quotient rounded by `rule`: what remains is at most half the divisor,
// and exactly half only on the side the rule takes.
void ExpectRounded(Int128 numerator, Int128 denominator, HalfRule rule) {
    const Int128 quotient = DivideRounded(numerator, denominator, rule);
    const Int128 magnitude = denominator < 0 ? -denominator : denominator;
    const Int128 left = numerator - quotient * denominator;
    const Int128 twice = (left < 0 ? -left : left) * 2;
    const auto text = [](Int128 v) { return std::to_string(static_cast<long double>(v)); };
    ASSERT_TRUE(twice <= magnitude) << text(numerator) << " / " << text(denominator);
    if (twice == magnitude) {
        // A half: away from zero, or to the even quotient.
        const auto abs = [](Int128 v) { return v < 0 ? -v : v; };
        if (rule == HalfRule::kAwayFromZero) {
            EXPECT_TRUE(abs(quotient) * magnitude > abs(numerator)) << text(numerator) << " / " << text(denominator);
        } else {
            EXPECT_TRUE(quotient % 2 == 0) << text(numerator) << " / " << text(denominator);
        }
    }
}

TEST(DivideRounded, RoundsHalvesByTheRuleOnBothSidesOfSixtyFourBits) {
    const Int128 limit = Int128{1} << 62;
    const Int128 numerators[] = {0, 1, -1, 5, -5, 15, -15, 25, -25, limit - 1, -(limit - 1), limit, -limit,
                                 limit + 1, Int128{INT64_MAX}, Int128{INT64_MIN}, Int128{INT64_MAX} * 10000};
    const Int128 denominators[] = {1, 2, -2, 10, -10, 3, 10000, limit - 1, limit, -limit, Int128{INT64_MAX},
                                   Int128{1} << 70};
    for (const HalfRule rule : {HalfRule::kToEven, HalfRule::kAwayFromZero}) {
        for (const Int128 numerator : numerators) {
            for (const Int128 denominator : denominators) ExpectRounded(numerator, denominator, rule);
        }
    }
    EXPECT_TRUE(DivideRounded(25, 10, HalfRule::kToEven) == 2);
    EXPECT_TRUE(DivideRounded(-25, 10, HalfRule::kToEven) == -2);
    EXPECT_TRUE(DivideRounded(25, 10, HalfRule::kAwayFromZero) == 3);
    EXPECT_TRUE(DivideRounded(-25, 10, HalfRule::kAwayFromZero) == -3);
    EXPECT_TRUE(DivideRounded(25, -10, HalfRule::kAwayFromZero) == -3);
    std::mt19937_64 random(11);
    for (int n = 0; n < 50000; ++n) {
        const Int128 numerator = static_cast<Int128>(static_cast<std::int64_t>(random())) >> (random() % 64);
        Int128 denominator = static_cast<Int128>(random() >> (random() % 64));
        if (denominator == 0) denominator = 7;
        if (random() % 2 == 0) denominator = -denominator;
        ExpectRounded(numerator, denominator, random() % 2 == 0 ? HalfRule::kToEven : HalfRule::kAwayFromZero);
        // Halves themselves: an odd multiple of half the divisor.
        const Int128 even = (denominator < 0 ? -denominator : denominator) * 2;
        ExpectRounded(even / 2 * (2 * static_cast<Int128>(random() % 1000) + 1), even, HalfRule::kToEven);
        ExpectRounded(-(even / 2) * (2 * static_cast<Int128>(random() % 1000) + 1), even, HalfRule::kAwayFromZero);
    }
}

TEST(PowerOfTen, EveryPowerUpToThirtyEight) {
    Int128 expected = 1;
    for (int n = 0; n <= 38; ++n) {
        EXPECT_TRUE(PowerOfTen(n) == expected) << n;
        if (n < 38) expected *= 10;
    }
}

}  // namespace
}  // namespace basic

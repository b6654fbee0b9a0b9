#include "platform/basic/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace basic {
namespace {

// Reads the mantissa digits and exponent of to_chars' scientific output,
// e.g. "-1.015e+00" -> digits 1015, exponent -3.
ShortDecimal ParseScientific(const char* first, const char* last) {
    ShortDecimal result;
    const char* p = first;
    if (p != last && *p == '-') {
        result.negative = true;
        ++p;
    }
    int fraction_digits = 0;
    bool after_point = false;
    for (; p != last && *p != 'e'; ++p) {
        if (*p == '.') {
            after_point = true;
            continue;
        }
        result.digits = result.digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (after_point) ++fraction_digits;
    }
    int exponent = 0;
    if (p != last) {
        ++p;  // 'e'
        if (*p == '+') ++p;
        std::from_chars(p, last, exponent);
    }
    result.exponent = exponent - fraction_digits;
    return result;
}

// Below 10^7 (a Single) or 10^15 (a Double) every whole number is exact, so
// no shorter text reads back as the same value: a whole number's shortest
// digits are its own, without the trailing zeros. Quantities and counts are
// such numbers, and every amount they multiply asks for them.
template <typename Float>
std::optional<ShortDecimal> ShortestWhole(Float value) {
    const double below = sizeof(Float) == sizeof(float) ? 1e7 : 1e15;
    if (!(std::fabs(value) < below) || value != std::trunc(value)) return std::nullopt;
    ShortDecimal result;
    result.negative = std::signbit(value);
    result.digits = static_cast<std::uint64_t>(std::fabs(value));
    while (result.digits != 0 && result.digits % 10 == 0) {
        result.digits /= 10;
        ++result.exponent;
    }
    return result;
}

template <typename Float>
std::optional<ShortDecimal> Shortest(Float value) {
    if (!std::isfinite(value)) return std::nullopt;
    if (std::optional<ShortDecimal> whole = ShortestWhole(value)) return whole;
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific);
    if (error != std::errc()) return std::nullopt;
    return ParseScientific(buffer, end);
}

}  // namespace

std::optional<ShortDecimal> ShortestDecimal(double value) { return Shortest(value); }
std::optional<ShortDecimal> ShortestDecimal(float value) { return Shortest(value); }

std::optional<ShortDecimal> SignificantDecimal(double value, int digits) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, digits - 1);
    if (error != std::errc()) return std::nullopt;
    ShortDecimal result = ParseScientific(buffer, end);
    while (result.digits != 0 && result.digits % 10 == 0) {
        result.digits /= 10;
        ++result.exponent;
    }
    return result;
}

Int128 PowerOfTen(int n) {
    // Up to 10^19 from a table: amounts scale by these on every sum.
    static constexpr std::uint64_t kSmall[] = {
        1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
        1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
        100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
        1000000000000000000ULL, 10000000000000000000ULL};
    if (n >= 0 && n < static_cast<int>(std::size(kSmall))) return kSmall[n];
    Int128 result = 1;
    for (int i = 0; i < n; ++i) result *= 10;
    return result;
}

namespace {

// The same division in 64 bits, many times cheaper than in 128: the
// amounts of a sale and their divisors fit.
std::int64_t DivideRounded64(std::int64_t numerator, std::int64_t denominator, HalfRule rule) {
    std::int64_t quotient = numerator / denominator;
    const std::int64_t remainder = numerator % denominator;
    if (remainder == 0) return quotient;
    // |remainder| < denominator <= 2^62, so twice it fits.
    const std::int64_t twice = (remainder < 0 ? -remainder : remainder) * 2;
    const bool up = twice > denominator ||
                    (twice == denominator && (rule == HalfRule::kAwayFromZero || quotient % 2 != 0));
    if (up) quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

}  // namespace

Int128 DivideRounded(Int128 numerator, Int128 denominator, HalfRule rule) {
    constexpr Int128 kLimit = Int128{1} << 62;
    if (numerator > -kLimit && numerator < kLimit && denominator > 0 && denominator < kLimit) {
        return DivideRounded64(static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator), rule);
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Int128 quotient = numerator / denominator;
    Int128 remainder = numerator % denominator;
    Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    int sign = numerator < 0 ? -1 : 1;
    bool up = twice > denominator ||
              (twice == denominator &&
               (rule == HalfRule::kAwayFromZero || quotient % 2 != 0));
    if (remainder != 0 && up) quotient += sign;
    return quotient;
}

std::optional<Int128> ScaleToWhole(const ShortDecimal& value, int places, HalfRule rule) {
    Int128 digits = static_cast<Int128>(value.digits);
    if (value.negative) digits = -digits;
    int shift = value.exponent + places;
    if (digits == 0) return Int128{0};
    if (shift >= 0) {
        // An Int128 holds any 38-digit number.
        int length = 0;
        for (std::uint64_t d = value.digits; d != 0; d /= 10) ++length;
        if (length + shift > 38) return std::nullopt;
        return digits * PowerOfTen(shift);
    }
    // The digits stay below 10^17, so far below the last place they round to 0.
    if (-shift > 38) return Int128{0};
    return DivideRounded(digits, PowerOfTen(-shift), rule);
}

}  // namespace basic

#pragma once

#include <cstdint>
#include <optional>

namespace basic {

__extension__ typedef __int128 Int128;

enum class HalfRule { kToEven, kAwayFromZero };

// A binary floating value read as the decimal it stands for: the shortest
// digits that convert back to exactly the same value. Rounding that decimal
// (rather than the binary fraction) makes 1.015 round like 1.015 and not like
// 1.01499999999999990230037, and rounds only once.
struct ShortDecimal {
    bool negative = false;
    std::uint64_t digits = 0;  // 17 significant digits at most from a double
    int exponent = 0;          // value = digits x 10^exponent
};

// Empty for NaN and infinities.
std::optional<ShortDecimal> ShortestDecimal(double value);
std::optional<ShortDecimal> ShortestDecimal(float value);

// The significant digits VB keeps of a number when it shows one: 15 of a
// Double, 7 of a Single.
inline constexpr int kDoubleDigits = 15;
inline constexpr int kSingleDigits = 7;

// The value rounded to `digits` significant digits (1 to 17), as VB takes a
// number before it shows it (CStr, Format): 61.124999999999993 at 15 digits
// is 61.125. Trailing zeros are dropped. Empty for NaN and infinities.
std::optional<ShortDecimal> SignificantDecimal(double value, int digits);

// value x 10^places as a whole number, halves by `rule`. Empty when the result
// does not fit an Int128 or the value is not finite.
std::optional<Int128> ScaleToWhole(const ShortDecimal& value, int places, HalfRule rule);

// numerator / denominator with halves by `rule`; denominator must not be 0.
Int128 DivideRounded(Int128 numerator, Int128 denominator, HalfRule rule);

// 10^n for 0 <= n <= 38.
Int128 PowerOfTen(int n);

}  // namespace basic

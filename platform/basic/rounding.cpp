/*
 * Converts Doubles, Singles and Currency to whole numbers and rounds them to decimal places in the
 * VB manner. A Single or Double is first taken as its shortest decimal (digits × 10^exponent),
 * rounded as a 128-bit whole by ScaleToWhole under the chosen half rule, and read back as text
 * through from_chars, so only the last step rounds in binary. Currency is rounded on its raw
 * integer with DivideRounded. Each result outside its target range raises OverflowError.
 */
#include "platform/basic/rounding.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/basic/decimal.h"
#include "platform/basic/errors.h"

namespace basic {
namespace {

// A value with no shortest decimal (NaN, infinities) throws, as does a whole beyond Whole's range;
// 2.5 scales to 2 and 3.5 to 4, halves going to even.
template <typename Whole, typename Float>
Whole ToWhole(Float value) {
    auto decimal = ShortestDecimal(value);
    if (!decimal) throw OverflowError();
    auto whole = ScaleToWhole(*decimal, 0, HalfRule::kToEven);
    if (!whole || *whole > std::numeric_limits<Whole>::max() ||
        *whole < std::numeric_limits<Whole>::min()) {
        throw OverflowError();
    }
    return static_cast<Whole>(*whole);
}

template <typename Whole>
Whole ToWhole(Currency value) {
    // The raw amount is divided by kScale, ties to even, in 128 bits, so a raw value worth 2.5
    // gives 2 before the range check.
    Int128 whole = DivideRounded(value.raw(), Currency::kScale, HalfRule::kToEven);
    if (whole > std::numeric_limits<Whole>::max() || whole < std::numeric_limits<Whole>::min()) {
        throw OverflowError();
    }
    return static_cast<Whole>(whole);
}

// Digits are built from the lowest up, negating each remainder rather than the value, so the
// minimum Int128 is never negated; -305 gives remainders -5, 0, -3 and then "-305".
std::string WholeText(Int128 value) {
    if (value == 0) return "0";
    bool negative = value < 0;
    std::string digits;
    for (; value != 0; value /= 10) {
        int d = static_cast<int>(value % 10);
        digits.insert(digits.begin(), static_cast<char>('0' + (d < 0 ? -d : d)));
    }
    return negative ? "-" + digits : digits;
}

// Rounds the decimal of `value` to `places` and reads the result back as the
// nearest Float, so the only binary rounding is the last one.
template <typename Float>
Float RoundDecimal(Float value, int places, HalfRule rule) {
    if (places < 0 || places > 15) throw OverflowError();  // VB: invalid argument
    auto decimal = ShortestDecimal(value);
    if (!decimal) return value;  // NaN and infinities stay as they are
    // With value digits × 10^exponent, 1.5 is 15 × 10^-1, and for places 2 the test -1 >= -2
    // holds, so it comes back untouched.
    if (decimal->exponent >= -places) return value;  // no digits below the place
    auto scaled = ScaleToWhole(*decimal, places, rule);
    if (!scaled) return value;
    // For 1.015 and places 2, 101.5 scales to 102 under halves to even, and "102e-2" is read as
    // the nearest Float, 1.02.
    std::string text = WholeText(*scaled) + "e-" + std::to_string(places);
    Float result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result + Float(0);  // -0 becomes 0
}

// Four or more places leave Currency as it is, since it holds four; otherwise the unit is 10^(4 -
// places), so 1.235 at 2 places is 123.5 units of 100, rounded to 124.
Currency RoundCurrency(Currency value, int places, HalfRule rule) {
    if (places < 0) throw OverflowError();
    if (places >= 4) return value;
    Int128 unit = PowerOfTen(4 - places);
    Int128 units = DivideRounded(value.raw(), unit, rule);
    // The product is checked in 128 bits, as rounding up near the int64 limits can go past them.
    Int128 raw = units * unit;
    if (raw > std::numeric_limits<std::int64_t>::max() ||
        raw < std::numeric_limits<std::int64_t>::min()) {
        throw OverflowError();
    }
    return Currency::FromRaw(static_cast<std::int64_t>(raw));
}

}  // namespace

std::int16_t CInt(double value) { return ToWhole<std::int16_t>(value); }
std::int32_t CLng(double value) { return ToWhole<std::int32_t>(value); }
std::int16_t CInt(Currency value) { return ToWhole<std::int16_t>(value); }
std::int32_t CLng(Currency value) { return ToWhole<std::int32_t>(value); }

double DecimalValue(float value) {
    const auto decimal = ShortestDecimal(value);
    if (!decimal) return static_cast<double>(value);  // NaN and infinities stay as they are
    // 0.1f has digits 1 and exponent -1, so the text "1e-1" is read as the Double 0.1.
    const std::string text = (decimal->negative ? "-" : "") + std::to_string(decimal->digits) + "e" +
                             std::to_string(decimal->exponent);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

double Round(double value, int places) { return RoundDecimal(value, places, HalfRule::kToEven); }
float Round(float value, int places) { return RoundDecimal(value, places, HalfRule::kToEven); }
Currency Round(Currency value, int places) {
    return RoundCurrency(value, places, HalfRule::kToEven);
}

double RoundHalfAway(double value, int places) {
    return RoundDecimal(value, places, HalfRule::kAwayFromZero);
}
float RoundHalfAway(float value, int places) {
    return RoundDecimal(value, places, HalfRule::kAwayFromZero);
}
Currency RoundHalfAway(Currency value, int places) {
    return RoundCurrency(value, places, HalfRule::kAwayFromZero);
}

}  // namespace basic

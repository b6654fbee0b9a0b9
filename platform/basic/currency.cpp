/*
 * Implements Currency arithmetic on a signed 64-bit raw count of ten-thousandths. Each product or
 * quotient is widened to Int128, rounded half to even, and narrowed back through FromWide, which
 * throws OverflowError when the result leaves the int64 range. Double and float operands first
 * pass through ShortestDecimal to become digits times a power of ten, so scaling uses decimal
 * digits rather than binary fractions. Every division by a zero operand throws
 * DivisionByZeroError.
 */
#include "platform/basic/currency.h"

#include <limits>
#include <ostream>

#include "platform/basic/decimal.h"
#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"

namespace basic {
namespace {

// Every Int128 result is narrowed through this one range check.
Currency FromWide(Int128 raw) {
    if (raw > std::numeric_limits<std::int64_t>::max() ||
        raw < std::numeric_limits<std::int64_t>::min()) {
        throw OverflowError();
    }
    return Currency::FromRaw(static_cast<std::int64_t>(raw));
}

// The exact decimal of a double or float factor.
template <typename Float>
ShortDecimal DecimalOf(Float value) {
    auto decimal = ShortestDecimal(value);
    if (!decimal) throw OverflowError();
    return *decimal;
}

Int128 Signed(const ShortDecimal& d) {
    Int128 digits = static_cast<Int128>(d.digits);
    return d.negative ? -digits : digits;
}

// raw x (digits x 10^exponent), rounded to whole ten-thousandths.
Currency MultiplyByDecimal(Currency a, const ShortDecimal& d) {
    // The zero cases return before any exponent check, so 0 times 1e300 gives 0 instead of
    // overflowing.
    if (a.raw() == 0 || d.digits == 0) return Currency();
    Int128 product = static_cast<Int128>(a.raw()) * Signed(d);  // < 10^36
    if (d.exponent >= 0) {
        // For exponents above 19, any nonzero product times 10^20 exceeds int64's 9.22×10^18, so
        // overflow is certain. Lower exponents are left to the range checks below.
        if (d.exponent > 19) throw OverflowError();
        Int128 scale = PowerOfTen(d.exponent);
        // Bounding the product to int64 first keeps product × scale inside Int128: 9.22×10^18 ×
        // 10^19 ≈ 9.2×10^37, which is below 1.7×10^38.
        if (product > std::numeric_limits<std::int64_t>::max() ||
            product < std::numeric_limits<std::int64_t>::min()) {
            throw OverflowError();
        }
        return FromWide(product * scale);
    }
    // The product is under 10^36, so a divisor of 10^39 or more rounds the quotient to zero. Such
    // a power also would not fit an Int128.
    if (-d.exponent > 38) return Currency();
    // Example: 1.00 (raw 10000) × 0.15 (digits 15, exponent -2) gives product 150000, and dividing
    // by 100 gives raw 1500, which is 0.15.
    return FromWide(DivideRounded(product, PowerOfTen(-d.exponent), HalfRule::kToEven));
}

// raw / (digits x 10^exponent), rounded to whole ten-thousandths.
Currency DivideByDecimal(Currency a, const ShortDecimal& d) {
    // The divisor is checked before the zero numerator, so 0 / 0.0 still throws.
    if (d.digits == 0) throw DivisionByZeroError();
    if (a.raw() == 0) return Currency();
    Int128 numerator = a.raw();
    Int128 denominator = Signed(d);
    if (d.exponent >= 0) {
        // With |raw| < 9.3×10^18 and a divisor of at least 10^21, the quotient is under 0.01 and
        // rounds to 0.
        if (d.exponent > 20) return Currency();  // far below a ten-thousandth
        denominator *= PowerOfTen(d.exponent);
    } else {
        // |raw| < 10^19, so up to 19 extra places fit an Int128.
        if (-d.exponent > 19) throw OverflowError();
        // Example: 1.00 / 0.5 (digits 5, exponent -1) scales the numerator to 100000, and dividing
        // by 5 gives raw 20000, which is 2.00.
        numerator *= PowerOfTen(-d.exponent);
    }
    return FromWide(DivideRounded(numerator, denominator, HalfRule::kToEven));
}

template <typename Float>
Currency ToCurrency(Float value) {
    // Scales the decimal to 4 places, rounding half to even. For example, 2.50005 becomes 25000.5,
    // which rounds to raw 25000, and 1.23456 becomes raw 12346.
    auto decimal = ShortestDecimal(value);
    if (!decimal) throw OverflowError();
    auto raw = ScaleToWhole(*decimal, 4, HalfRule::kToEven);
    if (!raw) throw OverflowError();
    return FromWide(*raw);
}

}  // namespace

// Any units beyond int64 max / kScale fail the multiplication check and throw.
Currency Currency::FromInt(std::int64_t units) {
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(units, kScale, &raw)) throw OverflowError();
    return FromRaw(raw);
}

double Currency::ToDouble() const {
    // One correctly rounded division: 0.3 comes back as the double 0.3.
    return static_cast<double>(raw_) / static_cast<double>(kScale);
}

Currency Currency::operator-() const {
    // The most negative raw has no positive counterpart in int64.
    if (raw_ == std::numeric_limits<std::int64_t>::min()) throw OverflowError();
    return FromRaw(-raw_);
}

Currency& Currency::operator+=(Currency other) {
    if (__builtin_add_overflow(raw_, other.raw_, &raw_)) throw OverflowError();
    return *this;
}

Currency& Currency::operator-=(Currency other) {
    if (__builtin_sub_overflow(raw_, other.raw_, &raw_)) throw OverflowError();
    return *this;
}

// Both operators take a by value, so the compound operator changes only that copy.
Currency operator+(Currency a, Currency b) { return a += b; }
Currency operator-(Currency a, Currency b) { return a -= b; }

Currency operator*(Currency a, std::int64_t b) {
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(a.raw(), b, &raw)) throw OverflowError();
    return Currency::FromRaw(raw);
}
Currency operator*(std::int64_t a, Currency b) { return b * a; }
Currency operator*(Currency a, double b) { return MultiplyByDecimal(a, DecimalOf(b)); }
Currency operator*(double a, Currency b) { return b * a; }
Currency operator*(Currency a, float b) { return MultiplyByDecimal(a, DecimalOf(b)); }
Currency operator*(float a, Currency b) { return b * a; }

// Each raw carries one factor of kScale, so the product carries two and is divided once. Example:
// 1.50 × 2.00 gives 15000 × 20000 = 300000000, and dividing by 10000 gives raw 30000, which is
// 3.00.
Currency operator*(Currency a, Currency b) {
    Int128 product = static_cast<Int128>(a.raw()) * b.raw();
    return FromWide(DivideRounded(product, Currency::kScale, HalfRule::kToEven));
}

Currency operator/(Currency a, std::int64_t b) {
    if (b == 0) throw DivisionByZeroError();
    // The scale stays in the raw, so it is divided directly. Example: 1.00 / 3 gives 10000 / 3 =
    // 3333.33…, which rounds to raw 3333, or 0.3333.
    return FromWide(DivideRounded(a.raw(), b, HalfRule::kToEven));
}
Currency operator/(Currency a, double b) { return DivideByDecimal(a, DecimalOf(b)); }
Currency operator/(Currency a, float b) { return DivideByDecimal(a, DecimalOf(b)); }

Currency operator/(Currency a, Currency b) {
    if (b.raw() == 0) throw DivisionByZeroError();
    // The numerator is scaled by kScale first so the quotient keeps ten-thousandths. Example: 1.00
    // / 3.00 gives 10000 × 10000 / 30000 = 3333.33…, which rounds to raw 3333.
    Int128 numerator = static_cast<Int128>(a.raw()) * Currency::kScale;
    return FromWide(DivideRounded(numerator, b.raw(), HalfRule::kToEven));
}

std::ostream& operator<<(std::ostream& out, Currency value) { return out << NumberText(value); }

Currency CCur(double value) { return ToCurrency(value); }
Currency CCur(float value) { return ToCurrency(value); }

}  // namespace basic

#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>

namespace basic {

// VB's Currency: a whole count of ten-thousandths, so sums of money are exact.
// Every operation that leaves the range throws OverflowError; nothing wraps.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(std::int64_t raw) { return Currency(raw); }
    static Currency FromInt(std::int64_t units);

    constexpr std::int64_t raw() const { return raw_; }
    double ToDouble() const;

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);

private:
    constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

Currency operator+(Currency a, Currency b);
Currency operator-(Currency a, Currency b);

// Products and quotients are worked exactly and rounded once to four places,
// halves to even (as VB's CCur does to the result).
Currency operator*(Currency a, std::int64_t b);
Currency operator*(std::int64_t a, Currency b);
Currency operator*(Currency a, double b);
Currency operator*(double a, Currency b);
Currency operator*(Currency a, float b);
Currency operator*(float a, Currency b);
Currency operator*(Currency a, Currency b);
Currency operator/(Currency a, std::int64_t b);
Currency operator/(Currency a, double b);
Currency operator/(Currency a, float b);
Currency operator/(Currency a, Currency b);

// int and the other whole types go to the int64 overloads, not to double.
inline Currency operator*(Currency a, int b) { return a * static_cast<std::int64_t>(b); }
inline Currency operator*(int a, Currency b) { return static_cast<std::int64_t>(a) * b; }
inline Currency operator/(Currency a, int b) { return a / static_cast<std::int64_t>(b); }

// VB's CCur: a number to Currency, halves to even at four places. A double is
// taken as the decimal it stands for (its shortest exact text), so 0.1 + 0.2
// gives 0.3. Throws OverflowError for NaN, infinities and values out of range.
Currency CCur(double value);
Currency CCur(float value);
inline Currency CCur(std::int64_t value) { return Currency::FromInt(value); }
inline Currency CCur(int value) { return Currency::FromInt(value); }

// Writes the file form (NumberText), so failing tests show readable amounts.
std::ostream& operator<<(std::ostream& out, Currency value);

}  // namespace basic

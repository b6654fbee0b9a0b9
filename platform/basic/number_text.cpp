#include "platform/basic/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/basic/decimal.h"

namespace basic {
namespace {

// A number as significant digits d1 d2 .. dn (no leading or trailing zeros)
// with value d1.d2..dn x 10^exponent. Zero has no digits.
struct Significant {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The digits VB shows of a Double or Single: the same rounding Format takes.
Significant RoundToSignificant(double value, int precision) {
    Significant result;
    const std::optional<ShortDecimal> decimal = value == 0 ? std::nullopt : SignificantDecimal(value, precision);
    if (!decimal || decimal->digits == 0) return result;
    result.negative = decimal->negative;
    result.digits = std::to_string(decimal->digits);
    result.exponent = decimal->exponent + static_cast<int>(result.digits.size()) - 1;
    return result;
}

Significant FromCurrency(Currency value) {
    Significant result;
    std::int64_t raw = value.raw();
    if (raw == 0) return result;
    result.negative = raw < 0;
    // Magnitude as digits of ten-thousandths; the unsigned form copes with the minimum.
    std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw)
                                      : static_cast<std::uint64_t>(raw);
    std::string digits = std::to_string(magnitude);
    result.exponent = static_cast<int>(digits.size()) - 5;
    std::size_t last = digits.find_last_not_of('0');
    result.digits = digits.substr(0, last + 1);
    return result;
}

std::string Plain(const Significant& s, bool leading_zero) {
    if (s.digits.empty()) return "0";
    std::string out = s.negative ? "-" : "";
    const int count = static_cast<int>(s.digits.size());
    if (s.exponent < 0) {
        if (leading_zero) out += '0';
        out += '.';
        out.append(static_cast<std::size_t>(-s.exponent - 1), '0');
        out += s.digits;
        return out;
    }
    const int whole = s.exponent + 1;
    if (count <= whole) {
        out += s.digits;
        out.append(static_cast<std::size_t>(whole - count), '0');
        return out;
    }
    out += s.digits.substr(0, static_cast<std::size_t>(whole));
    out += '.';
    out += s.digits.substr(static_cast<std::size_t>(whole));
    return out;
}

// VB's exponent form: "1.234568E+07", "-1E-05".
std::string Scientific(const Significant& s) {
    std::string out = s.negative ? "-" : "";
    out += s.digits[0];
    if (s.digits.size() > 1) {
        out += '.';
        out.append(s.digits, 1);
    }
    out += s.exponent < 0 ? "E-" : "E+";
    if (std::abs(s.exponent) < 10) out += '0';
    out += std::to_string(std::abs(s.exponent));
    return out;
}

std::string SignSlot(std::string text) {
    return text.front() == '-' ? text : " " + text;
}

std::string CStrOf(const Significant& s, int precision) {
    if (s.digits.empty()) return "0";
    if (s.exponent < -4 || s.exponent >= precision) return Scientific(s);
    return Plain(s, true);
}

// The text of a whole number below 10^digits, which every significant digit
// shows exactly, the short way: the quantities and numbers of a long report
// or a sale file. Empty for any other value, which takes the general way.
std::optional<std::string> WholeNumberText(double value, int digits) {
    const double below = digits == kSingleDigits ? 1e7 : 1e15;
    if (!(std::fabs(value) < below) || value != std::trunc(value)) return std::nullopt;
    return std::to_string(static_cast<std::int64_t>(value));
}

// Print's text of such a number: a sign place before it, a blank after.
std::optional<std::string> PrintedWholeNumber(double value, int digits) {
    std::optional<std::string> text = WholeNumberText(value, digits);
    if (!text) return std::nullopt;
    if (text->front() != '-') text->insert(text->begin(), ' ');
    *text += ' ';
    return text;
}

}  // namespace

std::string NumberText(float value) {
    if (std::optional<std::string> whole = WholeNumberText(value, kSingleDigits)) return std::move(*whole);
    return Plain(RoundToSignificant(value, kSingleDigits), false);
}
std::string NumberText(double value) {
    if (std::optional<std::string> whole = WholeNumberText(value, kDoubleDigits)) return std::move(*whole);
    return Plain(RoundToSignificant(value, kDoubleDigits), false);
}
std::string NumberText(Currency value) {
    std::string text;
    AppendNumberText(text, value);
    return text;
}
std::string NumberText(std::int64_t value) {
    std::string text;
    AppendNumberText(text, value);
    return text;
}

void AppendNumberText(std::string& out, float value) {
    const double whole = value;
    if (std::fabs(whole) < 1e7 && whole == std::trunc(whole)) return AppendNumberText(out, static_cast<std::int64_t>(whole));
    out += NumberText(value);
}

void AppendNumberText(std::string& out, Currency value) {
    const std::int64_t raw = value.raw();
    // A whole amount is its units.
    if (raw % 10000 == 0) return AppendNumberText(out, raw / 10000);
    // The unsigned form copes with the minimum.
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    if (raw < 0) out += '-';
    // No leading zero before the point, no trailing zeros after it.
    if (magnitude >= 10000) AppendNumberText(out, static_cast<std::int64_t>(magnitude / 10000));
    out += '.';
    std::uint64_t places = magnitude % 10000;
    int count = 4;
    while (places % 10 == 0) {
        places /= 10;
        --count;
    }
    char digits[4];
    for (int n = count - 1; n >= 0; --n, places /= 10) digits[n] = static_cast<char>('0' + places % 10);
    out.append(digits, static_cast<std::size_t>(count));
}

void AppendNumberText(std::string& out, std::int64_t value) {
    // A digit alone, the clerk, printer and flag of most lines, without a copy.
    if (value >= 0 && value <= 9) return out.push_back(static_cast<char>('0' + value));
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

std::string Str(float value) { return SignSlot(NumberText(value)); }
std::string Str(double value) { return SignSlot(NumberText(value)); }
std::string Str(Currency value) { return SignSlot(NumberText(value)); }
std::string Str(std::int64_t value) { return SignSlot(NumberText(value)); }

std::string PrintedNumber(float value) {
    if (std::optional<std::string> whole = PrintedWholeNumber(value, kSingleDigits)) return std::move(*whole);
    return Str(value) + " ";
}
std::string PrintedNumber(double value) {
    if (std::optional<std::string> whole = PrintedWholeNumber(value, kDoubleDigits)) return std::move(*whole);
    return Str(value) + " ";
}
std::string PrintedNumber(Currency value) { return Str(value) + " "; }
std::string PrintedNumber(std::int64_t value) { return Str(value) + " "; }

std::string CStr(float value) { return CStrOf(RoundToSignificant(value, kSingleDigits), kSingleDigits); }
std::string CStr(double value) { return CStrOf(RoundToSignificant(value, kDoubleDigits), kDoubleDigits); }
std::string CStr(Currency value) { return Plain(FromCurrency(value), true); }

}  // namespace basic

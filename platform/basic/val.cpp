#include "platform/basic/val.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace basic {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

struct Reading {
    std::size_t end = 0;  // one past the last character of the number
    double value = 0;
    bool found = false;   // a number was read and fits a double
};

int DigitValue(char c, int base) {
    int d = -1;
    if (IsDigit(c)) d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    return d < base ? d : -1;
}

// "&H.." or "&O.." (the "&" at `at`). VB takes up to 16 bits as an Integer and
// up to 32 as a Long, so &HFFFF is -1.
Reading ReadRadix(std::string_view text, std::size_t at) {
    Reading r;
    if (at + 1 >= text.size()) return r;
    char marker = text[at + 1];
    int base = (marker == 'H' || marker == 'h') ? 16 : (marker == 'O' || marker == 'o') ? 8 : 0;
    if (base == 0) return r;
    std::size_t i = at + 2;
    std::uint64_t value = 0;
    bool too_long = false;
    for (; i < text.size() && DigitValue(text[i], base) >= 0; ++i) {
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(DigitValue(text[i], base));
        if (value > 0xFFFFFFFFu) too_long = true;
    }
    if (i == at + 2 || too_long) return r;
    r.end = i;
    r.found = true;
    if (value <= 0xFFFF) r.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    else r.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return r;
}

// Whether an out-of-range number is below the smallest double rather than
// above the largest: a negative exponent, or no digit but 0 before the point.
bool IsTiny(std::string_view number) {
    std::size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos) return number[e + 1] == '-';
    std::string_view whole = number.substr(0, number.find('.'));
    return whole.find_first_of("123456789") == std::string_view::npos;
}

// Sign, digits, one point, digits, and an exponent when digits follow its "e".
Reading ReadDecimal(std::string_view text, std::size_t at) {
    Reading r;
    std::size_t i = at;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return r;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    r.end = i;
    // A plain whole number (a code, a count) needs no conversion of digits:
    // below 10^15 every such number is exactly a double.
    const std::string_view read = text.substr(at, i - at);
    const bool negative = read.front() == '-';
    const std::string_view whole = read.substr(read.front() == '-' || read.front() == '+' ? 1 : 0);
    if (whole.size() == digits && digits <= 15) {
        std::int64_t value = 0;
        for (const char c : whole) value = value * 10 + (c - '0');
        r.value = static_cast<double>(negative ? -value : value);
        r.found = true;
        return r;
    }
    // from_chars takes no "+" sign.
    std::string number(read);
    if (number.front() == '+') number.erase(0, 1);
    double value = 0;
    auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)ptr;
    r.end = i;
    if (error == std::errc()) {
        r.value = value;
        r.found = true;
    } else if (error == std::errc::result_out_of_range && IsTiny(number)) {
        r.found = true;  // too small for a double: 0
    }
    return r;
}

Reading ReadNumber(std::string_view text) {
    std::size_t at = SkipBlanks(text, 0);
    if (at < text.size() && text[at] == '&') return ReadRadix(text, at);
    return ReadDecimal(text, at);
}

}  // namespace

double Val(std::string_view text) {
    Reading r = ReadNumber(text);
    return r.found ? r.value + 0.0 : 0.0;
}

bool IsNumeric(std::string_view text) { return NumericValue(text).has_value(); }

std::optional<double> NumericValue(std::string_view text) {
    Reading r = ReadNumber(text);
    if (!r.found || SkipBlanks(text, r.end) != text.size()) return std::nullopt;
    return r.value + 0.0;
}

}  // namespace basic

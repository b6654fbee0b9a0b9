#include "platform/basic/format.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/basic/date_format.h"
#include "platform/basic/decimal.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

namespace basic {
namespace {

// A number pattern taken apart: literal text around the digit placeholders.
struct NumberPattern {
    std::string prefix;
    std::string suffix;
    int min_whole = 0;        // "0" places before the point
    int min_decimals = 0;     // "0" places after the point
    int max_decimals = 0;     // all places after the point
    bool has_point = false;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

NumberPattern ParseNumberPattern(std::string_view pattern) {
    NumberPattern p;
    std::size_t first = pattern.find_first_of("0#.");
    std::size_t last = pattern.find_last_of("0#.");
    if (first == std::string_view::npos) {
        p.prefix = pattern;
        return p;
    }
    p.prefix = pattern.substr(0, first);
    p.suffix = pattern.substr(last + 1);
    bool after_point = false;
    bool zero_seen = false;
    for (char c : pattern.substr(first, last - first + 1)) {
        if (c == '.') {
            after_point = p.has_point = true;
        } else if (!IsPlaceholder(c)) {
            continue;  // other characters inside the digits are not used by the system
        } else if (after_point) {
            ++p.max_decimals;
            if (c == '0') p.min_decimals = p.max_decimals;
        } else {
            // The whole part shows at least as many digits as there are
            // places from its first "0" to the point.
            zero_seen = zero_seen || c == '0';
            if (zero_seen) ++p.min_whole;
        }
    }
    return p;
}

bool IsDatePattern(std::string_view pattern) {
    if (pattern.find_first_of("0#") != std::string_view::npos) return false;
    for (char c : pattern) {
        switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'd': case 'm': case 'y': case 'h': case 'n': case 's': return true;
            default: break;
        }
    }
    return false;
}

// The decimal digits of a value that is not negative, written from the
// right; the part that fits 64 bits by 64-bit division, many times cheaper
// than 128-bit division (a long list formats a price per row).
std::string DigitsOf(Int128 value) {
    char buffer[48];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    const Int128 largest_small = static_cast<Int128>(~std::uint64_t{0});
    while (value > largest_small) {
        *--at = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    }
    std::uint64_t small = static_cast<std::uint64_t>(value);
    do {
        *--at = static_cast<char>('0' + small % 10);
        small /= 10;
    } while (small != 0);
    return std::string(at, end);
}

// `scaled` is the magnitude times 10^max_decimals, already rounded.
std::string Layout(const NumberPattern& p, bool negative, Int128 scaled) {
    Int128 unit = PowerOfTen(p.max_decimals);
    Int128 whole = scaled / unit;
    std::string whole_text = whole == 0 ? std::string() : DigitsOf(whole);
    if (static_cast<int>(whole_text.size()) < p.min_whole) {
        whole_text.insert(0, static_cast<std::size_t>(p.min_whole) - whole_text.size(), '0');
    }
    std::string fraction;
    if (p.max_decimals > 0) {
        fraction = DigitsOf(scaled % unit);
        fraction.insert(0, static_cast<std::size_t>(p.max_decimals) - fraction.size(), '0');
        while (static_cast<int>(fraction.size()) > p.min_decimals && fraction.back() == '0') {
            fraction.pop_back();
        }
    }
    std::string out;
    out.reserve(1 + p.prefix.size() + whole_text.size() + 1 + fraction.size() + p.suffix.size());
    if (negative && scaled != 0) out += '-';
    out += p.prefix;
    out += whole_text;
    if (p.has_point) out.append(".").append(fraction);
    out += p.suffix;
    return out;
}

// Empty only when the value with its decimals leaves the range of an Int128.
std::optional<std::string> FormatDecimal(const ShortDecimal& value, std::string_view pattern) {
    NumberPattern p = ParseNumberPattern(pattern);
    ShortDecimal magnitude = value;
    magnitude.negative = false;
    auto scaled = ScaleToWhole(magnitude, p.max_decimals, HalfRule::kAwayFromZero);
    if (!scaled) return std::nullopt;
    return Layout(p, value.negative, *scaled);
}

// The value is taken at the significant digits CStr shows (15 of a Double,
// 7 of a Single) and that decimal rounded: 61.124999999999993, which CStr
// shows as 61.125, formats as 61.13.
template <typename Float>
std::string FormatFloat(Float value, std::string_view pattern) {
    if (pattern.empty()) return CStr(value);
    if (IsDatePattern(pattern)) return FormatDate(Date{static_cast<double>(value)}, pattern);
    constexpr int digits = sizeof(Float) == sizeof(float) ? kSingleDigits : kDoubleDigits;
    auto decimal = SignificantDecimal(static_cast<double>(value), digits);
    if (!decimal) return CStr(value);
    std::optional<std::string> text = FormatDecimal(*decimal, pattern);
    return text ? std::move(*text) : CStr(value);
}

// The few patterns a list or report prints an amount with on every line,
// taken apart once.
const NumberPattern* CommonAmountPattern(std::string_view pattern) {
    static const NumberPattern kCents = ParseNumberPattern("###.00");
    static const NumberPattern kWholeAndCents = ParseNumberPattern("###0.00");
    // The sale screen's PRICE cell.
    static const NumberPattern kPriceCell = ParseNumberPattern(" ###.00");
    if (pattern == "###.00") return &kCents;
    if (pattern == "###0.00") return &kWholeAndCents;
    if (pattern == " ###.00") return &kPriceCell;
    return nullptr;
}

// The digits of `value` written backwards from `end`, at least `count` of
// them (zeros in front); returns the first.
char* DigitsBefore(char* end, std::uint64_t value, int count) {
    char* at = end;
    while (value != 0 || count > 0) {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
        --count;
    }
    return at;
}

// Layout's text for an amount in ten-thousandths and a pattern of at most
// four decimals, in 64-bit steps and one buffer: the amounts of a long list
// or report. The rounding and layout are Layout's.
std::string LayoutCurrency(const NumberPattern& p, std::int64_t raw) {
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::uint64_t divisor = 1;
    for (int place = p.max_decimals; place < 4; ++place) divisor *= 10;
    std::uint64_t scaled = magnitude / divisor;
    if ((magnitude % divisor) * 2 >= divisor && divisor > 1) ++scaled;  // a half away from zero
    std::uint64_t unit = 1;
    for (int place = 0; place < p.max_decimals; ++place) unit *= 10;
    char buffer[64];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    if (p.has_point) {
        std::uint64_t fraction = scaled % unit;
        int shown = p.max_decimals;
        while (shown > p.min_decimals && fraction % 10 == 0) {
            fraction /= 10;
            --shown;
        }
        at = DigitsBefore(at, fraction, shown);
        *--at = '.';
    }
    at = DigitsBefore(at, scaled / unit, p.min_whole);
    std::string out;
    out.reserve(static_cast<std::size_t>(end - at) + p.prefix.size() + p.suffix.size() + 1);
    if (raw < 0 && scaled != 0) out += '-';
    out += p.prefix;
    out.append(at, end);
    out += p.suffix;
    return out;
}

}  // namespace

std::string Format(Currency value, std::string_view pattern) {
    if (const NumberPattern* common = CommonAmountPattern(pattern)) return LayoutCurrency(*common, value.raw());
    if (pattern.empty()) return CStr(value);
    if (IsDatePattern(pattern)) return FormatDate(Date{value.ToDouble()}, pattern);
    const NumberPattern parsed = ParseNumberPattern(pattern);
    if (parsed.max_decimals <= 4) return LayoutCurrency(parsed, value.raw());
    std::int64_t raw = value.raw();
    ShortDecimal decimal;
    decimal.negative = raw < 0;
    decimal.digits = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    decimal.exponent = -4;
    // The fallback only when needed: a list formats a price per row.
    std::optional<std::string> text = FormatDecimal(decimal, pattern);
    return text ? std::move(*text) : CStr(value);
}

std::string Format(double value, std::string_view pattern) { return FormatFloat(value, pattern); }
std::string Format(float value, std::string_view pattern) { return FormatFloat(value, pattern); }

std::string Format(std::int64_t value, std::string_view pattern) {
    if (pattern.empty()) return std::to_string(value);
    if (IsDatePattern(pattern)) return FormatDate(Date{static_cast<double>(value)}, pattern);
    ShortDecimal decimal;
    decimal.negative = value < 0;
    decimal.digits = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::optional<std::string> text = FormatDecimal(decimal, pattern);
    return text ? std::move(*text) : std::to_string(value);
}

std::string Format(Date value, std::string_view pattern) {
    if (pattern.empty()) return DateText(value);
    if (IsDatePattern(pattern)) return FormatDate(value, pattern);
    return Format(value.serial, pattern);
}

std::string Format(const Variant& value, std::string_view pattern) {
    using Kind = Variant::Kind;
    switch (value.kind()) {
        case Kind::Empty:
        case Kind::Null: return "";
        case Kind::Boolean:
        case Kind::Byte:
        case Kind::Integer:
        case Kind::Long: return Format(static_cast<std::int64_t>(value.ToLong()), pattern);
        case Kind::Single: return Format(static_cast<float>(value.ToDouble()), pattern);
        case Kind::Double: return Format(value.ToDouble(), pattern);
        case Kind::Currency: return Format(value.ToCurrency(), pattern);
        case Kind::Date: return Format(value.ToDate(), pattern);
        case Kind::String: break;
    }
    const std::string& text = value.AsString();
    if (pattern.empty()) return text;
    if (IsDatePattern(pattern)) {
        if (auto date = ParseDateText(text)) return FormatDate(*date, pattern);
    }
    if (!IsNumeric(text)) return text;
    return Format(Val(text), pattern);
}

}  // namespace basic

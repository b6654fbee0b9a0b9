/*
 * Converts a Variant's stored value to text, double, Long, Currency, Date or Boolean by visiting
 * whichever alternative its storage holds, and writes it for test messages and files. A String
 * converts to a number only when IsNumeric holds for the whole text, otherwise it throws
 * TypeMismatchError; ToDate and ToBool first try a date text or "True"/"False". A Boolean counts
 * as -1 or 0 wherever it becomes a number. NumberText picks a numeric writer by kind and uses
 * ToString for every other kind.
 */
#include "platform/basic/variant.h"

#include <strings.h>

#include <array>
#include <ostream>

#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

namespace basic {
namespace {

// Combines the lambdas below into one visitor for std::visit; the deduction guide lets a braced
// list of lambdas build it without naming their types.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Val alone reads "12abc" as 12 and "" as 0; checking IsNumeric first makes such text a type
// mismatch instead of a silent number.
double NumberOfText(const std::string& text) {
    if (!IsNumeric(text)) throw TypeMismatchError();
    return Val(text);
}

}  // namespace

// NullTag is private and no public constructor takes it, so Null goes through the private Storage
// constructor.
Variant Variant::Null() { return Variant(Storage(NullTag{})); }

// std::visit needs a lambda for every Storage alternative, so a kind added to Storage without one
// here fails to compile; only the Date lambda uses the pattern.
std::string Variant::ToString(std::string_view short_date_pattern) const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return std::string(); },
            [](NullTag) { return std::string(); },
            [](bool v) { return std::string(v ? "True" : "False"); },
            [](std::uint8_t v) { return std::to_string(v); },
            [](std::int16_t v) { return std::to_string(v); },
            [](std::int32_t v) { return std::to_string(v); },
            [](float v) { return CStr(v); },
            [](double v) { return CStr(v); },
            [](Currency v) { return CStr(v); },
            [&](Date v) { return DateText(v, short_date_pattern); },
            [](const std::string& v) { return v; },
        },
        value_);
}

// Strings go through NumberOfText, so "abc" throws rather than giving 0; Empty and Null give 0.
double Variant::ToDouble() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return 0.0; },
            [](NullTag) { return 0.0; },
            [](bool v) { return v ? -1.0 : 0.0; },  // VB's True is -1
            [](std::uint8_t v) { return static_cast<double>(v); },
            [](std::int16_t v) { return static_cast<double>(v); },
            [](std::int32_t v) { return static_cast<double>(v); },
            [](float v) { return static_cast<double>(v); },
            [](double v) { return v; },
            [](Currency v) { return v.ToDouble(); },
            [](Date v) { return v.serial; },
            [](const std::string& v) { return NumberOfText(v); },
        },
        value_);
}

// Byte, Integer and Long widen exactly; every other kind goes through CLng for its rounding and
// range check.
std::int32_t Variant::ToLong() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return std::int32_t{0}; },
            [](NullTag) { return std::int32_t{0}; },
            [](bool v) { return std::int32_t{v ? -1 : 0}; },
            [](std::uint8_t v) { return std::int32_t{v}; },
            [](std::int16_t v) { return std::int32_t{v}; },
            [](std::int32_t v) { return v; },
            [](float v) { return CLng(static_cast<double>(v)); },
            [](double v) { return CLng(v); },
            [](Currency v) { return CLng(v); },
            [](Date v) { return CLng(v.serial); },
            [](const std::string& v) { return CLng(NumberOfText(v)); },
        },
        value_);
}

Currency Variant::ToCurrency() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return Currency(); },
            [](NullTag) { return Currency(); },
            [](bool v) { return Currency::FromInt(v ? -1 : 0); },
            [](std::uint8_t v) { return Currency::FromInt(v); },
            [](std::int16_t v) { return Currency::FromInt(v); },
            [](std::int32_t v) { return Currency::FromInt(v); },
            [](float v) { return CCur(v); },
            [](double v) { return CCur(v); },
            [](Currency v) { return v; },
            [](Date v) { return CCur(v.serial); },
            [](const std::string& v) { return CCur(NumberOfText(v)); },
        },
        value_);
}

// A text is tried as a date first; only when that fails is it read as a number, which then becomes
// the date's serial.
Date Variant::ToDate() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        if (auto date = ParseDateText(*text)) return *date;
        return Date{NumberOfText(*text)};
    }
    if (const auto* date = std::get_if<Date>(&value_)) return *date;
    return Date{ToDouble()};
}

// strcasecmp matches "true" or "FALSE" in any letter case; any other text must be numeric: "0"
// gives false, "-1" true, "yes" throws.
bool Variant::ToBool() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        if (strcasecmp(text->c_str(), "True") == 0) return true;
        if (strcasecmp(text->c_str(), "False") == 0) return false;
        return NumberOfText(*text) != 0;
    }
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag;
    return ToDouble() != 0;
}

// No conversion: a number stored here is a mismatch, not text.
const std::string& Variant::AsString() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    throw TypeMismatchError();
}

// kind() is the storage index, so these names must stay in the order of Kind and Storage.
std::ostream& operator<<(std::ostream& out, const Variant& value) {
    static constexpr std::array<const char*, 11> kNames = {
        "Empty", "Null", "Boolean", "Byte", "Integer", "Long",
        "Single", "Double", "Currency", "Date", "String"};
    return out << kNames[static_cast<std::size_t>(value.kind())] << '(' << value.ToString() << ')';
}

// Single is narrowed back to float so it is written at float precision; Empty, Null, Boolean, Date
// and String fall to ToString.
std::string NumberText(const Variant& value) {
    using Kind = Variant::Kind;
    switch (value.kind()) {
        case Kind::Byte:
        case Kind::Integer:
        case Kind::Long: return NumberText(static_cast<std::int64_t>(value.ToLong()));
        case Kind::Single: return NumberText(static_cast<float>(value.ToDouble()));
        case Kind::Double: return NumberText(value.ToDouble());
        case Kind::Currency: return NumberText(value.ToCurrency());
        default: return value.ToString();
    }
}

}  // namespace basic

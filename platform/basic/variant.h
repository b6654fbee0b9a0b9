#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/basic/date_format.h"

namespace basic {

// VB's Variant as database fields and controls hand values around.
class Variant {
public:
    enum class Kind { Empty, Null, Boolean, Byte, Integer, Long, Single, Double, Currency, Date, String };

    Variant() = default;  // Empty
    static Variant Null();
    Variant(bool value) : value_(value) {}
    Variant(std::uint8_t value) : value_(value) {}
    Variant(std::int16_t value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(float value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(Currency value) : value_(value) {}
    Variant(Date value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsEmpty() const { return kind() == Kind::Empty; }

    // VB's CStr: Booleans "True"/"False", numbers as CStr writes them, dates
    // in the given short date form. Empty and Null give "".
    std::string ToString(std::string_view short_date_pattern = kDefaultShortDate) const;

    // Conversions as VB's CDbl, CLng, CCur, CDate and CBool: whole numbers
    // rounded halves to even, Empty and Null as 0 (false, day 0). A String
    // converts when IsNumeric holds for it ("True"/"False" for ToBool, a
    // date text "yyyy/mm/dd [hh:mm[:ss]]" for ToDate); otherwise they throw
    // TypeMismatchError. Out of range throws OverflowError.
    double ToDouble() const;
    std::int32_t ToLong() const;
    Currency ToCurrency() const;
    Date ToDate() const;
    bool ToBool() const;

    // The stored value of the given type; throws TypeMismatchError on another kind.
    const std::string& AsString() const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) = default;
    };
    using Storage = std::variant<std::monostate, NullTag, bool, std::uint8_t, std::int16_t,
                                 std::int32_t, float, double, Currency, Date, std::string>;
    explicit Variant(Storage value) : value_(std::move(value)) {}

    Storage value_;
};

// Writes the kind's name and the text, e.g. Currency(12.5), for test messages.
std::ostream& operator<<(std::ostream& out, const Variant& value);

// The file form of a value: numbers as NumberText writes them (".5"),
// everything else as ToString gives it.
std::string NumberText(const Variant& value);

}  // namespace basic

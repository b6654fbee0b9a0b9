#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/basic/variant.h"

namespace basic {

// VB's Format for the number and date patterns the system uses.
//
// Number patterns ("###.00", "###0.00", " ###.00", "-###.00", "R##0.00",
// "00000", "#000", "####.000"): "0" always shows a digit, "#" only a needed
// one, so a "#" before the point leaves out the 0 of a value below 1 (".50",
// ".00"); the decimals are as many as the places after the point, rounded
// with halves away from zero; no thousands separator; other characters are
// copied. A negative value gets "-" in front of the whole text, unless it
// rounds to zero ("-.004" shows ".00").
//
// Date patterns ("hh:mm:ss", "hh:mm", "d mmm yyyy", "dd-mm-yy", "mmdd",
// "dd/mm/yyyy", "d/m/yy", the site's short date): see FormatDate. A number
// given a date pattern is read as a date serial, as VB does.
//
// An empty pattern gives VB's CStr text of the value.
std::string Format(Currency value, std::string_view pattern);
std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
std::string Format(std::int64_t value, std::string_view pattern);
inline std::string Format(int value, std::string_view pattern) {
    return Format(static_cast<std::int64_t>(value), pattern);
}
std::string Format(Date value, std::string_view pattern);
// Numbers and dates as above; a String that IsNumeric holds for is formatted
// as its number, any other String is returned as it is; Empty and Null give "".
std::string Format(const Variant& value, std::string_view pattern);

}  // namespace basic

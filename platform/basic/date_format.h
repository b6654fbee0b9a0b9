#pragma once

#include <string>
#include <string_view>

#include "platform/basic/date.h"

namespace basic {

// The short date form when the site sets none.
inline constexpr std::string_view kDefaultShortDate = "yyyy/mm/dd";

// A date or time through a VB date pattern: d dd ddd dddd, m mm mmm mmmm,
// yy yyyy, h hh, n nn, s ss; "m"/"mm" right after an hour or right before a
// second field means minutes, as in VB. Other characters are copied, so "/"
// and ":" stay as they are. Month and day names are English, the tills' locale.
std::string FormatDate(Date date, std::string_view pattern);

// VB's text of a Date (CStr): the short date, the time "hh:mm:ss", or both
// with a blank between; the date alone when the time is midnight, the time
// alone when the day is 1899-12-30.
std::string DateText(Date date, std::string_view short_date_pattern = kDefaultShortDate);

}  // namespace basic

#include <optional>

namespace basic {

// Reads "yyyy/mm/dd", "yyyy-mm-dd", either followed by a blank and
// "hh:mm" or "hh:mm:ss", or a time alone. Empty when the text is none of these
// or names no real date.
std::optional<Date> ParseDateText(std::string_view text);

}  // namespace basic

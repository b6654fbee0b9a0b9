// The text the printer's Print writes for a value: numbers with a blank for
// the sign of a value that is not negative and one blank after (" 1 ", " .5 ",
// "-2 "), Booleans "True"/"False", dates in the short date form, "Null" for
// Null, nothing for Empty, and a String as it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/basic/date_format.h"
#include "platform/basic/variant.h"

namespace print {

std::string PrintedForm(const basic::Variant& value,
                        std::string_view short_date_pattern = basic::kDefaultShortDate);

}  // namespace print

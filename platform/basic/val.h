#pragma once

#include <optional>
#include <string_view>

namespace basic {

// The numeric value of a text, as VB's Val: leading blanks (spaces, tabs, line
// ends) skipped, then an optional sign, digits with at most one ".", and an
// optional exponent ("1e3"), read up to the first character that cannot go
// on; "&H1F" and "&O17" read hexadecimal and octal (as 16-bit, or 32-bit when
// longer, like VB). A text that does not begin with a number gives 0, and so
// does a number too large for a double. Never throws.
double Val(std::string_view text);

// True when the whole text reads as one number by the rule of Val, blanks
// allowed around it: " 12 ", "1e3", "-.5", "&H10" are numeric; "", "-", ".",
// "12abc", "1.5.3", "1e" and "1 000" are not.
bool IsNumeric(std::string_view text);

// Val of a text IsNumeric holds for, read once; nothing for any other.
std::optional<double> NumericValue(std::string_view text);

}  // namespace basic

#pragma once

#include <cstdint>
#include <string>

#include "platform/basic/currency.h"

namespace basic {

// The plain decimal text the system writes into its files: no leading zero
// before the point (".5", "-.75"), no point on whole values, no trailing
// zeros, never an exponent. A Single keeps 7 significant digits and a Double
// 15, as VB prints them, so 1.1f gives "1.1"; Currency keeps its 4 places.
std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(Currency value);
std::string NumberText(std::int64_t value);
inline std::string NumberText(int value) { return NumberText(static_cast<std::int64_t>(value)); }
// NumberText written onto the end of `out`: a sale file's line holds five
// numbers, each would otherwise be a string of its own first.
void AppendNumberText(std::string& out, float value);
void AppendNumberText(std::string& out, Currency value);
void AppendNumberText(std::string& out, std::int64_t value);

// VB's Str: NumberText with a blank in place of the sign of a value that is
// not negative (" 12.5", " .5", "-.75").
std::string Str(float value);
std::string Str(double value);
std::string Str(Currency value);
std::string Str(std::int64_t value);
inline std::string Str(int value) { return Str(static_cast<std::int64_t>(value)); }

// A number as the printer's Print writes it: Str followed by one blank.
std::string PrintedNumber(float value);
std::string PrintedNumber(double value);
std::string PrintedNumber(Currency value);
std::string PrintedNumber(std::int64_t value);
inline std::string PrintedNumber(int value) { return PrintedNumber(static_cast<std::int64_t>(value)); }

// VB's CStr of a number, the text a text box or a message shows: a leading
// zero ("0.5"), and for a Single or Double of 10^7 (10^15) and more or below
// 10^-4 the exponent form ("1.234568E+07", "1E-05").
std::string CStr(float value);
std::string CStr(double value);
std::string CStr(Currency value);

}  // namespace basic

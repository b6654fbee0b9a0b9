#pragma once

#include <cstdint>

#include "platform/basic/currency.h"

namespace basic {

// VB's CInt and CLng: to the nearest whole number, halves to even (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Throw OverflowError outside the 16-bit and 32-bit
// ranges and for NaN and infinities.
std::int16_t CInt(double value);
std::int32_t CLng(double value);
std::int16_t CInt(Currency value);
std::int32_t CLng(Currency value);

// VB's Round: to `places` decimals (0..15), halves to even. A Single or Double
// is rounded as the decimal it stands for (its shortest exact text), once, so
// Round(1.015, 2) is 1.02 and 0.125 gives 0.12. Currency is rounded exactly.
double Round(double value, int places = 0);
float Round(float value, int places = 0);
Currency Round(Currency value, int places = 0);

// The same with halves away from zero, the rule of Format's patterns
// (0.125 -> 0.13, -0.125 -> -0.13).
double RoundHalfAway(double value, int places = 0);
float RoundHalfAway(float value, int places = 0);
Currency RoundHalfAway(Currency value, int places = 0);

// A Single as the Double of the decimal it stands for (its shortest exact
// text): 0.1f gives 0.1, 12345.678f gives 12345.678, where their binary
// values are 0.100000001490116 and 12345.677734375. Work on stored Singles
// done in Doubles from these rounds by value, as the figures read.
double DecimalValue(float value);

}  // namespace basic

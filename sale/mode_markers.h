// The texts that show an armed mode in the entry box and on the grid's
// marker line; CLEAR and CORR recognise the mode by them.
#pragma once

#include <string_view>

inline constexpr std::string_view kVoidMarker = "V O I D";
inline constexpr std::string_view kRefundMarker = "R E F U N D";
inline constexpr std::string_view kPayOutMarker = "PAY OUT";

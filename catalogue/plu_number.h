// A PLU number as typed or scanned: a short code or a whole barcode number
// of up to 14 digits, taken by its value.
#pragma once

#include <optional>
#include <string_view>

inline constexpr int kMaxPluDigits = 14;

// The value of a text that is a number as a whole and needs at most 14
// digits written out; nothing for any other text ("12A", "1e20", "").
std::optional<double> ProductNumberOf(std::string_view text);

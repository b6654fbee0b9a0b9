// The one rule for a product number, wherever one comes in: the product
// editor, every import, the transfer intake and a typed or scanned code.
// A product number is a whole number from 1 to 99,999,999,999,999: 0 and
// negative codes are the sale file's own rows, and a fraction or a number of
// more than 14 digits cannot reach the other tills (their lines carry 14).
// Products stored under another number stay readable and sellable by key.
#pragma once

#include <optional>
#include <string_view>

inline constexpr double kLargestProductNumber = 99'999'999'999'999.0;

// True for a whole number from 1 to kLargestProductNumber.
bool IsProductNumber(double value);

// The product number a typed text stands for, read as the entry boxes read
// numbers (IsNumeric, Val); nothing for a text that is no number as a whole
// ("12A", "") or whose number breaks the rule ("0", "-3", "1.5", "1e20").
std::optional<double> ProductNumberOf(std::string_view text);

// Where a field may name no product (a linked PLU): a product number, or 0
// for none.
bool IsProductNumberOrNone(double value);

// ProductNumberOf for such a box: an empty text, or one that reads as 0,
// gives 0.
std::optional<double> ProductNumberOrNoneOf(std::string_view text);

/*
 * Product numbers are checked and read from text here: a whole number from 1 to
 * kLargestProductNumber, or 0 where a field may name none.
 */
#include "common/product_number.h"

#include <cmath>

#include "platform/basic/trim.h"
#include "platform/basic/val.h"

bool IsProductNumber(double value) {
  // The floor test refuses fractions: 1.5 floors to 1, which differs from 1.5.
  return value >= 1 && value <= kLargestProductNumber && std::floor(value) == value;
}

std::optional<double> ProductNumberOf(std::string_view text) {
  const std::optional<double> value = basic::NumericValue(text);
  if (!value || !IsProductNumber(*value)) return std::nullopt;
  return value;
}

bool IsProductNumberOrNone(double value) { return value == 0 || IsProductNumber(value); }

std::optional<double> ProductNumberOrNoneOf(std::string_view text) {
  // A text of only blanks gives 0 without being read as a number.
  if (basic::Trim(text).empty()) return 0.0;
  const std::optional<double> value = basic::NumericValue(text);
  if (!value || !IsProductNumberOrNone(*value)) return std::nullopt;
  return *value + 0.0;  // -0 is 0
}

#include "common/product_number.h"

#include <cmath>

#include "platform/basic/val.h"

bool IsProductNumber(double value) {
  return value >= 1 && value <= kLargestProductNumber && std::floor(value) == value;
}

std::optional<double> ProductNumberOf(std::string_view text) {
  if (!basic::IsNumeric(text)) return std::nullopt;
  const double value = basic::Val(text);
  if (!IsProductNumber(value)) return std::nullopt;
  return value;
}

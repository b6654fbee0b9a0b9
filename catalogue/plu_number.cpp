/*
 * Accepts a text only when basic::IsNumeric takes it as a whole and its value, written out by
 * NumberText, has at most kMaxPluDigits digits; the value itself is returned.
 */
#include "catalogue/plu_number.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

std::optional<double> ProductNumberOf(std::string_view text) {
  if (!basic::IsNumeric(text)) return std::nullopt;
  const double value = basic::Val(text);
  const std::string written = basic::NumberText(value);
  const auto digits = std::count_if(written.begin(), written.end(), [](unsigned char c) { return std::isdigit(c); });
  if (digits > kMaxPluDigits) return std::nullopt;
  return value;
}

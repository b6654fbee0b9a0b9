/*
 * Reads a grid cell back as an amount by dropping blanks between a leading sign and its number
 * before parsing; an amount too large gives nothing.
 */
#include "sale/shown_amount.h"

#include <string>

#include "platform/basic/errors.h"
#include "platform/basic/val.h"

std::optional<basic::Currency> ShownAmount(std::string_view cell) {
  std::string text(cell);
  const std::size_t sign = text.find_first_not_of(" \t");
  if (sign != std::string::npos && (text[sign] == '-' || text[sign] == '+')) {
    const std::size_t digits = text.find_first_not_of(" \t", sign + 1);
    // For "- 2.00", sign is 0 and digits is 2, so one blank goes, leaving "-2.00".
    if (digits != std::string::npos) text.erase(sign + 1, digits - sign - 1);
  }
  try {
    return basic::CCur(basic::Val(text));
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
}

#include "exchange/transfer_values.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/basic/errors.h"
#include "platform/basic/rounding.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/val.h"

namespace {

std::optional<basic::Variant> Number(double value, ReadAs type) {
  switch (type) {
    case ReadAs::kByte: {
      const std::int16_t whole = basic::CInt(value);
      if (whole < 0 || whole > 255) return std::nullopt;
      return basic::Variant(static_cast<std::uint8_t>(whole));
    }
    case ReadAs::kInteger:
      return basic::Variant(basic::CInt(value));
    case ReadAs::kLong:
      return basic::Variant(basic::CLng(value));
    case ReadAs::kSingle:
      if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
      return basic::Variant(static_cast<float>(value));
    case ReadAs::kDouble:
      return basic::Variant(value);
    case ReadAs::kCurrency:
      return basic::Variant(basic::CCur(value));
    case ReadAs::kYesNo:
      return basic::Variant(value != 0);
    case ReadAs::kText:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<basic::Variant> ReadValueAs(std::string_view text, ReadAs type) {
  if (type == ReadAs::kText) return basic::Variant(std::string(text));
  if (type == ReadAs::kYesNo) {
    if (basic::EqualsIgnoringCase(text, "True")) return basic::Variant(true);
    if (basic::EqualsIgnoringCase(text, "False")) return basic::Variant(false);
  }
  const bool empty = text.find_first_not_of(" \t") == std::string_view::npos;
  if (!empty && !basic::IsNumeric(text)) return std::nullopt;
  const double value = empty ? 0.0 : basic::Val(text);
  if (!std::isfinite(value)) return std::nullopt;
  try {
    return Number(value, type);
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
}

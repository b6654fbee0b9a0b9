/*
 * Converts one field's text into a Variant of the type named by ReadAs, with a single switch in
 * ReadValueAs. The whole types go through TransferWhole with their own bounds and are then
 * narrowed, the others through their own Transfer readers. Any text that fails to convert yields
 * nothing.
 */
#include "exchange/transfer_values.h"

#include <cstdint>
#include <limits>
#include <string>

#include "exchange/transfer_reader.h"
#include "platform/basic/text_compare.h"

namespace {

// Only called with the int32 limits, so a value inside those bounds survives the narrowing cast to
// int32.
std::optional<basic::Variant> Whole(std::string_view text, std::int64_t low, std::int64_t high) {
  const std::optional<std::int64_t> whole = TransferWhole(text, low, high);
  if (!whole) return std::nullopt;
  return basic::Variant(static_cast<std::int32_t>(*whole));
}

}  // namespace

std::optional<basic::Variant> ReadValueAs(std::string_view text, ReadAs type) {
  switch (type) {
    case ReadAs::kText:
      return basic::Variant(std::string(text));
    case ReadAs::kByte: {
      // A byte is bounded to 0..255 before the cast, so "300" yields nothing rather than wrapping
      // around to 44.
      const std::optional<std::int64_t> whole = TransferWhole(text, 0, 255);
      if (!whole) return std::nullopt;
      return basic::Variant(static_cast<std::uint8_t>(*whole));
    }
    case ReadAs::kInteger: {
      const std::optional<std::int64_t> whole = TransferWhole(text, -32768, 32767);
      if (!whole) return std::nullopt;
      return basic::Variant(static_cast<std::int16_t>(*whole));
    }
    case ReadAs::kLong:
      return Whole(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    case ReadAs::kSingle:
      if (const std::optional<float> number = TransferSingle(text)) return basic::Variant(*number);
      return std::nullopt;
    case ReadAs::kProductNumberOrNone:
      if (const std::optional<double> number = TransferProductNumberOrNone(text)) return basic::Variant(*number);
      return std::nullopt;
    case ReadAs::kDouble:
      if (const std::optional<double> number = TransferDouble(text)) return basic::Variant(*number);
      return std::nullopt;
    case ReadAs::kCurrency:
      if (const std::optional<basic::Currency> amount = TransferCurrency(text)) return basic::Variant(*amount);
      return std::nullopt;
    // The words are tried first and numbers after: "TRUE" reads true, "0" and "0.0" read false,
    // "2" reads true, and "yes" yields nothing.
    case ReadAs::kYesNo:
      if (basic::EqualsIgnoringCase(text, "True")) return basic::Variant(true);
      if (basic::EqualsIgnoringCase(text, "False")) return basic::Variant(false);
      if (const std::optional<double> number = TransferDouble(text)) return basic::Variant(*number != 0);
      return std::nullopt;
  }
  // Reached only for a value outside the enum's listed cases.
  return std::nullopt;
}

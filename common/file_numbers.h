// Numbers in the system's comma files and in files made elsewhere: "." is the
// decimal point whatever the machine's settings, an optional "-" leads, and
// nothing else may stand around the digits. A value that is not such a number,
// or does not fit its type, reads as nothing, never as another value.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/basic/currency.h"

// An optional "-", digits with at most one point ("12", "12.5", ".5",
// "0.5"), and an optional exponent ("1e3").
bool IsPlainNumber(std::string_view text);

// An optional "-" and digits only.
bool IsWholeNumber(std::string_view text);

// An amount read exactly from its decimal text, so that every value the
// writers produce reads back unchanged; more than four places round halves to
// even, as Currency does. Nothing beyond the range of Currency.
std::optional<basic::Currency> ParseAmount(std::string_view text);

template <typename Number>
std::optional<Number> ParseFloating(std::string_view text) {
  if (!IsPlainNumber(text)) return std::nullopt;
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

template <typename Whole>
std::optional<Whole> ParseWhole(std::string_view text) {
  if (!IsWholeNumber(text)) return std::nullopt;
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::in_range<Whole>(value)) return std::nullopt;
  return static_cast<Whole>(value);
}

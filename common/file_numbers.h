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

// A whole number of at most 18 digits, read digit by digit: the counts,
// codes and flags of every line. Nothing for any other text.
inline std::optional<long long> ParseShortWhole(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// ParseFloating and ParseWhole are inlined where they are called: a small
// optional returned from a call is written in parts and read back whole, a
// stall on each value of every line of a sale file.
template <typename Number>
[[gnu::always_inline]] inline std::optional<Number> ParseFloating(std::string_view text) {
  // Up to 10^7 every whole number is exactly a Single (and a Double).
  if (text.size() <= 7) {
    if (const std::optional<long long> whole = ParseShortWhole(text)) {
      // "-0" keeps its sign, as the general reading gives it.
      return *whole == 0 && text.starts_with('-') ? -Number{} : static_cast<Number>(*whole);
    }
  }
  if (!IsPlainNumber(text)) return std::nullopt;
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

template <typename Whole>
[[gnu::always_inline]] inline std::optional<Whole> ParseWhole(std::string_view text) {
  if (const std::optional<long long> whole = ParseShortWhole(text)) {
    if (!std::in_range<Whole>(*whole)) return std::nullopt;
    return static_cast<Whole>(*whole);
  }
  if (!IsWholeNumber(text)) return std::nullopt;
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::in_range<Whole>(value)) return std::nullopt;
  return static_cast<Whole>(value);
}

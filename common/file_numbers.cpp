/*
 * Reads numbers without regard to locale. IsPlainNumber and IsWholeNumber check only the shape,
 * and ParseAmount turns decimal text into a Currency of four places. ParseAmount first tries the
 * 64-bit reading of short amounts. Any other plain number is split into significant digits and a
 * power of ten, scaled to four places in 128 bits with halves rounded to even, and refused when it
 * does not fit 64 bits.
 */
#include "common/file_numbers.h"

#include <string>

#include "platform/basic/decimal.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

}  // namespace

bool IsPlainNumber(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && text[pos] == '-') ++pos;
  const std::size_t whole_start = pos;
  pos = SkipDigits(text, pos);
  std::size_t digits = pos - whole_start;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fraction_start = ++pos;
    pos = SkipDigits(text, pos);
    digits += pos - fraction_start;
  }
  // There must be a digit before or after the point: "." and "-" fail, while ".5" and "5." pass.
  // An "e" then needs digits after its optional sign.
  if (digits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t exponent_start = pos;
    pos = SkipDigits(text, pos);
    if (pos == exponent_start) return false;
  }
  return pos == text.size();
}

bool IsWholeNumber(std::string_view text) {
  std::size_t pos = (!text.empty() && text[0] == '-') ? 1 : 0;
  return pos < text.size() && SkipDigits(text, pos) == text.size();
}

namespace {

// The digits of a plain number and the power of ten that scales them.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // significant digits, no leading zeros
  long long exponent = 0;
};

// Exponents beyond this make any amount overflow or round to 0.
constexpr long long kExponentLimit = 100000;

// Expects text that IsPlainNumber accepted, since it reads text[0] and the character after "e"
// unchecked. Leading zeros are dropped and each fraction digit lowers the exponent: "0.050" gives
// digits "50" and exponent -3.
std::optional<DecimalDigits> SplitDecimal(std::string_view text) {
  DecimalDigits out;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    out.negative = true;
    ++pos;
  }
  bool after_point = false;
  for (; pos < text.size() && text[pos] != 'e' && text[pos] != 'E'; ++pos) {
    if (text[pos] == '.') {
      after_point = true;
      continue;
    }
    if (after_point) --out.exponent;
    if (!out.digits.empty() || text[pos] != '0') out.digits.push_back(text[pos]);
  }
  if (pos == text.size()) return out;
  std::string_view exponent = text.substr(pos + 1);
  const bool negative_exponent = exponent[0] == '-';
  if (exponent[0] == '+' || exponent[0] == '-') exponent.remove_prefix(1);
  long long value = 0;
  auto [end, error] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
  if (error != std::errc() || value > kExponentLimit) {
    // The exponent is unreadable or above the limit. With no digits or a negative exponent the
    // amount can only be 0; otherwise it would overflow.
    if (out.digits.empty() || negative_exponent) return DecimalDigits{};
    return std::nullopt;
  }
  out.exponent += negative_exponent ? -value : value;
  return out;
}

// An amount of at most fourteen whole digits and four places, as the
// writers put it down, read in 64 bits, where it cannot overflow: every
// line of a sale file holds one. Nothing for any other text, which the
// general reading takes.
std::optional<basic::Currency> ParseShortAmount(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::int64_t raw = 0;
  int whole_digits = 0;
  int places = -1;  // none until the point
  for (const char c : text) {
    if (c == '.' && places < 0) {
      places = 0;
      continue;
    }
    // A fifth place, a second point or any other character leaves the text to the general reading.
    if (!IsDigit(c) || places == 4) return std::nullopt;
    raw = raw * 10 + (c - '0');
    if (places >= 0) {
      ++places;
    } else if (++whole_digits > 14) {
      return std::nullopt;
    }
  }
  if (whole_digits == 0 && places <= 0) return std::nullopt;
  // "12.5" gives raw 125 with one place; three more factors of ten make 125000.
  for (int n = places < 0 ? 0 : places; n < 4; ++n) raw *= 10;
  return basic::Currency::FromRaw(negative ? -raw : raw);
}

}  // namespace

std::optional<basic::Currency> ParseAmount(std::string_view text) {
  if (std::optional<basic::Currency> amount = ParseShortAmount(text)) return amount;
  if (!IsPlainNumber(text)) return std::nullopt;
  std::optional<DecimalDigits> decimal = SplitDecimal(text);
  if (!decimal) return std::nullopt;
  std::string& digits = decimal->digits;
  if (digits.empty()) return basic::Currency();
  // Beyond 36 digits only whether something non-zero follows can matter.
  if (digits.size() > 36) {
    // A non-zero tail beyond 36 digits becomes a single '1' one place below the kept digits, so a
    // cut that leaves exactly a half still rounds up, not to even.
    const bool rest = digits.find_first_not_of('0', 36) != std::string::npos;
    decimal->exponent += static_cast<long long>(digits.size()) - 36;
    digits.resize(36);
    if (rest) {
      digits.push_back('1');
      --decimal->exponent;
    }
  }
  const long long shift = decimal->exponent + 4;  // Currency keeps four places
  if (shift > 0 && static_cast<long long>(digits.size()) + shift > 20) return std::nullopt;
  basic::Int128 raw = 0;
  for (char digit : digits) raw = raw * 10 + (digit - '0');
  if (shift > 0) {
    raw *= basic::PowerOfTen(static_cast<int>(shift));
  } else if (shift < 0) {
    // "1.23456" gives digits 123456, exponent -5 and shift -1: 123456/10 rounds to 12346, that is
    // 1.2346. "0.00005" gives 5/10, a half that goes to the even 0.
    raw = -shift > 38 ? 0 : basic::DivideRounded(raw, basic::PowerOfTen(static_cast<int>(-shift)),
                                                 basic::HalfRule::kToEven);
  }
  if (decimal->negative) raw = -raw;
  if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min()) {
    return std::nullopt;
  }
  return basic::Currency::FromRaw(static_cast<std::int64_t>(raw));
}


/*
 * Reads a voucher reference by fixed positions: two marker characters, four date digits, then the
 * value in cents. A value is kept only when the date and the cents are both all digits and the
 * cents run to nine digits or fewer.
 */
#include "tender/voucher_reference_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/basic/date_format.h"
#include "platform/basic/format.h"

namespace {

constexpr std::size_t kDateStart = 2;   // after "$%"
constexpr std::size_t kDateLength = 4;  // mmdd
constexpr std::size_t kValueStart = kDateStart + kDateLength;
// Up to R9,999,999.99: a longer value is no voucher the till printed.
constexpr std::size_t kMostValueDigits = 9;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

VoucherReading ReadVoucherReference(std::string_view reference, bool same_day_only, basic::Date today) {
  VoucherReading reading;
  // A reference of six characters or fewer has no value digits, so it gives the default reading:
  // not valid and no value.
  if (reference.find("$%") == std::string_view::npos || reference.size() <= kValueStart) return reading;
  const std::string_view date = reference.substr(kDateStart, kDateLength);
  const std::string_view cents = reference.substr(kValueStart);
  if (!AllDigits(date) || !AllDigits(cents) || cents.size() > kMostValueDigits) return reading;
  // The value below is set even when the date check fails.
  reading.valid = !same_day_only || date == basic::FormatDate(today, "mmdd");
  // Example: "$%0305500" gives cents "500", and 500 × (kScale / 100) is five currency units, shown
  // as " 5.00".
  reading.value = basic::Currency::FromRaw(std::stoll(std::string(cents)) * (basic::Currency::kScale / 100));
  reading.shown = " " + basic::Format(*reading.value, "###0.00");
  return reading;
}

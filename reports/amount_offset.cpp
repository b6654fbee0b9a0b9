/*
 * Sorts an amount into one of thirteen magnitude bands, then reads that band's twip offset from
 * the column chosen for the printer layout.
 */
#include "reports/amount_offset.h"

#include <array>
#include <cstddef>

namespace {

using basic::Currency;

constexpr std::size_t kBands = 13;
using OffsetColumn = std::array<int, kBands>;

// Bands from the most negative up: <= -10000, <= -1000, <= -100, <= -10,
// <= -1, < 0, < 1, < 10, < 100, < 1000, < 10000, < 100000, the rest.
constexpr OffsetColumn kStandard = {30, 130, 240, 320, 270, 280, 560, 475, 375, 290, 190, 90, 0};
constexpr OffsetColumn kNarrow = {30, 130, 200, 260, 340, 410, 475, 400, 320, 250, 170, 80, 0};
constexpr OffsetColumn kGeneric = {-150, 130, 200, 260, 270, 280, 650, 475, 375, 200, 100, -90, -200};

constexpr std::array<std::int64_t, 5> kNegativeLimits = {-10000, -1000, -100, -10, -1};
constexpr std::array<std::int64_t, 6> kPositiveLimits = {1, 10, 100, 1000, 10000, 100000};

// Take -50: it is not <= -10000, -1000 or -100 but is <= -10, so it lands in band 3. Take 250:
// positive amounts start at band 6 and move up one for each limit reached (1, 10, 100), so it
// lands in band 9, which is 290 twips in kStandard.
std::size_t BandOf(Currency amount) {
  if (amount < Currency()) {
    for (std::size_t band = 0; band < kNegativeLimits.size(); ++band) {
      if (amount <= Currency::FromInt(kNegativeLimits[band])) return band;
    }
    return kNegativeLimits.size();  // -1 < amount < 0
  }
  std::size_t band = kNegativeLimits.size() + 1;  // 0 <= amount < 1
  for (std::int64_t limit : kPositiveLimits) {
    if (amount >= Currency::FromInt(limit)) ++band;
  }
  return band;
}

// A mode value outside the three named ones also gets the standard column.
const OffsetColumn& ColumnOf(PrinterMode mode) {
  switch (mode) {
    case PrinterMode::generic_text:
      return kGeneric;
    case PrinterMode::narrow_58mm:
      return kNarrow;
    case PrinterMode::standard_80mm:
      break;
  }
  return kStandard;
}

}  // namespace

int GetAmountOffset(Currency amount, PrinterMode mode) { return ColumnOf(mode)[BandOf(amount)]; }

/*
 * Maps an amount to its start X by table lookup: AmountX walks the positive table for values from
 * 0 up, else the negative table, and falls back to the below-one band; PlaceIn then picks the
 * column for the printer mode. The receipt and the reprint share this logic and differ only in
 * their tables.
 */
#include "printing/amount_positions.h"

#include <array>

namespace {

// One band of amounts, from `bound` up (negative bands: from `bound` down),
// with its place in each layout.
struct Band {
  double bound;
  int standard_80mm;
  int narrow_58mm;
  int generic_text;
};

int PlaceIn(const Band& band, PrinterMode mode) {
  switch (mode) {
    case PrinterMode::standard_80mm: return band.standard_80mm;
    case PrinterMode::narrow_58mm: return band.narrow_58mm;
    case PrinterMode::generic_text: return band.generic_text;
  }
  // Reached only for a value outside the enum's three cases, which then gets the 80 mm place.
  return band.standard_80mm;
}

// Non-negative bands, largest first: the first whose bound the value reaches.
constexpr std::array<Band, 6> kReceiptPositive = {{{100000, 3200, 2060, 4600},
                                                   {10000, 3300, 2150, 4700},
                                                   {1000, 3400, 2220, 4800},
                                                   {100, 3500, 2300, 5000},
                                                   {10, 3600, 2370, 5100},
                                                   {0, 3700, 2450, 5200}}};
// Negative bands, largest first: the first whose bound the value is at or below.
constexpr std::array<Band, 6> kReceiptNegative = {{{-100000, 3150, 2000, 4400},
                                                   {-10000, 3250, 2080, 4600},
                                                   {-1000, 3350, 2170, 4700},
                                                   {-100, 3450, 2250, 4800},
                                                   {-10, 3550, 2330, 5000},
                                                   {-1, 3650, 2400, 5100}}};
// The bound of this band is never compared: AmountX takes it only after both tables found no band.
constexpr Band kReceiptBelowOne = {0, 3750, 2460, 5200};  // -1 < v < 0

// Unlike the receipt table, amounts from 0 up to 1 get their own band: ReprintAmountX(0.5,
// narrow_58mm) gives 2500, ReprintAmountX(5, narrow_58mm) gives 2400.
constexpr std::array<Band, 7> kReprintPositive = {{{100000, 3200, 1900, 4700},
                                                   {10000, 3300, 2000, 4800},
                                                   {1000, 3400, 2100, 4900},
                                                   {100, 3500, 2200, 5000},
                                                   {10, 3600, 2300, 5100},
                                                   {1, 3700, 2400, 5200},
                                                   {0, 3700, 2500, 5200}}};
constexpr std::array<Band, 6> kReprintNegative = {{{-100000, 3100, 1850, 4600},
                                                   {-10000, 3200, 1950, 4700},
                                                   {-1000, 3300, 2050, 4800},
                                                   {-100, 3400, 2150, 4900},
                                                   {-10, 3500, 2250, 5000},
                                                   {-1, 3600, 2350, 5100}}};
constexpr Band kReprintBelowOne = {0, 3700, 2450, 5200};

template <std::size_t P, std::size_t N>
int AmountX(double value, PrinterMode mode, const std::array<Band, P>& positive,
            const std::array<Band, N>& negative, const Band& below_one) {
  const double v = value;
  // The last positive band has bound 0, so every non-negative value returns inside this loop:
  // ReceiptAmountX(250, standard_80mm) stops at bound 100 and gives 3500.
  if (v >= 0) {
    for (const Band& band : positive) {
      if (v >= band.bound) return PlaceIn(band, mode);
    }
  }
  // Only negative values, or NaN, reach this loop: -5 first meets bound -1 (3650 on 80 mm
  // receipts); -0.5 meets none and falls to below_one.
  for (const Band& band : negative) {
    if (v <= band.bound) return PlaceIn(band, mode);
  }
  return PlaceIn(below_one, mode);
}

}  // namespace

int ReceiptAmountX(double value, PrinterMode mode) {
  return AmountX(value, mode, kReceiptPositive, kReceiptNegative, kReceiptBelowOne);
}

int ReprintAmountX(double value, PrinterMode mode) {
  return AmountX(value, mode, kReprintPositive, kReprintNegative, kReprintBelowOne);
}

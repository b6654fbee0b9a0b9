/*
 * Checks the x position that ReceiptAmountX and ReprintAmountX give an amount in each printer
 * mode. Each value is paired with one expected position per mode. The values sit at band edges, so
 * a pair such as 9.99 and 10 shows where the position steps, and negative values have bands of
 * their own.
 */
#include "printing/amount_positions.h"

#include <gtest/gtest.h>

namespace {

// One value with the position expected for each of the three PrinterMode layouts.
struct Place {
  double value;
  int standard_80mm, narrow_58mm, generic_text;
};

// Takes the function as a pointer so both tables share one check. The value is streamed into each
// failure message to name the row that failed.
void ExpectPlaces(int (*amount_x)(double, PrinterMode), const Place& place) {
  EXPECT_EQ(amount_x(place.value, PrinterMode::standard_80mm), place.standard_80mm) << place.value;
  EXPECT_EQ(amount_x(place.value, PrinterMode::narrow_58mm), place.narrow_58mm) << place.value;
  EXPECT_EQ(amount_x(place.value, PrinterMode::generic_text), place.generic_text) << place.value;
}

// Every band at both of its edges, with the uneven steps of each layout.
TEST(AmountPositionsTest, ReceiptBandsByLayout) {
  // In 80mm mode each tenfold step moves the amount 100 left (3700 at 9.99, 3600 at 10). The 58mm
  // and generic steps are uneven, and a negative starts 50 further right in 80mm (-0.5 at 3750).
  const Place places[] = {
      {0, 3700, 2450, 5200},          {9.99, 3700, 2450, 5200},       {10, 3600, 2370, 5100},
      {99.99, 3600, 2370, 5100},      {100, 3500, 2300, 5000},        {999.99, 3500, 2300, 5000},
      {1000, 3400, 2220, 4800},       {10000, 3300, 2150, 4700},      {99999.99, 3300, 2150, 4700},
      {100000, 3200, 2060, 4600},     {-0.5, 3750, 2460, 5200},       {-0.99, 3750, 2460, 5200},
      {-1, 3650, 2400, 5100},         {-9.99, 3650, 2400, 5100},      {-10, 3550, 2330, 5000},
      {-100, 3450, 2250, 4800},       {-1000, 3350, 2170, 4700},      {-10000, 3250, 2080, 4600},
      {-99999.99, 3250, 2080, 4600},  {-100000, 3150, 2000, 4400},    {-250000, 3150, 2000, 4400},
  };
  for (const Place& place : places) ExpectPlaces(ReceiptAmountX, place);
}

TEST(AmountPositionsTest, ReprintBandsByLayout) {
  // Reprint bands differ: in 58mm, 0.5 and 1 land 100 apart (2500 and 2400). In 80mm, -0.5 stays
  // at 3700 and only -1 moves to 3600.
  const Place places[] = {
      {0, 3700, 2500, 5200},        {0.5, 3700, 2500, 5200},       {1, 3700, 2400, 5200},
      {9.99, 3700, 2400, 5200},     {10, 3600, 2300, 5100},        {100, 3500, 2200, 5000},
      {5000.5, 3400, 2100, 4900},   {10000, 3300, 2000, 4800},     {100000, 3200, 1900, 4700},
      {-0.5, 3700, 2450, 5200},     {-0.99, 3700, 2450, 5200},     {-1, 3600, 2350, 5100},
      {-10, 3500, 2250, 5000},      {-100, 3400, 2150, 4900},      {-1000, 3300, 2050, 4800},
      {-10000, 3200, 1950, 4700},   {-100000, 3100, 1850, 4600},
  };
  for (const Place& place : places) ExpectPlaces(ReprintAmountX, place);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "platform/basic/currency.h"
#include "reports/amount_offset.h"

namespace {

using basic::Currency;

struct OffsetCase {
  std::int64_t raw;  // 1/10000 of a rand
  int standard;
  int narrow;
  int generic;
};

// Both edges of every band, in each layout. Negative bands are closed towards
// zero (-1.0000 belongs with -9.9999), positive bands open (1.0000 starts the
// next band), and the exact four decimals count.
constexpr OffsetCase kCases[] = {
    {-1'000'000'000, 30, 30, -150},  // -100000
    {-100'000'000, 30, 30, -150},    // -10000.00
    {-99'999'999, 130, 130, 130},    // -9999.9999
    {-10'000'000, 130, 130, 130},    // -1000.00
    {-9'999'999, 240, 200, 200},
    {-1'000'000, 240, 200, 200},     // -100.00
    {-999'999, 320, 260, 260},
    {-100'000, 320, 260, 260},       // -10.00: wider than the next band on 80 mm
    {-99'999, 270, 340, 270},
    {-10'001, 270, 340, 270},        // -1.0001
    {-10'000, 270, 340, 270},        // -1.00
    {-9'999, 280, 410, 280},         // -0.9999
    {-100, 280, 410, 280},           // -0.01
    {0, 560, 475, 650},
    {9'999, 560, 475, 650},          // 0.9999
    {10'000, 475, 400, 475},         // 1.00
    {50'000, 475, 400, 475},         // 5.00
    {99'999, 475, 400, 475},
    {100'000, 375, 320, 375},        // 10.00
    {500'000, 375, 320, 375},        // 50.00
    {1'000'000, 290, 250, 200},      // 100.00
    {5'000'000, 290, 250, 200},      // 500.00
    {9'999'999, 290, 250, 200},
    {10'000'000, 190, 170, 100},     // 1000.00
    {50'000'000, 190, 170, 100},     // 5000.00
    {100'000'000, 90, 80, -90},      // 10000.00
    {999'999'999, 90, 80, -90},
    {1'000'000'000, 0, 0, -200},     // 100000.00
    {922'337'203'685'477'580, 0, 0, -200},
};

TEST(GetAmountOffset, EveryBandEdgeInEachLayout) {
  for (const OffsetCase& c : kCases) {
    const Currency amount = Currency::FromRaw(c.raw);
    SCOPED_TRACE(::testing::Message() << "amount " << amount);
    EXPECT_EQ(GetAmountOffset(amount, PrinterMode::standard_80mm), c.standard);
    EXPECT_EQ(GetAmountOffset(amount, PrinterMode::narrow_58mm), c.narrow);
    EXPECT_EQ(GetAmountOffset(amount, PrinterMode::generic_text), c.generic);
  }
}

}  // namespace

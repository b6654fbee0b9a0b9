// The unit breakdown of the stock reports: whole unit levels, largest
// first, the rest below the smallest level not counted.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "backoffice/stock_page.h"

namespace {

using Units = std::array<std::int16_t, 5>;
using Counts = std::array<std::int64_t, 5>;

TEST(UnitBreakdownTest, CountsWholeLevelsLargestFirst) {
  struct Case {
    float soh;
    Units units;
    Counts counts;
  };
  const Case cases[] = {
      {50, {1, 6, 24, 0, 0}, {2, 0, 2, 0, 0}},
      {-50, {1, 6, 24, 0, 0}, {2, 0, 2, 0, 0}},  // counts of the magnitude; the report signs them
      {2.5f, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}},
      {5, {2, 0, 0, 0, 0}, {2, 0, 0, 0, 0}},     // a rest below the smallest level is dropped
      {23, {0, 6, 24, 0, 0}, {0, 3, 0, 0, 0}},
      {0, {1, 6, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {100, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {100, {-1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  // a level of 0 or less is not used
      {1e9f, {1, 0, 0, 0, 0}, {1000000000, 0, 0, 0, 0}},  // wider than 16 bits
  };
  for (const Case& c : cases) EXPECT_EQ(UnitBreakdown(c.soh, c.units), c.counts) << c.soh;
}

}  // namespace

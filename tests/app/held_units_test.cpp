// The units a sale holds of each product, kept beside a plain map through
// many codes, growth and updates.
#include "sale/held_units.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "platform/basic/errors.h"

namespace {

TEST(HeldUnits, KeepsEachCodesUnitsThroughGrowth) {
  HeldUnits held;
  std::map<std::string, double> expected;
  EXPECT_EQ(held.Of("101"), 0);
  std::mt19937 random(5);
  for (int n = 0; n < 40000; ++n) {
    // Codes of every length a line carries, long ones kept out of place.
    const std::string code = n % 7 == 0 ? "code-" + std::to_string(random() % 3000) + std::string(20, 'x')
                                        : std::to_string(random() % 6000);
    const double units = static_cast<double>(static_cast<int>(random() % 5) - 2);
    held[code] += units;
    expected[code] += units;
  }
  EXPECT_EQ(held.size(), expected.size());
  for (const auto& [code, units] : expected) ASSERT_EQ(held.Of(code), units) << code;
  EXPECT_EQ(held.Of("no such code"), 0);
  EXPECT_EQ(held.size(), expected.size()) << "asking adds nothing";
}

TEST(HeldUnits, EqualWhateverTheOrderTheCodesCameIn) {
  HeldUnits forwards;
  HeldUnits backwards;
  for (int n = 0; n < 100; ++n) forwards[std::to_string(n)] = n;
  for (int n = 99; n >= 0; --n) backwards[std::to_string(n)] = n;
  EXPECT_TRUE(forwards == backwards);
  backwards["50"] = 0;
  EXPECT_FALSE(forwards == backwards);
  backwards["50"] = 50;
  backwards["100"] = 0;  // a code named with no units is still a code named
  EXPECT_FALSE(forwards == backwards);
  EXPECT_TRUE(HeldUnits() == HeldUnits());
}

// The same number of codes with the same units is not the same sale when
// the codes differ.
TEST(HeldUnits, EqualOnlyWithTheSameCodes) {
  HeldUnits burger;
  HeldUnits chips;
  burger["101"] = 0;
  chips["102"] = 0;
  EXPECT_FALSE(burger == chips);
  EXPECT_FALSE(chips == burger);
  burger["102"] = 0;
  chips["101"] = 0;
  EXPECT_TRUE(burger == chips);
}

// Units are whole, halves to the even number, and stop where 16 bits do.
TEST(HeldUnits, UnitsAfterAnItemLine) {
  EXPECT_EQ(UnitsAfter(0, 2.5f), 2);
  EXPECT_EQ(UnitsAfter(1, 2.5f), 4);
  EXPECT_EQ(UnitsAfter(29998, 2769.f), 32767);
  EXPECT_EQ(UnitsAfter(-29998, -2770.f), -32768);
  EXPECT_THROW(UnitsAfter(29997, 9999.f), basic::OverflowError);
  EXPECT_THROW(UnitsAfter(-29997, -9999.f), basic::OverflowError);
}

}  // namespace

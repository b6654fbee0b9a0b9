/*
 * Checks how text is read as a product number. ProductNumberOf accepts only a whole number from 1
 * to 99999999999999, with blanks around it, leading zeros and a zero fraction allowed.
 * ProductNumberOrNoneOf also accepts 0 for a box that may name no product.
 */
#include "common/product_number.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductNumber, AWholeNumberFromOneToFourteenDigits) {
  // Boundaries: 99999999999999 is the largest number taken and 100000000000000 fails. 106.0 passes
  // because its fraction is zero, while 106.7 and 1.5 fail. Exponent forms fail whether huge or
  // tiny.
  const struct {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"1", 1},
      {"101", 101},
      {" 0012 ", 12},
      {"99999999999999", 99999999999999.0},
      {"6001234567890", 6001234567890.0},
      {"106.0", 106},
      {"0", std::nullopt},
      {"-3", std::nullopt},
      {"1.5", std::nullopt},
      {"106.7", std::nullopt},
      {"100000000000000", std::nullopt},
      {"123456789012345", std::nullopt},
      {"1e308", std::nullopt},
      {"1e-300", std::nullopt},
      {"12A", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ProductNumberOf(c.text), c.number) << c.text;
}

// A linked PLU may also be none: empty, or a text that reads as 0.
TEST(ProductNumber, OrNoneWhereABoxMayNameNoProduct) {
  const struct {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"", 0},       {"  ", 0},   {"0", 0},     {"0.00", 0},           {"-0", 0},
      {"101", 101},  {"-3", std::nullopt},      {"1.5", std::nullopt}, {"1e308", std::nullopt},
      {"1e-300", std::nullopt},   {"12A", std::nullopt},               {"100000000000000", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ProductNumberOrNoneOf(c.text), c.number) << c.text;
  // IsProductNumberOrNone judges a number already read: 0 counts as none, and a negative number
  // does not.
  EXPECT_TRUE(IsProductNumberOrNone(0));
  EXPECT_FALSE(IsProductNumberOrNone(-1));
}

}  // namespace

// The discount arithmetic: percentage and rand discounts on a line with and
// without VAT and on the SUBTOTAL row, rounded as the grid shows them, and
// the refusals of the value given.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sale/discount_figures.h"

namespace {

// Builds a Currency from its raw count of ten-thousandths, so 125000 is 12.50 and 10000 is 1.00.
basic::Currency Money(std::int64_t ten_thousandths) { return basic::Currency::FromRaw(ten_thousandths); }

// The VAT rate in the same raw units, where 1000000 is 100 %, passed as the rate in every basis
// below.
constexpr std::int64_t kVat14 = 140000;  // 14 %

// One row of the table: the discount asked for, the row it is taken from, and the figures it must
// give, all in ten-thousandths.
struct FiguresCase {
  const char* what;
  bool rands;                   // else a percentage
  std::int64_t value;           // percentage or rands, in ten-thousandths
  std::int64_t row_amount;
  DiscountedRow row;
  // The VAT the sale already holds; only the subtotal cases take their VAT cut from it.
  std::int64_t sale_vat;
  std::int64_t amount;          // wanted
  std::int64_t percentage;
  std::int64_t vat_cut;
  // "-3" for a VAT line and for every subtotal, even one with no VAT, and "-4" for a line without
  // VAT.
  const char* code;
};

// Worked through: 25 % of .10 is .025, giving .03; 2.00 off 12.50 is 16 %, with .2456 of VAT
// inside, giving .25; 3.00 off a 20.00 subtotal is 15 %, and 15 % of the sale's 1.5351 VAT is
// .230265, kept to four places as .2303.
TEST(DiscountFigures, PercentagesAndRandsOnLinesAndTheSubtotal) {
  const FiguresCase cases[] = {
      // 5 % of 12.50 is .625: halves go away from 0. The VAT inside .63 at 14 %.
      {"5% VAT line", false, 50000, 125000, DiscountedRow::kVatLine, 15351, 6300, 50000, 800, "-3"},
      {"10% non-VAT line", false, 100000, 75000, DiscountedRow::kNonVatLine, 15351, 7500, 100000, 0, "-4"},
      {"25% of .10", false, 250000, 1000, DiscountedRow::kNonVatLine, 0, 300, 250000, 0, "-4"},
      {"100% of a line", false, 1000000, 125000, DiscountedRow::kNonVatLine, 0, 125000, 1000000, 0, "-4"},
      // On the subtotal the sale's VAT goes down by the same share, to four places.
      {"5% subtotal", false, 50000, 200000, DiscountedRow::kSubtotal, 15351, 10000, 50000, 768, "-3"},
      {"5% subtotal of goods without VAT", false, 50000, 75000, DiscountedRow::kSubtotal, 0, 3800, 50000, 0, "-3"},
      {"2.00 off a VAT line", true, 20000, 125000, DiscountedRow::kVatLine, 15351, 20000, 160000, 2500, "-3"},
      {"1.00 off 3.00", true, 10000, 30000, DiscountedRow::kNonVatLine, 0, 10000, 333300, 0, "-4"},
      {"3.00 off the subtotal", true, 30000, 200000, DiscountedRow::kSubtotal, 15351, 30000, 150000, 2303, "-3"},
  };
  for (const FiguresCase& c : cases) {
    // The basis carries the row's amount, its kind, the sale's VAT and the 14 % rate; the same
    // basis serves both kinds of discount.
    const DiscountBasis basis{Money(c.row_amount), c.row, Money(c.sale_vat), Money(kVat14)};
    const DiscountFigures figures = c.rands ? RandDiscount(Money(c.value), basis) : PercentageDiscount(Money(c.value), basis);
    EXPECT_EQ(figures.amount, Money(c.amount)) << c.what;
    EXPECT_EQ(figures.percentage, Money(c.percentage)) << c.what;
    EXPECT_EQ(figures.vat_cut, Money(c.vat_cut)) << c.what;
    EXPECT_EQ(figures.code, c.code) << c.what;
  }
}

// PercentageRefusal gives no message for an accepted value, so 100 and 0.01 both pass, while zero
// and below get one message and anything over 100 another.
TEST(DiscountFigures, RefusesPercentagesOutsideOneToHundred) {
  const struct {
    double percentage;
    std::optional<std::string_view> refusal;
  } cases[] = {
      {100, std::nullopt},
      {0.01, std::nullopt},
      {100.5, "Discount value cannot exceed 100%..."},
      {0, "Discount value must be more than 0%..."},
      {-5, "Discount value must be more than 0%..."},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentageRefusal(c.percentage), c.refusal) << c.percentage;
}

// RandRefusal rounds the typed rands to cents before comparing: 12.504 becomes 12.50 and passes,
// 12.505 becomes 12.51 and exceeds the line, and .004 becomes 0. With no line amount, every value
// is refused as exceeding the line.
TEST(DiscountFigures, RefusesRandsOfNothingOrMoreThanTheLine) {
  const std::optional<basic::Currency> line = Money(125000);
  const struct {
    const char* typed;
    std::optional<basic::Currency> line_amount;
    std::optional<std::string_view> refusal;
  } cases[] = {
      {"2", line, std::nullopt},
      {"12.50", line, std::nullopt},
      {"12.504", line, std::nullopt},  // 12.50 in cents
      {"12.505", line, "Discount value cannot exceed the amount of the line..."},
      {"20", line, "Discount value cannot exceed the amount of the line..."},
      {"2", std::nullopt, "Discount value cannot exceed the amount of the line..."},
      {"1e300", line, "Discount value cannot exceed the amount of the line..."},
      {"0", line, "Discount value must be more than 0..."},
      {".004", line, "Discount value must be more than 0..."},
      {"-1", line, "Discount value must be more than 0..."},
  };
  for (const auto& c : cases) EXPECT_EQ(RandRefusal(c.typed, c.line_amount), c.refusal) << c.typed;
  // Halves round up, so 2.345 becomes 2.35.
  EXPECT_EQ(TypedRands("2.345"), Money(23500));
  // A value too large to hold gives no amount, yet RandRefusal still reports it as exceeding the
  // line.
  EXPECT_EQ(TypedRands("1e300"), std::nullopt);
}

}  // namespace

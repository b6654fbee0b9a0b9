/*
 * Derives a discount's rand amount, percentage, VAT cut and line code, and checks the values
 * offered for it. Both discount functions fill in the figure they are not given, rounded to cents,
 * and then CutVat adds the VAT share and the code; the refusal checks are separate calls made
 * before them.
 */
#include "sale/discount_figures.h"

#include "platform/basic/errors.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

namespace {

const basic::Currency kHundred = basic::Currency::FromInt(100);

// A subtotal discount takes its share of the sale's VAT; a line on VAT goods
// the VAT inside the discount; other goods none.
void CutVat(DiscountFigures& figures, const DiscountBasis& basis) {
  switch (basis.row) {
    case DiscountedRow::kSubtotal:
      figures.vat_cut = basis.sale_vat * figures.percentage / kHundred;
      figures.code = "-3";
      return;
    case DiscountedRow::kVatLine: {
      const basic::Currency factor = basis.vat_rate / kHundred + basic::Currency::FromInt(1);
      // The VAT inside a VAT-inclusive amount: at a 15% rate the factor is 1.15, so 4.55 off gives
      // 4.55 - 3.9565 = 0.5935, which rounds to 0.59.
      figures.vat_cut = basic::RoundHalfAway(figures.amount - figures.amount / factor, 2);
      figures.code = "-3";
      return;
    }
    case DiscountedRow::kNonVatLine:
      figures.code = "-4";
      return;
  }
}

}  // namespace

DiscountFigures PercentageDiscount(basic::Currency percentage, const DiscountBasis& basis) {
  DiscountFigures figures;
  figures.percentage = percentage;
  // Rounded to cents: 10% of a 45.50 row gives 4.55.
  figures.amount = basic::RoundHalfAway(percentage * basis.row_amount / kHundred, 2);
  CutVat(figures, basis);
  return figures;
}

DiscountFigures RandDiscount(basic::Currency rands, const DiscountBasis& basis) {
  DiscountFigures figures;
  figures.amount = rands;
  // Rounded to two places: 5 rands off a 40.00 row gives 12.50%.
  figures.percentage = basic::RoundHalfAway(rands / basis.row_amount * kHundred, 2);
  CutVat(figures, basis);
  return figures;
}

std::optional<std::string_view> PercentageRefusal(double percentage) {
  // Exactly 100 passes, and exactly 0 is refused.
  if (percentage > 100) return "Discount value cannot exceed 100%...";
  if (percentage <= 0) return "Discount value must be more than 0%...";
  return std::nullopt;
}

std::optional<basic::Currency> TypedRands(std::string_view typed) {
  try {
    return basic::RoundHalfAway(basic::CCur(basic::Val(typed)), 2);
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
}

std::optional<std::string_view> RandRefusal(std::string_view typed, std::optional<basic::Currency> line_amount) {
  return RandRefusal(TypedRands(typed), line_amount);
}

std::optional<std::string_view> RandRefusal(std::optional<basic::Currency> rands,
                                            std::optional<basic::Currency> line_amount) {
  // This is checked first, so a value of 0 or below gets this message even when the line has no
  // amount.
  if (rands && *rands <= basic::Currency{}) return "Discount value must be more than 0...";
  // A typed value too large to hold arrives here as nothing and is refused as exceeding the line.
  if (!rands || !line_amount || *rands > *line_amount) return "Discount value cannot exceed the amount of the line...";
  return std::nullopt;
}

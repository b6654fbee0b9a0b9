// A discount given on the current row of the sale grid (a line or the
// SUBTOTAL row): the amount due and the VAT in the sale go down, a discount
// row is shown and its discount and VAT lines go to SALE.NEW, on the disk
// before the sale's figures change.
#include <vector>

#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/product_lookup.h"
#include "sale/shown_amount.h"

namespace {

constexpr int kCodeCol = 0;
constexpr int kDescriptionCol = 1;
constexpr int kPriceCol = 3;
const basic::Currency kHundred = basic::Currency::FromInt(100);

struct Discount {
  basic::Currency amount;      // d
  basic::Currency percentage;  // p
  basic::Currency vat_cut;     // c
  std::string code;            // "-3" on VAT goods or a subtotal, "-4" otherwise
};

}  // namespace

void Form1::AddDiscountLine(DiscountKind kind, bool on_subtotal, basic::Currency value) {
  SaleState& s = state();
  const std::optional<basic::Currency> cell = ShownAmount(grid.Text());
  if (!cell || *cell == basic::Currency{}) {
    MsgBox("This line has no amount to discount...");
    return;
  }
  Discount discount;
  if (kind == DiscountKind::kPercentage) {
    discount.percentage = value;
    discount.amount = basic::RoundHalfAway(value * *cell / kHundred, 2);
  } else {
    discount.amount = basic::RoundHalfAway(basic::CCur(basic::Val(Text5.Text())), 2);
    discount.percentage = basic::RoundHalfAway(discount.amount / value * kHundred, 2);
  }
  if (on_subtotal) {
    discount.vat_cut = s.sale_vat * discount.percentage / kHundred;
    discount.code = "-3";
  } else if (DiscountedLineCarriesVat()) {
    const basic::Currency factor = s.vat_rate / kHundred + basic::Currency::FromInt(1);
    discount.vat_cut = basic::RoundHalfAway(discount.amount - discount.amount / factor, 2);
    discount.code = "-3";
  } else {
    discount.code = "-4";
  }
  const std::string shown_value = kind == DiscountKind::kPercentage
                                      ? basic::CStr(discount.percentage) + "%"
                                      : basic::Format(discount.amount, "###0.00");
  const basic::Currency vat_after = s.sale_vat - discount.vat_cut;
  const std::vector<SaleRecord> lines = {
      {discount.code, "Discount " + shown_value, 0, -discount.amount, 0, 0, 0},
      {"0", "VAT", 0, vat_after, 0, 0, 0}};
  if (!AppendSaleRecords(SaleNewPath(till().data), lines)) {
    MsgBox("The sale file SALE.NEW could not be written....No discount given");
    return;
  }
  s.balance_due -= discount.amount;
  s.sale_vat = vat_after;
  WriteDiscountRow(kind == DiscountKind::kPercentage ? "Discount " + shown_value
                                                     : "Discount   " + shown_value,
                   discount.amount);
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  info.SetText("SUBTOTAL" + std::string(41, ' ') + basic::Format(s.balance_due, "###.00"));
}

// The product of the discounted line, as its CODE cell names it.
bool Form1::DiscountedLineCarriesVat() {
  const std::string& code = grid.TextMatrix(grid.Row(), kCodeCol);
  if (!basic::IsNumeric(code)) return false;
  const std::optional<SaleProduct> product = FindProductByNumber(till().veldo(), basic::Val(code));
  return product && product->VAT;
}

void Form1::WriteDiscountRow(const std::string& description, basic::Currency amount) {
  SaleState& s = state();
  EnsureGridRow(s.grid_row);
  grid.SetTextMatrix(s.grid_row, kCodeCol, "");
  grid.SetTextMatrix(s.grid_row, kDescriptionCol, description);
  grid.SetTextMatrix(s.grid_row, 2, "");
  grid.SetTextMatrix(s.grid_row, kPriceCol, basic::Format(-amount, "###0.00"));
  ++s.grid_row;
}

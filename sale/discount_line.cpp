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
#include "sale/discount_figures.h"
#include "sale/product_lookup.h"
#include "sale/sale_so_far.h"
#include "sale/shown_amount.h"

namespace {

constexpr int kCodeCol = 0;
constexpr int kDescriptionCol = 1;
constexpr int kPriceCol = 3;

}  // namespace

void Form1::AddDiscountLine(DiscountKind kind, bool on_subtotal, basic::Currency value) {
  SaleState& s = state();
  const std::optional<basic::Currency> cell = ShownAmount(grid.Text());
  // The caller has checked the rands typed.
  const std::optional<basic::Currency> given = kind == DiscountKind::kPercentage ? value : TypedRands(Text5.Text());
  const DiscountedRow row = cell && *cell > basic::Currency{} ? DiscountedRowKind(on_subtotal) : DiscountedRow::kNonVatLine;
  const DiscountDecision discount = DecideDiscount(kind, given, cell, row, s.sale_vat, s.vat_rate, s.balance_due);
  if (discount.refusal) {
    MsgBox(*discount.refusal);
    return;
  }
  if (!AppendSaleRecords(SaleNewPath(till().data), discount.lines)) {
    MsgBox("The sale file SALE.NEW could not be written....No discount given");
    return;
  }
  s.balance_due -= discount.figures.amount;
  s.sale_vat = discount.lines.back().amount;
  WriteDiscountRow(kind == DiscountKind::kPercentage ? "Discount " + discount.shown_value
                                                     : "Discount   " + discount.shown_value,
                   discount.figures.amount);
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  info.SetText("SUBTOTAL" + std::string(41, ' ') + basic::Format(s.balance_due, "###.00"));
}

DiscountedRow Form1::DiscountedRowKind(bool on_subtotal) {
  if (on_subtotal) return DiscountedRow::kSubtotal;
  return DiscountedLineCarriesVat() ? DiscountedRow::kVatLine : DiscountedRow::kNonVatLine;
}

// The product of the discounted line, as its CODE cell names it; the "@"
// row under a quantity line is that line's.
bool Form1::DiscountedLineCarriesVat() {
  int row = grid.Row();
  if (row > 1 && grid.TextMatrix(row, kCodeCol).empty() && grid.TextMatrix(row, kDescriptionCol).starts_with("@")) --row;
  const std::string& code = grid.TextMatrix(row, kCodeCol);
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

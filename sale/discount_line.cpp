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
#include "platform/db/db_error.h"
#include "sale/discount_figures.h"
#include "sale/product_lookup.h"
#include "sale/sale_file_not_written.h"
#include "sale/sale_so_far.h"
#include "sale/shown_amount.h"

namespace {

constexpr int kCodeCol = 0;
constexpr int kDescriptionCol = 1;
constexpr int kPriceCol = 3;

}  // namespace

void Form1::AddDiscountLine(DiscountKind kind, basic::Currency value) {
  SaleState& s = state();
  if (RefusedWhileItemAwaited()) return;
  std::optional<AmountRow> row;
  try {
    row = DiscountedLineRow();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The discount could not be given: ") + error.what());
    return;
  }
  // The caller has checked the rands typed.
  const std::optional<basic::Currency> given = kind == DiscountKind::kPercentage ? value : TypedRands(Text5.Text());
  // A row no discount is given on (a tender, a brought-forward balance) has
  // nothing to discount; a void, refund or correction is negative.
  std::optional<basic::Currency> amount;
  if (row && (row->discounted || row->amount < basic::Currency{})) amount = row->amount;
  const DiscountDecision discount = DecideDiscount(kind, given, amount, row && row->discounted ? *row->discounted
                                                                                              : DiscountedRow::kNonVatLine,
                                                   s.sale_vat, s.vat_rate, s.balance_due);
  if (discount.refusal) {
    MsgBox(*discount.refusal);
    return;
  }
  if (!AppendToSale(discount.lines, {s.grid_row})) {
    MsgBox(SaleFileNotWritten(till().data, "No discount given"));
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

// The row the clerk has clicked, as the sale's lines tell it: its amount and
// what a discount on it is given on. Rows that show no line of the sale (a
// tender's empty row, a reopened account's saved lines) have none.
std::optional<AmountRow> Form1::DiscountedLineRow() {
  const std::optional<int> row = LineRowShownAt(grid.Row());
  if (!row) return std::nullopt;
  const AmountRow* shown = AmountRowAt(SaleSoFarNow(), *row);
  if (shown == nullptr) return std::nullopt;
  return *shown;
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

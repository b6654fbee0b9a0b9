// Writing a rung-up item: the grid rows, the price and the sale's totals,
// the sale lines and what follows them. The lines of one item go to SALE.NEW
// together, on the disk before anything else happens; when they cannot be
// written the sale is put back as it was and the item is refused.
#include <cmath>

#include "app/form1.h"
#include "common/amount_limit.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "sale/grid_cells.h"
#include "sale/item_figures.h"
#include "sale/item_write_undo.h"
#include "sale/mode_markers.h"
#include "sale/ring_up_call.h"
#include "sale/sale_file_not_written.h"
#include "sale/sale_so_far.h"
#include "tender/taken_back_totals.h"

namespace {

constexpr forms::Color kYellow = 0x00FFFF;
constexpr int kCodeCol = 0;
constexpr int kDescriptionCol = 1;
constexpr int kQtyCol = 2;
constexpr int kPriceCol = 3;


}  // namespace

void Form1::WriteRungUpItem(RingUpCall& call) {
  SaleState& s = state();
  // A barcode's price is for one unit: a fraction keyed before it is dropped
  // with its quantity line, which would otherwise stay on the screen.
  if (s.barcode_priced_item && s.qty_multiplier != 1.0f) UndoQuantityLine();
  ItemWriteUndo undo(*this);
  try {
    WriteItemRows(call);
    RecordItemLines(call);
  } catch (const basic::OverflowError&) {
    undo.Restore();
    // Nothing keyed for the refused item stays armed for the next one.
    if (s.qty_multiplier != 1.0f) UndoQuantityLine();
    if (s.price_override_armed) DisarmPriceOverride();
    RefuseForFault("The amount is too large for a sale line");
    return;
  }
  if (const std::optional<std::string> problem = AppendItemLines(call)) {
    undo.Restore();
    MsgBox(*problem);
    ResetEntry();
    ApplyTimerRule();
    return;
  }
  if (call.ask_reference) Command24_Click();
  ShowItemOnPoleDisplay(call);
  MoveToNextRow();
  OfferFoodPreparation(*call.product);
  EndOneItemPriceShift();
  SelectEntryText();
}

// The item's lines on the disk, or why they are not. A VOID's or REFUND's
// lines go with the booking of its counts, in one commit that records them
// as booked: a kill between the two leaves neither, or lines the next start
// books once.
std::optional<std::string> Form1::AppendItemLines(const RingUpCall& call) {
  if (!call.voided && !call.refunded) {
    if (AppendToSale(call.records, {call.first_row})) return std::nullopt;
    return SaleFileNotWritten(till().data, "Item not rung up", open_sale_.LastWriteError());
  }
  const TakenBackTotals totals{call.voided, call.line_amount, state().tab_open};
  try {
    const std::optional<std::string> problem =
        AppendBookedLines([&totals](db::Database& media) { BookTakenBackTotals(media, totals); }, call.records,
                          {call.first_row}, "The void and refund totals could not be booked: ");
    if (problem) return *problem + "....Item not rung up";
  } catch (const basic::OverflowError&) {
    return std::string("The void and refund totals could not be booked: they are full....Item not rung up");
  }
  return std::nullopt;
}

// The grid and the sale state, up to the void and refund counts of the sale.
void Form1::WriteItemRows(RingUpCall& call) {
  SaleState& s = state();
  const SaleProduct& product = *call.product;
  call.quantity_line = s.qty_multiplier != 1.0f;
  // The price first: the item's mark follows from it.
  call.unit_price = UnitPrice(call);
  if (call.quantity_line) TurnQuantityLineIntoItem(call);
  call.ask_reference = (call.start_reference == "YES" && !s.sale_active && !product.serial_num) || product.serial_num;
  s.sale_active = true;
  StartItemRow(product);
  if (s.barcode_priced_item) s.qty_multiplier = 1.0f;
  WriteItemDescription(call);
  if (s.qty_multiplier == 1.0f) {
    grid.SetTextMatrix(s.grid_row, kQtyCol, s.void_mode || s.refund_mode ? "-1" : "1");
  }
  MarkVoidOrRefund(call);
  PriceItem(call);
  s.price_override_armed = false;
  Command25.SetCaption("PRICE O/R");
  s.barcode_priced_item = false;
  CountVoidOrRefundInSale(call.line_amount);
  info.SetText(product.ProductName);
  s.qty_multiplier = std::fabs(s.qty_multiplier);
}

// The quantity line keyed before the product becomes its item row. A VOID
// or REFUND pressed after the quantity left its marker below the quantity
// line: the marker goes above it, where its line stands in the sale, so the
// item row keeps its quantity's text.
void Form1::TurnQuantityLineIntoItem(const RingUpCall& call) {
  const SaleState& s = state();
  const SaleProduct& product = *call.product;
  const int row = s.grid_row - 1;
  const std::string marker = grid.TextMatrix(row, kDescriptionCol);
  if ((s.void_mode || s.refund_mode) && row > 1 && (marker == kVoidMarker || marker == kRefundMarker) &&
      grid.TextMatrix(row - 1, kDescriptionCol).ends_with("   X")) {
    const std::string quantity_text = grid.TextMatrix(row - 1, kDescriptionCol);
    grid.SetTextMatrix(row - 1, kDescriptionCol, marker);
    grid.SetTextMatrix(row, kDescriptionCol, quantity_text);
  }
  grid.SetTextMatrix(row, kDescriptionCol,
                     grid.TextMatrix(row, kDescriptionCol) + "  " + product.ProductName + ItemSuffix(call));
  grid.SetTextMatrix(row, kCodeCol, product.NumberText());
  const float quantity = s.void_mode || s.refund_mode ? -s.qty_multiplier : s.qty_multiplier;
  grid.SetTextMatrix(row, kQtyCol, QuantityCell(quantity));
}

// The marks are the keys': "[O/R]" on every item PRICE O/R priced, whatever
// the price, else "[P2]" while the price shift is on. The close posts by it.
// A fixed price carries the shift's mark only at price 2 (or a label's own
// price): a shift whose level EAT IN took away marks nothing.
std::string Form1::ItemSuffix(const RingUpCall& call) const {
  const bool at_level2 = !call.product->preset_item || state().barcode_priced_item || call.price_field == "price2";
  return std::string(ItemMark(state().price_override_armed, basic::Val(Command20.Tag()) >= 1 && at_level2));
}

void Form1::StartItemRow(const SaleProduct& product) {
  const SaleState& s = state();
  grid.SetRows(std::max(grid.Rows() + 1, s.grid_row + 1));
  grid.SetRow(s.grid_row);
  grid.SetTextMatrix(s.grid_row, kCodeCol, product.NumberText());
}

// The price of one unit: the override, the barcode's price or the product's
// price of the level in effect; for an open-price product the price typed,
// in whole cents.
basic::Currency Form1::UnitPrice(const RingUpCall& call) {
  SaleState& s = state();
  const SaleProduct& product = *call.product;
  if (product.preset_item) {
    // In whole cents: what is shown is what is multiplied and taxed.
    if (s.price_override_armed) return TypedPrice(s.overide);
    if (s.barcode_priced_item) return call.barcode_price;
    return product.Price(call.price_field);
  }
  if (!HasOpenPrice(s.open_price_entry)) s.open_price_entry = info.Text();
  return TypedPrice(s.open_price_entry);
}

void Form1::WriteItemDescription(const RingUpCall& call) {
  const SaleState& s = state();
  if (s.qty_multiplier == 1.0f) {
    grid.SetTextMatrix(s.grid_row, kDescriptionCol, call.product->ProductName + ItemSuffix(call));
  } else {
    // The follow-on row: the unit price under the item row.
    grid.SetTextMatrix(s.grid_row, kDescriptionCol, "@  " + basic::Format(call.unit_price, "###.00"));
    grid.SetTextMatrix(s.grid_row, kCodeCol, "");
  }
}

void Form1::MarkVoidOrRefund(RingUpCall& call) {
  SaleState& s = state();
  if (!s.void_mode && !s.refund_mode) return;
  s.qty_multiplier = -s.qty_multiplier;
  call.voided = s.void_mode;
  call.refunded = !s.void_mode;
  grid.SetCol(kPriceCol);
  grid.SetCellBackColor(kYellow);
  SaleRecord marker;
  marker.code = "-1";
  marker.description = s.void_mode ? "VOID" : "REFUND";
  marker.clerk_no = s.clerk_number;
  marker.barcode_flag = call.barcode_flag;
  call.records.push_back(marker);
}

// The line amount, the amount due, the item count and the VAT. The amount is
// the one the PRICE cell shows (whole cents, halves away from zero), so the
// screen, the sale lines, the receipt and the totals always agree.
void Form1::PriceItem(RingUpCall& call) {
  SaleState& s = state();
  const SaleProduct& product = *call.product;
  const float quantity = s.qty_multiplier;
  // As the sale's lines tell it: a price a level gives is the product's,
  // unless PRICE O/R gave it (its mark says so).
  const bool priced_from_product = !s.price_override_armed && PricedFromProduct(product, call.unit_price);
  const ItemFigures figures = FiguresOfItem(s.sale_vat, s.sale_item_count, s.vat_rate, product, call.unit_price,
                                            quantity, priced_from_product);
  call.line_amount = figures.amount;
  grid.SetTextMatrix(s.grid_row, kPriceCol, basic::Format(figures.amount, "###.00"));
  s.last_item_amount = figures.amount;
  s.balance_due = basic::Round(s.balance_due + figures.amount, 2);
  if (product.preset_item) s.open_price_entry = "0";
  s.sale_item_count = figures.item_count;
  s.sale_vat = figures.sale_vat;
}

void Form1::CountVoidOrRefundInSale(basic::Currency amount) {
  SaleState& s = state();
  if (s.void_mode) {
    ++s.sale_void_count;
    s.sale_void_amount += amount;
  } else if (s.refund_mode) {
    ++s.sale_refund_count;
    s.sale_refund_amount += amount;
  }
  s.void_mode = false;
  s.refund_mode = false;
}

void Form1::MoveToNextRow() {
  SaleState& s = state();
  ++s.grid_row;
  s.modifier_offset = 0;
  s.qty_multiplier = 1.0f;
  // Keep the last lines in view.
  if (grid.Row() > 10) grid.SetTopRow(grid.Row() - 8);
}

// A price shift keyed for one item inside a sale ends with that item.
void Form1::EndOneItemPriceShift() {
  if (Command20.Tag() != "3") return;
  EndPriceShift();
  state().price2_in_effect = false;
}

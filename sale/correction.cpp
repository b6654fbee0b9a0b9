// CORR: takes back the last item of the sale once, with a CORRECTION line
// and its reversed line(s) in the grid and SALE.NEW; or, while the entry box
// shows an armed mode's marker, gives up that mode.
#include <cmath>

#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "printing/pole_display.h"
#include "sale/item_figures.h"
#include "sale/item_reversal.h"
#include "sale/shown_amount.h"

namespace {

constexpr forms::Color kYellow = 0x00FFFF;
constexpr int kCodeCol = 0;
constexpr int kDescriptionCol = 1;
constexpr int kQtyCol = 2;
constexpr int kPriceCol = 3;

constexpr std::string_view kNotFoundMessage = "PLU NOT FOUND... ";
constexpr std::string_view kSaleFileNotWrittenMessage =
    "The sale file SALE.NEW could not be written....Correction not made";

SaleRecord LineRecord(std::string code, std::string description, float quantity, basic::Currency amount,
                      std::int16_t clerk, std::int16_t printer) {
  SaleRecord line;
  line.code = std::move(code);
  line.description = std::move(description);
  line.quantity = quantity;
  line.amount = amount;
  line.clerk_no = clerk;
  line.printer = printer;
  return line;
}

}  // namespace

void Form1::Correction_Click() {
  SaleState& s = state();
  if (s.void_mode || s.refund_mode) {
    MsgBox("Sequence Error....Press Clear");
    SelectEntryText();
    return;
  }
  if (s.authorize != 0) {
    Text2.SetText("");
    Text2.TrySetFocus();
    return;
  }
  if (s.corr_disallow) return;
  if (!s.sale_active) Timer1.SetEnabled(true);
  if (s.tab_open && s.grid_row == 2) return;
  if (InfoShowsModeMarker()) {
    AbandonArmedMode();
    info.SetText("");
    SelectEntryText();
    return;
  }
  const bool nothing_on_row = grid.TextMatrix(grid.Row(), kCodeCol).empty() &&
                              grid.TextMatrix(grid.Row(), kPriceCol).empty();
  info.SetText("");
  SelectEntryText();
  if (nothing_on_row || LastLineNotCorrectable() || !s.sale_active) return;
  ItemReversal reversal;
  if (FindItemToReverse(reversal)) WriteReversal(reversal);
}

// Once per item; and the lines that only repeat the balance carry no item.
bool Form1::LastLineNotCorrectable() {
  if (state().last_item_corrected) return true;
  const std::string& description = grid.TextMatrix(grid.Row(), kDescriptionCol);
  return description == "STILL DUE" || description == "SUBTOTAL" || description == "Balance B/F...";
}

// Up from the last line over its preparation and text lines to the line
// with the amount, and from a unit-price line to its item row. The product
// is found before anything is written: a line without one (a discount, a
// quantity line) is refused whole. A line whose amount is already negative
// (a void, refund or reversed line of a recovered sale) is not reversed.
bool Form1::FindItemToReverse(ItemReversal& reversal) {
  const SaleState& s = state();
  int row = s.grid_row - 1;
  while (row >= 1 && grid.TextMatrix(row, kDescriptionCol).starts_with("***")) {
    --row;
    reversal.text_lines_below = true;
  }
  if (row < 1) return false;
  const std::string amount_cell = grid.TextMatrix(row, kPriceCol);
  if (grid.TextMatrix(row, kDescriptionCol).starts_with("@") && row > 1) {
    reversal.unit_price_row = true;
    reversal.unit_price_text = grid.TextMatrix(row, kDescriptionCol);
    --row;
  }
  reversal.code = grid.TextMatrix(row, kCodeCol);
  reversal.name = grid.TextMatrix(row, kDescriptionCol);
  reversal.quantity = static_cast<float>(basic::Val(grid.TextMatrix(row, kQtyCol)));

  std::optional<SaleProduct> product;
  try {
    if (!reversal.code.empty()) product = FindProductByNumber(till().veldo(), basic::Val(reversal.code));
  } catch (const db::DbError& error) {
    MsgBox(std::string("The correction could not be made: ") + error.what());
    SelectEntryText();
    return false;
  }
  if (!product) {
    Timer1.SetEnabled(false);
    MsgBox(kNotFoundMessage);
    SelectEntryText();
    ApplyTimerRule();
    return false;
  }
  reversal.product = *product;
  const std::optional<basic::Currency> amount = ShownAmount(amount_cell);
  if (amount_cell.empty() || !amount || *amount < basic::Currency()) return false;
  reversal.amount = *amount;
  return true;
}

// The lines go to SALE.NEW first, all at once; only then do the grid and
// the totals change, so a file that cannot be written changes nothing. The
// running VAT and ITEMS lines carry the new totals, as item entry's do.
void Form1::WriteReversal(const ItemReversal& reversal) {
  SaleState& s = state();
  const SaleProduct& product = reversal.product;
  const std::string code = basic::NumberText(basic::Val(reversal.code));
  const bool two_lines = reversal.unit_price_row && !reversal.text_lines_below;
  const std::string description = two_lines ? reversal.unit_price_text : reversal.name;
  const basic::Currency reversed = -reversal.amount;
  // A weighed item counted once, whatever its weight.
  const double counted = product.scale_item ? 1.0 : static_cast<double>(reversal.quantity);
  const std::int16_t item_count = basic::CInt(s.sale_item_count - counted);
  s.vat_rate = ReadVatRate();
  const basic::Currency sale_vat = product.VAT ? s.sale_vat - ContainedVat(reversal.amount, s.vat_rate) : s.sale_vat;

  std::vector<SaleRecord> lines;
  lines.push_back(LineRecord("-1", "CORRECTION", 0, {}, s.clerk_number, 0));
  if (two_lines) lines.push_back(LineRecord(code, reversal.name, -reversal.quantity, {}, s.clerk_number, product.kp));
  lines.push_back(
      LineRecord(code, description, two_lines ? 0.0f : -reversal.quantity, reversed, s.clerk_number, product.kp));
  if (product.VAT) lines.push_back(LineRecord("0", "VAT", 0, sale_vat, s.clerk_number, 0));
  lines.push_back(LineRecord("0", "ITEMS", 0, basic::Currency::FromInt(item_count), s.clerk_number, 0));
  if (!AppendSaleRecords(SaleNewPath(till().data), lines)) {
    MsgBox(kSaleFileNotWrittenMessage);
    SelectEntryText();
    return;
  }

  int row = s.grid_row;
  EnsureGridRow(row);
  grid.SetRow(row);
  grid.SetCol(kDescriptionCol);
  grid.SetText("CORRECTION");
  if (two_lines) {
    EnsureGridRow(++row);
    grid.SetTextMatrix(row, kCodeCol, code);
    grid.SetTextMatrix(row, kDescriptionCol, reversal.name);
    grid.SetTextMatrix(row, kQtyCol, basic::NumberText(-reversal.quantity));
    grid.SetTextMatrix(row, kPriceCol, "");
  }
  EnsureGridRow(++row);
  grid.SetRow(row);
  grid.SetTextMatrix(row, kCodeCol, "");
  grid.SetTextMatrix(row, kDescriptionCol, description);
  grid.SetTextMatrix(row, kQtyCol, "");
  grid.SetTextMatrix(row, kPriceCol, basic::Format(reversed, "###.00"));
  grid.SetCol(kPriceCol);
  grid.SetCellBackColor(kYellow);
  if (s.pole_display_open) {
    std::string pole_text = description;
    // A display that does not answer must not stop the sale.
    (void)ShowOnPoleDisplay(MSComm1, pole_text, basic::NumberText(reversed));
  }

  s.k_printer = static_cast<std::uint8_t>(product.kp);
  s.sale_item_count = item_count;
  s.sale_vat = sale_vat;
  s.grid_row = static_cast<std::int16_t>(row + 1);
  if (grid.Row() > 9) grid.SetTopRow(grid.Row() - 8);
  s.balance_due = basic::Round(s.balance_due - reversal.amount, 2);
  s.last_item_amount = basic::Currency();
  s.last_item_corrected = true;
  SelectEntryText();
}

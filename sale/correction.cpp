// CORR: takes back the last item of the sale once, with a CORRECTION line
// and its reversed line(s) in the grid and SALE.NEW; or, while the entry box
// shows an armed mode's marker, gives up that mode.
#include <cmath>

#include "app/form1.h"
#include "app/sale_recovery.h"
#include "common/sale_record.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "printing/pole_display.h"
#include "sale/grid_cells.h"
#include "sale/item_figures.h"
#include "sale/item_reversal.h"
#include "sale/sale_file_not_written.h"
#include "sale/sale_so_far.h"
#include "sale/shown_amount.h"

namespace {

constexpr forms::Color kYellow = 0x00FFFF;
constexpr int kCodeCol = 0;
constexpr int kDescriptionCol = 1;
constexpr int kQtyCol = 2;
constexpr int kPriceCol = 3;

constexpr std::string_view kNotFoundMessage = "PLU NOT FOUND... ";

}  // namespace

void Form1::Correction_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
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
  if (LastItemTakenBack()) return;
  if (!s.sale_active) Timer1.SetEnabled(true);
  if (s.tab_open && s.grid_row == 2) return;
  if (InfoShowsModeMarker()) {
    AbandonArmedMode();
    info.SetText("");
    SelectEntryText();
    return;
  }
  info.SetText("");
  SelectEntryText();
  if (!s.sale_active) return;
  if (RefusedWhileItemAwaited()) return;
  ItemReversal reversal;
  if (FindItemToReverse(reversal)) WriteReversal(reversal);
}

// Whether the sale's last item line is a void or refund line, as its lines
// tell it, so a recall or a restart leaves CORR as it was.
bool Form1::LastItemTakenBack() {
  try {
    return SaleSoFarNow().last_item_taken_back;
  } catch (const db::DbError& error) {
    MsgBox(std::string("The correction could not be made: ") + error.what());
    SelectEntryText();
    return true;
  }
}

// The last item as the sale's lines leave it: CORR takes back what the
// keys' decision names, the item above its preparation and text lines, with
// its "@" unit-price line, once. The product is found before anything is
// written: a last line without one (a discount) is refused whole, and a
// void, refund or corrected line, a SUBTOTAL, STILL DUE or a brought-forward
// balance is nothing to take back, whatever row the clerk has clicked.
bool Form1::FindItemToReverse(ItemReversal& reversal) {
  std::optional<SaleProduct> product;
  LastItem item;
  try {
    const SaleSoFar& sale = SaleSoFarNow();
    if (sale.correction == CorrectionTarget::kNothing) return false;
    item = sale.last_item;
    if (CorrectionTakesItemBack(sale)) product = FindProductByNumber(till().veldo(), basic::Val(item.code));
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
  if (item.amount < basic::Currency()) return false;
  reversal.item = item;
  reversal.product = *product;
  return true;
}

// The lines go to SALE.NEW first, all at once; only then do the grid and
// the totals change, so a file that cannot be written changes nothing. The
// running VAT and ITEMS lines carry the new totals, as item entry's do.
void Form1::WriteReversal(const ItemReversal& reversal) {
  SaleState& s = state();
  const SaleProduct& product = reversal.product;
  const LastItem& item = reversal.item;
  s.vat_rate = ReadVatRate();
  const ReversalFigures figures = ReversalOf(item, product, s.sale_vat, s.sale_item_count, s.vat_rate, s.clerk_number);
  if (!AppendToSale(figures.lines, {s.grid_row})) {
    MsgBox(SaleFileNotWritten(till().data, "Correction not made"));
    SelectEntryText();
    return;
  }
  const bool two_lines = figures.two_lines;
  const SaleRecord& reversed = figures.lines[two_lines ? 2 : 1];

  int row = s.grid_row;
  EnsureGridRow(row);
  grid.SetRow(row);
  grid.SetCol(kDescriptionCol);
  grid.SetText("CORRECTION");
  if (two_lines) {
    const SaleRecord& copy = figures.lines[1];
    EnsureGridRow(++row);
    grid.SetTextMatrix(row, kCodeCol, copy.code);
    grid.SetTextMatrix(row, kDescriptionCol, copy.description);
    grid.SetTextMatrix(row, kQtyCol, QuantityCell(copy.quantity));
    grid.SetTextMatrix(row, kPriceCol, "");
  }
  EnsureGridRow(++row);
  grid.SetRow(row);
  grid.SetTextMatrix(row, kCodeCol, "");
  grid.SetTextMatrix(row, kDescriptionCol, reversed.description);
  grid.SetTextMatrix(row, kQtyCol, "");
  grid.SetTextMatrix(row, kPriceCol, basic::Format(reversed.amount, "###.00"));
  grid.SetCol(kPriceCol);
  grid.SetCellBackColor(kYellow);
  if (s.pole_display_open) {
    std::string pole_text = reversed.description;
    // A display that does not answer must not stop the sale.
    (void)ShowOnPoleDisplay(MSComm1, pole_text, basic::NumberText(reversed.amount));
  }

  s.k_printer = static_cast<std::uint8_t>(product.kp);
  s.sale_item_count = figures.item_count;
  s.sale_vat = figures.sale_vat;
  s.grid_row = static_cast<std::int16_t>(row + 1);
  if (grid.Row() > 9) grid.SetTopRow(grid.Row() - 8);
  s.balance_due = basic::Round(s.balance_due - item.amount, 2);
  s.last_item_amount = basic::Currency();
  s.last_item_corrected = true;
  SelectEntryText();
}

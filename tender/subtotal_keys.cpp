// SUB TOTAL, the quick-cash keys R10..R200 and the amount display's two
// halves.
#include <array>
#include <string>

#include "app/form1.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "printing/pole_display.h"
#include "sale/sale_file_not_written.h"

namespace {

constexpr int kDescriptionCol = 1;
constexpr int kPriceCol = 3;
// Once the current row is past row 9, the grid scrolls to leave 8 rows above it: current row 12
// puts the top row at 4.
constexpr int kScrollFromRow = 9;
constexpr int kRowsAboveCurrent = 8;
// The blanks between the word SUBTOTAL and its amount on the info line.
constexpr std::size_t kSubtotalBlanks = 41;
// R10, R20, R50, R100, R200.
constexpr std::array<int, 5> kQuickCashRands = {10, 20, 50, 100, 200};

}  // namespace

// Each quick-cash key index from 0 to 4 gets its own handler, capturing the index that picks its
// rand amount.
void Form1::WireTenderKeys() {
  Cash.Click = [this] { Cash_Click(); };
  Command10.Click = [this] { Command10_Click(); };
  for (std::size_t index = 0; index < kQuickCashRands.size(); ++index) {
    Command17(static_cast<int>(index)).Click = [this, index] { Command17_Click(static_cast<int>(index)); };
  }
  Command21.Click = [this] { Command21_Click(); };
  Command22.Click = [this] { Command22_Click(); };
  EFT.Click = [this] { EFT_Click(); };
  CreditCard.Click = [this] { CreditCard_Click(); };
  Voucher.Click = [this] { Voucher_Click(); };
  tip.Click = [this] { tip_Click(); };
}

void Form1::Command10_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  Timer1.SetEnabled(false);
  // In pay-out mode, or with no sale open, the key only selects the entry text.
  if (s.pay_out_mode || !s.sale_active) {
    SelectEntryText();
    return;
  }
  if (RefusedWhileItemAwaited()) return;
  if (grid.Row() > kScrollFromRow) grid.SetTopRow(grid.Row() - kRowsAboveCurrent);
  // The SUBTOTAL row goes one row after the current one.
  ++s.grid_row;
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  const std::string amount = basic::Format(s.balance_due, "###.00");
  grid.SetTextMatrix(s.grid_row, kDescriptionCol, "SUBTOTAL");
  grid.SetTextMatrix(s.grid_row, kPriceCol, amount);
  grid.SetCol(kPriceCol);
  info.SetText("SUBTOTAL" + std::string(kSubtotalBlanks, ' ') + amount);
  ShowAmountDisplay("SUBTOTAL", amount);
  if (s.pole_display_open) {
    std::string text = "SUBTOTAL";
    (void)ShowOnPoleDisplay(MSComm1, text, basic::NumberText(s.balance_due));
  }
  SelectEntryText();
  const bool written = AppendGridRowToSale(0);
  // The row stays current with its PRICE cell, which the discount keys read.
  grid.SetCol(kPriceCol);
  // A failed write clears the row off the screen and steps grid_row back, so the next line reuses
  // that row.
  if (!written) {
    grid.SetTextMatrix(s.grid_row, kDescriptionCol, "");
    grid.SetTextMatrix(s.grid_row, kPriceCol, "");
    --s.grid_row;
    MsgBox(SaleFileNotWritten(till().data, "SUBTOTAL not taken"));
    return;
  }
  // On success, the next line starts one row further on, below SUBTOTAL, and the last item amount
  // is cleared.
  ++s.grid_row;
  s.last_item_amount = basic::Currency();
}

void Form1::Command17_Click(int index) {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  // With an authorisation pending, focus goes to Text2 and nothing is tendered.
  if (s.authorize != 0) {
    Text2.TrySetFocus();
    return;
  }
  if (!s.sale_active) {
    SelectEntryText();
    return;
  }
  // at() throws for an index outside 0 to 4. Index 2 puts "5000" on the info line and tenders 50
  // as cash.
  const int rands = kQuickCashRands.at(static_cast<std::size_t>(index));
  info.SetText(std::to_string(rands * 100));
  TenderCash(basic::Currency::FromInt(rands));
}

// Hides both halves of the amount display; Command22 does the same through this method.
void Form1::Command21_Click() {
  Command22.SetVisible(false);
  Command21.SetVisible(false);
  SelectEntryText();
}

void Form1::Command22_Click() { Command21_Click(); }

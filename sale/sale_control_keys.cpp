// The sale control keys on their buttons, and the steps they share: the
// armed mode given up by CLEAR or CORR, the marker line of VOID and REFUND,
// and the refusal for want of a clerk.
#include "app/form1.h"
#include "common/sale_file_trim.h"
#include "common/sale_record.h"
#include "sale/mode_markers.h"

void Form1::WireSaleControlKeys() {
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command8.Click = [this] { Command8_Click(); };
  Correction.Click = [this] { Correction_Click(); };
  Command6.Click = [this] { Command6_Click(); };
  Refund1.Click = [this] { Refund1_Click(); };
  Command20.Click = [this] { Command20_Click(); };
  Command18.Click = [this] { Command18_Click(); };
  Command47.Click = [this] { Command47_Click(); };
}

bool Form1::InfoShowsModeMarker() const {
  const std::string& text = info.Text();
  return text == kVoidMarker || text == kRefundMarker || text == kPayOutMarker;
}

// A quantity line or a VOID or REFUND marker stands on the last rows for
// the item that follows, which writes it to SALE.NEW with its own line: a
// row written in between (CORR's, a discount, SUBTOTAL, a part payment's)
// would be taken for it, and the item's line would carry that row's text and
// amount.
bool Form1::RefusedWhileItemAwaited() {
  const SaleState& s = state();
  if (s.qty_multiplier == 1.0f && !s.void_mode && !s.refund_mode) return false;
  MsgBox("Sequence Error....Press Clear");
  SelectEntryText();
  return true;
}

// The entry box shows an armed VOID or REFUND by its marker; it shows it
// again whenever the box was emptied while the mode stays.
void Form1::ShowArmedModeMarker() {
  const SaleState& s = state();
  if (s.void_mode) {
    info.SetText(std::string(kVoidMarker));
  } else if (s.refund_mode) {
    info.SetText(std::string(kRefundMarker));
  }
}

// The marker line was the last one written: its row is the next free row
// again, and with it gone from the first row no sale is open any more.
void Form1::AbandonArmedMode() {
  SaleState& s = state();
  const bool pay_out = s.pay_out_mode;
  s.void_mode = false;
  s.refund_mode = false;
  s.pay_out_mode = false;
  if (s.grid_row > 1) {
    --s.grid_row;
    EnsureGridRow(s.grid_row);
    grid.SetRow(s.grid_row);
    grid.SetCol(1);
    grid.SetText("");
  }
  if (s.grid_row <= 1) s.sale_active = false;
  if (pay_out) DropAbandonedPayOutLine();
}

// PO puts its line into SALE.NEW when it is armed. A pay out given up takes
// it out again, so the file holds only what the sale holds; a file left
// with no line is no open sale and goes.
void Form1::DropAbandonedPayOutLine() {
  // A file that cannot be rewritten keeps the line: it is a note, with no
  // amount, and the close of the next transaction carries it along.
  (void)DropLastInformationLine(SaleNewPath(till().data), kPayOutMarker);
}

// The marker shows in `info` and on the next grid row; it goes to SALE.NEW
// only with the item that follows.
void Form1::WriteModeMarker(std::string_view marker) {
  SaleState& s = state();
  info.SetText(std::string(marker));
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  grid.SetCol(1);
  grid.SetText(std::string(marker));
  ++s.grid_row;
}

void Form1::RefuseWithoutClerk() { RefuseForWantOfClerk("CLERK LOGON REQUIRED"); }

// CLEAR: gives up what is pending: an awaited password alone, or else an
// armed VOID, REFUND or PAY OUT and a quantity keyed with X; and empties the
// entry box.
#include "app/form1.h"

void Form1::Command3_Click() {
  SaleState& s = state();
  if (s.eat_in_state != 0 && !s.sale_active) Frame3.SetVisible(true);
  if (s.authorize != 0) {
    const GuardedKey* waiting = GuardedKeyOfCode(s.authorize);
    s.authorize = 0;
    if (waiting && waiting->box == PasswordBox::kText5) CancelPasswordRequest(PasswordBox::kText5);
    CancelPasswordRequest(PasswordBox::kText2);
    ShowArmedModeMarker();
    return;
  }
  if (ModePendingForClear()) AbandonArmedMode();
  grid.SetCol(1);
  if (s.qty_multiplier != 1.0f || grid.Text().starts_with("1   X")) {
    UndoQuantityLine();
    if (s.grid_row <= 1) s.sale_active = false;
  }
  // Also when CLEAR has just emptied the sale: the exchange may run again.
  if (!s.sale_active) Timer1.SetEnabled(true);
  if (s.login != 0) {
    Text2.SetText("");
    Text2.TrySetFocus();
    DoEvents();
    SendKeys("{Home}+{End}");
  } else {
    info.SetText("");
    SelectEntryText();
  }
}

// An armed mode is known by its marker in the entry box, and also by the
// mode itself: the Delete key empties the box, marker and all, before it
// runs CLEAR. A pay out whose amount is being typed keeps it (the first
// CLEAR empties the amount), and so does one whose reason is being typed.
// A quantity keyed after the marker is all that CLEAR takes back then: the
// mode stays armed.
bool Form1::ModePendingForClear() const {
  const SaleState& s = state();
  if (InfoShowsModeMarker()) return true;
  if (s.qty_multiplier != 1.0f || s.multiplier_line_shown) return false;
  if (s.void_mode || s.refund_mode) return true;
  return s.pay_out_mode && info.Text().empty() && !Frame1.Visible();
}

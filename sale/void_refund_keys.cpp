// VOID and REFUND arm their mode for the next item and show it with a marker
// line; item entry turns that item into the void or refund line.
#include "app/form1.h"
#include "platform/files/data_directory.h"
#include "sale/mode_markers.h"

void Form1::Command6_Click() {
  const files::DataDirectory::KeyHold key(till().data);
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  Timer1.SetEnabled(false);
  if (SequenceErrorWhileAnotherKeyWaits(kVoidKey)) return;
  if (s.refund_mode) {
    MsgBox("Sequence Error....");
    SelectEntryText();
    return;
  }
  if (!PasswordGuardLetsThrough(kVoidKey, KeyAsksPassword(kVoidKey))) return;
  if (s.pay_out_mode) {
    Timer1.SetEnabled(false);
    MsgBox("Finalise PAID OUT first");
    SelectEntryText();
    return;
  }
  if (!s.sale_active) {
    Timer1.SetEnabled(false);
    MsgBox("VOID not allowed outside a sale");
    CancelPasswordRequest(PasswordBox::kText2);
    SelectEntryText();
    Timer1.SetEnabled(true);
    return;
  }
  if (s.void_mode) {
    // The guard emptied the entry box.
    ShowArmedModeMarker();
  } else if (s.balance_due == basic::Currency() && s.tab_open) {
    MsgBox("You cannot do a VOID on a TAB with no items on it...");
  } else {
    s.void_mode = true;
    WriteModeMarker(kVoidMarker);
  }
  SelectEntryText();
}

void Form1::Refund1_Click() {
  const files::DataDirectory::KeyHold key(till().data);
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  Timer1.SetEnabled(false);
  if (SequenceErrorWhileAnotherKeyWaits(kRefundKey)) return;
  if (s.void_mode) {
    MsgBox("Sequence Error....");
    SelectEntryText();
    return;
  }
  const bool asks_password = KeyAsksPassword(kRefundKey);
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  if (!s.clerk_logged_on) {
    RefuseWithoutClerk();
    ApplyTimerRule();
    return;
  }
  if (s.pay_out_mode || s.tab_open) {
    MsgBox(s.pay_out_mode ? "Finalise PAID OUT first" : "REFUNDS not permitted in TAB SALES....");
    SelectEntryText();
    ApplyTimerRule();
    return;
  }
  // A fresh grid only with no quantity keyed: a fraction keyed (a weight)
  // keeps its quantity line, which the refunded item's line is made from.
  if (s.qty_multiplier == 1.0f && !s.sale_active) StartSaleGrid();
  if (s.refund_mode) {
    SelectEntryText();
    return;
  }
  if (!PasswordGuardLetsThrough(kRefundKey, asks_password)) return;
  s.sale_active = true;
  Timer1.SetEnabled(false);
  s.refund_mode = true;
  WriteModeMarker(kRefundMarker);
  SelectEntryText();
}

// A negative quantity is a refund: it becomes the REFUND key's marker and
// quantity lines, counted as a refund and behind that key's guard. Under an
// armed VOID or REFUND the mode gives the sign, so the quantity loses its own.
bool Form1::TakeNegativeQuantityAsRefund() {
  SaleState& s = state();
  if (!(s.qty_multiplier < 0)) return true;
  const float quantity = -s.qty_multiplier;
  const bool mode_armed = s.void_mode || s.refund_mode;
  if (!mode_armed && (s.tab_open || KeyAsksPassword(kRefundKey))) {
    Timer1.SetEnabled(false);
    UndoQuantityLine();
    MsgBox(s.tab_open ? "REFUNDS not permitted in TAB SALES...." : "Use the REFUND key for a refund");
    ResetEntry();
    ApplyTimerRule();
    return false;
  }
  UndoQuantityLine();
  if (!mode_armed) {
    s.refund_mode = true;
    WriteModeMarker(kRefundMarker);
  }
  if (quantity != 1.0f) WriteQuantityLine(quantity);
  return true;
}

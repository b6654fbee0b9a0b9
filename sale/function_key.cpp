// FUNCTION opens the "Function Keys" frame: receipts on or off, the discount
// keys with their percentages, parked sales and the amount keypad. EXIT
// closes it.
#include "app/form1.h"

void Form1::Command18_Click() {
  SaleState& s = state();
  List3.SetVisible(false);
  Text6.SetVisible(false);
  if (!s.clerk_logged_on) {
    RefuseWithoutClerk();
    ApplyTimerRule();
    return;
  }
  Timer1.SetEnabled(false);
  if (!PasswordGuardLetsThrough(kFunctionKey, KeyAsksPassword(kFunctionKey))) return;
  Frame5.SetVisible(true);
  if (Command40.Caption().empty()) Command40.SetCaption("RCPT ON");
  disc1.SetCaption(" - " + disc1.Tag() + "%");
  disc2.SetCaption(" - " + disc2.Tag() + "%");
  Text5.SetText("");
  Text5.TrySetFocus();
}

// A discount key's password request lives in the frame, so it ends with it.
void Form1::Command47_Click() {
  SaleState& s = state();
  const GuardedKey* waiting = GuardedKeyOfCode(s.authorize);
  if (waiting && waiting->box == PasswordBox::kText5) {
    s.authorize = 0;
    CancelPasswordRequest(PasswordBox::kText5);
  }
  s.infoback.clear();
  Frame5.SetVisible(false);
  SelectEntryText();
  if (!s.sale_active) Timer1.SetEnabled(true);
}

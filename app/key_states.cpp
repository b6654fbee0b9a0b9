// The sale screen's state as the table of which keys may act reads it, and
// the one refusal of the keys that write a line before an account is chosen.
#include "app/form1.h"

SaleScreenState Form1::SaleScreenStateNow() const { return SaleScreenStateOf(SaleScreenFactsNow()); }

SaleScreenFacts Form1::SaleScreenFactsNow() const {
  const SaleState& s = state();
  SaleScreenFacts facts;
  facts.clerk_logged_on = s.clerk_logged_on;
  facts.password_awaited = s.authorize != 0;
  // The account keys show only in tab mode, and choose its account.
  facts.tab_open = s.tab_open || s.tab_keys_shown;
  facts.sale_active = s.sale_active;
  facts.keyboard_up = Frame1.Visible();
  facts.pay_out_mode = s.pay_out_mode;
  return facts;
}

bool Form1::RefusedUntilAccountChosen(SaleKeyKind kind) {
  // A password awaited holds only the key that waits for it: the others
  // find the account still unchosen under it.
  const SaleScreenState now = SaleScreenStateBesidesPassword(SaleScreenFactsNow());
  if (now != SaleScreenState::kChoosingAccount || KeyMayAct(kind, now)) return false;
  MsgBox(kChooseAccountFirst);
  // The keys wait for an account on the naming keyboard or the account keys.
  if (Frame1.Visible()) {
    Text1.TrySetFocus();
  } else {
    info.SetText("");
    SelectEntryText();
  }
  return true;
}

// The supervisor password guard: the steps every guarded key runs, and the
// re-run of the waiting key when a card swipe ends in its password box.
#include <optional>
#include <stdexcept>
#include <string>

#include "app/card_swipe.h"
#include "app/clerk_passwords.h"
#include "app/form1.h"
#include "common/button_table.h"
#include "platform/basic/val.h"

bool Form1::SequenceErrorWhileAnotherKeyWaits(const GuardedKey& key) {
  const std::uint8_t waiting = state().authorize;
  if (waiting == 0 || waiting == key.code) return false;
  MsgBox("Sequence Error....");
  // Back to the box the waiting key reads its password from.
  const GuardedKey* waiting_key = GuardedKeyOfCode(waiting);
  forms::TextBox& box = PasswordBoxOf(waiting_key ? waiting_key->box : PasswordBox::kText2);
  box.TrySetFocus();
  box.SelectAll();
  return true;
}

bool Form1::KeyAsksPassword(const GuardedKey& key) const {
  return ButtonRecordAsksPassword(till().data, key.button_record);
}

bool Form1::PasswordGuardLetsThrough(const GuardedKey& key, bool asks_password) {
  SaleState& s = state();
  if (asks_password) {
    if (key.box == PasswordBox::kText2 && LogonAwaitsPassword()) {
      // The logon's password request is open in that box.
      MsgBox("Sequence Error....");
      ReturnToAwaitedLogonPassword();
      return false;
    }
    if (s.authorize != key.code) {
      if (s.authorize == 0) {
        OpenPasswordRequest(key);
        return false;
      }
      // Another key waits: its request is cancelled with this press.
      MsgBox("Sequence Error....");
      const GuardedKey* waiting = GuardedKeyOfCode(s.authorize);
      s.authorize = 0;
      if (waiting && waiting->box != key.box) CancelPasswordRequest(waiting->box);
      CancelPasswordRequest(key.box);
      return false;
    }
    if (!PasswordAccepted(key)) {
      MsgBox("Incorrect Password");
      CancelPasswordRequest(key.box);
      return false;
    }
    CancelPasswordRequest(key.box);
  }
  LetKeyThrough(key);
  return true;
}

void Form1::OpenPasswordRequest(const GuardedKey& key) {
  state().authorize = key.code;
  if (key.box == PasswordBox::kText2) {
    info.SetText("ENTER PASSWORD...");
    Text2.SetVisible(true);
    Text2.TrySetFocus();
  } else {
    Text6.SetVisible(true);
    Text6.SetText("ENTER PASSWORD...");
    Text5.SetPasswordChar("*");
    Text5.TrySetFocus();
    Text5.SelectAll();
  }
}

// The second press, or the end of a card swipe: the request ends whatever
// the outcome. A card's ";" and "?" are dropped before the check.
bool Form1::PasswordAccepted(const GuardedKey& key) {
  state().authorize = 0;
  forms::TextBox& box = PasswordBoxOf(key.box);
  if (box.Text().starts_with(';')) {
    box.SetText(CardData(box.Text()));
    MsgBox("Press OK to continue.... ");
  }
  return AuthorizesGuardedKey(box.Text());
}

bool Form1::AuthorizesGuardedKey(const std::string& entry) {
  return basic::Val(entry) != 0 && CheckAuthorizationPassword(till().media(), entry);
}

// An open key leaves a logon's password box to the logon.
void Form1::LetKeyThrough(const GuardedKey& key) {
  if (key.box == PasswordBox::kText2) {
    if (LogonAwaitsPassword()) return;
    if (Text2.Visible()) {
      Text2.SetText("");
      Text2.SetVisible(false);
    }
    info.SetText("");
    info.TrySetFocus();
  } else {
    Text6.SetText("");
    Text6.SetVisible(false);
    Text5.SetPasswordChar("");
  }
}

void Form1::CancelPasswordRequest(PasswordBox box) {
  if (box == PasswordBox::kText2) {
    info.SetText("");
    Text2.SetText("");
    Text2.SetVisible(false);
    info.TrySetFocus();
  } else {
    Text6.SetText("");
    Text6.SetVisible(false);
    Text5.SetText("");
    Text5.TrySetFocus();
    Text5.SetPasswordChar("");
  }
}

bool Form1::FocusAwaitedPasswordBox() {
  const SaleState& s = state();
  forms::TextBox* box = nullptr;
  if (const GuardedKey* waiting = GuardedKeyOfCode(s.authorize)) {
    box = &PasswordBoxOf(waiting->box);
  } else if (s.login != 0) {
    box = &Text2;
  }
  return box != nullptr && box->TrySetFocus();
}

void Form1::Text2_Change() {
  if (TookCardSwipeOfLogon()) return;
  RerunWaitingKey(Text2, kText2SwipeOrder);
}

void Form1::Text5_Change() { RerunWaitingKey(Text5, kText5SwipeOrder); }

// The box is looked at again before each code: once the waiting key has
// emptied it, no other key runs.
void Form1::RerunWaitingKey(forms::TextBox& box, std::span<const std::uint8_t> codes) {
  for (const std::uint8_t code : codes) {
    if (!HoldsSwipeEnd(box.Text())) return;
    if (state().authorize == code) GuardedKeyButton(code).Click.Raise();
  }
}

forms::TextBox& Form1::PasswordBoxOf(PasswordBox box) { return box == PasswordBox::kText2 ? Text2 : Text5; }

forms::CommandButton& Form1::GuardedKeyButton(std::uint8_t code) {
  switch (code) {
    case 1: return Refund1;
    case 2: return Command6;
    case 3: return CancelSale;
    case 4: return Command25;
    case 5: return Command20;
    case 6: return PO;
    case 7: return buffprint;
    case 8: return Command9;
    case 9: return Command18;
    case 10: return disc1;
    case 11: return disc2;
    case 12: return Command48;
    case 13: return disc3;
    default: throw std::logic_error("no guarded key has code " + std::to_string(code));
  }
}

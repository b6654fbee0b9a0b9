// The sale screen's keyboard shortcuts. The form sees every key before the
// focused control (key preview), and its KeyUp comes after the control has
// taken the key, so the numeric-pad "*" is already in `info` here.
#include "app/form1.h"
#include "platform/forms/keys.h"
#include "platform/forms/text_utf8.h"

namespace {

// The F-keys in order from F1; nullptr where a key has no shortcut (F10).
constexpr forms::CommandButton Form1::*kFunctionKeys[] = {
    &Form1::Correction,  // F1  CORR
    &Form1::Refund1,     // F2  REFUND
    &Form1::Command6,    // F3  VOID
    &Form1::Command10,   // F4  SUB TOTAL
    &Form1::Cash,        // F5  CASH
    &Form1::CreditCard,  // F6  CREDIT CARD
    &Form1::Voucher,     // F7  VOUCHER
    &Form1::EFT,         // F8  EFT
    &Form1::Command19,   // F9  PLU SEARCH
    nullptr,             // F10
    &Form1::Command9,    // F11 NO SALE
    &Form1::Command23,   // F12 CLERK ID
};

constexpr int kFunctionKeyCount = sizeof(kFunctionKeys) / sizeof(kFunctionKeys[0]);

}  // namespace

void Form1::Form_KeyUp(int& key_code, int shift) {
  (void)shift;
  if (key_code >= forms::vbKeyF1 && key_code < forms::vbKeyF1 + kFunctionKeyCount) {
    forms::CommandButton Form1::*key = kFunctionKeys[key_code - forms::vbKeyF1];
    if (key == &Form1::CreditCard || key == &Form1::Voucher || key == &Form1::EFT) {
      // The card, voucher and EFT tenders stay at hand on their F-keys when
      // the shop switched their keys off on the screen.
      (this->*key).Click.Raise();
    } else if (key) {
      PressIfEnabled(this->*key);
    }
    return;
  }
  switch (key_code) {
    case forms::vbKeyReturn:
      if (Frame2.Visible()) PressIfEnabled(Command28);  // SELECT of the search
      break;
    case forms::vbKeyUp:
    case forms::vbKeyDown:
      if (Frame2.Visible()) List1.TrySetFocus();
      break;
    case forms::vbKeyDelete:
      PressIfEnabled(Command3);  // CLEAR
      break;
    case forms::vbKeyMultiply:
      TakeOutTypedStar();
      if (Command4.Enabled() && Command4.Click) {
        Command4.Click.Raise();  // X
      } else if (info.HasFocus()) {
        // Without X the number before the star is no quantity: selected, it
        // is replaced by the next code instead of joining it.
        info.SelectAll();
      }
      break;
    case forms::vbKeyAdd:
      // The "+" the key typed is no part of the amount tendered.
      if (info.Text().ends_with('+')) info.SetText(info.Text().substr(0, info.Text().size() - 1));
      PressIfEnabled(Cash);
      break;
    default:
      break;
  }
}

// The "*" the key typed into `info` stands just before the caret; only it
// goes, and the caret stays where it was, so the entry reads as typed.
void Form1::TakeOutTypedStar() {
  if (!info.HasFocus()) return;
  const std::string text = info.Text();
  const int caret = info.SelStart();  // in characters
  if (info.SelLength() != 0 || caret < 1 || forms::CharSlice(text, caret - 1, 1) != "*") return;
  const std::size_t star = forms::ByteOffset(text, caret - 1);
  info.SetText(text.substr(0, star) + text.substr(star + 1));
  info.SetSelStart(caret - 1);
}

// A shortcut does what a press of its key does, and nothing while the key is
// switched off.
void Form1::PressIfEnabled(forms::CommandButton& key) {
  if (key.Enabled()) key.Click.Raise();
}

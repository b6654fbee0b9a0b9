// The refusal of a key that cannot work without a logged-on clerk.
#include "app/form1.h"

void Form1::RefuseForWantOfClerk(std::string_view message) {
  MsgBox(message);
  ResetSaleGrid();
  ResetSaleState(0);
  if (ReturnToAwaitedLogonPassword()) return;
  info.SetText("ENTER CLERK ID...");
  info.TrySetFocus();
  info.SelectAll();
}

// A logon between its clerk number and its password goes on where it was:
// otherwise the rest of the password would be typed in the clear into
// `info`, and CLERK ID would check what was left in the masked box.
bool Form1::ReturnToAwaitedLogonPassword() {
  if (!LogonAwaitsPassword()) return false;
  info.SetText("Enter Password");
  Text2.SetVisible(true);
  Text2.TrySetFocus();
  Text2.SetSelStart(static_cast<int>(Text2.Text().size()));
  return true;
}

bool Form1::LogonAwaitsPassword() const {
  const SaleState& s = state();
  return s.login != 0 && s.authorize == 0;
}

// The refusal of a key that cannot work without a logged-on clerk.
#include "app/form1.h"

void Form1::RefuseForWantOfClerk(std::string_view message) {
  MsgBox(message);
  ResetSaleGrid();
  ResetSaleState(0);
  info.SetText("ENTER CLERK ID...");
  info.TrySetFocus();
  info.SelectAll();
}

// TEXT, the on-screen keyboard, pay out, Cancel Sale, NO SALE, SETTINGS and
// REPORTS on their buttons.
#include "app/form1.h"

void Form1::WireTransactionKeys() {
  Command24.Click = [this] { Command24_Click(); };
  keyboard.On(&forms::CommandButton::Click, [this](int index) { keyboard_Click(index); });
  CancelSale.Click = [this] { CancelSale_Click(); };
  PO.Click = [this] { PO_Click(); };
  Command9.Click = [this] { Command9_Click(); };
  Command13.Click = [this] { Command13_Click(); };
  Command7.Click = [this] { Command7_Click(); };
}

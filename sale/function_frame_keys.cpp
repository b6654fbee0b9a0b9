// The "Function Keys" frame's own keys: RCPT ON/OFF and the keypad of the
// amount box `Text5`. The discount keys judge what the keypad typed.
#include "app/form1.h"

void Form1::Command40_Click() {
  SaleState& s = state();
  s.receipts_on = !s.receipts_on;
  Command40.SetCaption(s.receipts_on ? "RCPT ON" : "RCPT OFF");
}

void Form1::Command44_Click(int index) {
  if (index == 11) {
    Text5.SetText("");
  } else if (index == 10) {
    Text5.SetText(Text5.Text() + ".");
  } else {
    Text5.SetText(Text5.Text() + std::to_string(index));
  }
}

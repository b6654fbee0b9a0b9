// The sale keypad: digits 0-9 (index = digit), "00" (10) and the point (11).
#include <string>

#include "app/form1.h"
#include "platform/basic/val.h"

namespace {

constexpr int kDoubleZeroKey = 10;
constexpr int kPointKey = 11;

// What one keypad key adds to `text`. A text that is no number (a prompt such
// as "ENTER CLERK ID...") is dropped first, so the first key starts afresh.
std::string WithKeypadKey(std::string text, int index, bool one_point_only) {
  if (!basic::IsNumeric(text)) text.clear();
  if (index == kDoubleZeroKey) {
    text += "00";
  } else if (index == kPointKey) {
    if (!one_point_only || text.find('.') == std::string::npos) text += ".";
  } else {
    text += std::to_string(index);
  }
  return text;
}

}  // namespace

void Form1::WireKeypad() {
  Command2.On(&forms::CommandButton::Click, [this](int index) { Command2_Click(index); });
}

void Form1::Command2_Click(int index) {
  const SaleState& s = state();
  Timer1.SetEnabled(false);
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  if (s.authorize == 0 && s.login == 0) {
    info.SetText(WithKeypadKey(info.Text(), index, true));
    SelectEntryText();
    return;
  }
  if (s.authorize != 0 || s.login == 1) {
    Text2.SetText(WithKeypadKey(Text2.Text(), index, false));
    // The password box keeps the focus, so keys typed next stay masked too.
    Text2.TrySetFocus();
  }
}

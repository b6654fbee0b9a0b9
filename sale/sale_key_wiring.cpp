// The sale-screen keys of item entry wired to their handlers.
#include "app/form1.h"

// Hooks the sale screen's item-entry keys to their Form1 handlers, each through a lambda holding a
// plain pointer to the form, so the form must outlive these callbacks. Controls hooked through On
// pass an index to their handler, which forwards it unchanged. The other buttons get a no-argument
// lambda assigned to Click, and Text3 is hooked on Change rather than Click.
void Form1::WireSaleScreenKeys() {
  Command1.On(&forms::CommandButton::Click, [this](int index) { Command1_Click(index); });
  Command15.Click = [this] { Command15_Click(); };
  Command16.Click = [this] { Command16_Click(); };
  Command12.On(&forms::CommandButton::Click, [this](int index) { Command12_Click(index); });
  Command32.On(&forms::CommandButton::Click, [this](int index) { Command32_Click(index); });
  Command35.On(&forms::CommandButton::Click, [this](int index) { Command35_Click(index); });
  Command33.Click = [this] { Command33_Click(); };
  Command34.Click = [this] { Command34_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command19.Click = [this] { Command19_Click(); };
  Text3.Change = [this] { Text3_Change(); };
  Command31.On(&forms::CommandButton::Click, [this](int index) { Command31_Click(index); });
  Command29.Click = [this] { Command29_Click(); };
  Command30.Click = [this] { Command30_Click(); };
  Command28.Click = [this] { Command28_Click(); };
  Command26.Click = [this] { Command26_Click(); };
  Command38.On(&forms::CommandButton::Click, [this](int index) { Command38_Click(index); });
  Command39.Click = [this] { Command39_Click(); };
}

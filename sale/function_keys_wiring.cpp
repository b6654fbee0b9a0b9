// The keys of the function frame, the discounts and the price override on
// their buttons.
#include "app/form1.h"

void Form1::WireFunctionKeys() {
  Command25.Click = [this] { Command25_Click(); };
  Command40.Click = [this] { Command40_Click(); };
  Command48.Click = [this] { Command48_Click(); };
  disc1.Click = [this] { disc1_Click(); };
  disc2.Click = [this] { disc2_Click(); };
  disc3.Click = [this] { disc3_Click(); };
  Command36.Click = [this] { Command36_Click(); };
  Command37.Click = [this] { Command37_Click(); };
  Command44.On(&forms::CommandButton::Click, [this](int index) { Command44_Click(index); });
}

// PRICE SHIFT: the second price level on or off. Its Tag tells item entry
// how long the shift lasts: "1" until switched off or the end of the sale,
// "3" for the next item only ("2" is the happy hour's, "0" off).
#include "app/form1.h"

namespace {

constexpr forms::Color kWhite = 0xFFFFFF;

}  // namespace

void Form1::Command20_Click() {
  SaleState& s = state();
  Timer1.SetEnabled(false);
  if (SequenceErrorWhileAnotherKeyWaits(kPriceShiftKey)) return;
  const bool asks_password = KeyAsksPassword(kPriceShiftKey);
  if (!s.clerk_logged_on) {
    RefuseWithoutClerk();
    Timer1.SetEnabled(false);
    return;
  }
  if (!PasswordGuardLetsThrough(kPriceShiftKey, asks_password)) return;
  if (s.price_shift_mode) {
    s.price_shift_mode = false;
    Command20.SetCaption("PRICE SHIFT");
    Command20.SetTag("0");
    grid.SetBackColor(kWhite);
  } else {
    SwitchPriceShiftOn();
  }
  // A shift for one item is kept with that item's lines; until it is rung
  // the sale's level in effect stands, as the counter's close would post it.
  if (Command20.Tag() != "3") KeepLevelOfOpenSale();
  SelectEntryText();
}

// Inside a sale the shift is for the next item, unless the sale is a tab
// with nothing rung up since it was opened: then it lasts, as outside one.
void Form1::SwitchPriceShiftOn() {
  SaleState& s = state();
  const bool tab_just_opened = TabJustOpened();
  s.price_shift_mode = true;
  Command20.SetCaption("PRICE SHIFT ACTIVE");
  if (tab_just_opened || !s.sale_active) {
    Command20.SetTag("1");
  } else {
    Command20.SetTag("3");
  }
}

// A reopened tab shows its balance brought forward as its last line; a new
// one holds only its opening line.
bool Form1::TabJustOpened() {
  const SaleState& s = state();
  grid.SetCol(1);
  return grid.Text() == "Balance B/F..." || (s.grid_row == 2 && s.tab_open);
}

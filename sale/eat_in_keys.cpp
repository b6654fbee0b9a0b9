// EAT IN and TAKE AWAY record how the sale is served; a take-away sale is
// priced at level 2 when the shop asks for it.
#include "app/form1.h"

void Form1::Command36_Click() {
  SaleState& s = state();
  s.eat_in_state = 1;
  s.price_shift_mode = false;
  Frame3.SetVisible(false);
  KeepLevelOfOpenSale();
}

void Form1::Command37_Click() {
  SaleState& s = state();
  s.eat_in_state = 2;
  s.price_shift_mode = s.take_away_price2;
  Frame3.SetVisible(false);
  KeepLevelOfOpenSale();
}

// X: the number typed in the entry box becomes the quantity of the next
// item, shown as a quantity line; PLU: the number typed is rung up.
#include <cmath>

#include "app/form1.h"
#include "common/amount_limit.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

namespace {

constexpr std::int16_t kTypedCode = -3;

}  // namespace

void Form1::Command4_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  if (s.authorize != 0) {
    Text2.SetText("");
    Text2.TrySetFocus();
    return;
  }
  // Outside a sale the last sale's lines make way for the quantity line.
  if (!s.sale_active) StartSaleGrid();
  Timer1.SetEnabled(false);
  // "&HFFFF" reads as -1: a quantity is a decimal number only.
  if (basic::IsNumeric(info.Text()) && info.Text().find('&') == std::string::npos) {
    const double quantity = basic::Val(info.Text());
    // Below -9999 is refused too: no sale line can hold such a quantity.
    if (std::fabs(quantity) > kLargestQuantity) {
      MsgBox("Multiplier Value too LARGE");
    } else {
      WriteQuantityLine(static_cast<float>(quantity));
    }
  } else {
    MsgBox("Please Enter a numeric value");
  }
  info.SetText("");
  SelectEntryText();
  ApplyTimerRule();
}

// The quantity line stands on the next row, which stays the grid's current
// row: CLEAR takes it back from there.
void Form1::WriteQuantityLine(float quantity) {
  SaleState& s = state();
  s.qty_multiplier = quantity;
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  grid.SetCol(1);
  grid.SetText(basic::NumberText(quantity) + "   X");
  ++s.grid_row;
  s.multiplier_line_shown = true;
}

void Form1::Command8_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  if (SaleScreenStateNow() == SaleScreenState::kNoClerk) {
    RefuseWithoutClerk();
    ApplyTimerRule();
    return;
  }
  if (s.pay_out_mode) {
    SelectEntryText();
    return;
  }
  std::int16_t item_ref = kTypedCode;
  RingUpItem(item_ref);
}

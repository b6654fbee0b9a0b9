// PRICE O/R: the price typed into `info` serves the next fixed-price item
// instead of its stored price. A second press gives the override up. Item
// entry uses it and disarms it.
#include <optional>

#include "app/form1.h"
#include "platform/basic/errors.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/item_figures.h"

namespace {

// The price in whole cents, as the PRICE cell will show it; nothing when
// Currency cannot hold it.
std::optional<basic::Currency> OverridePrice(const std::string& text) {
  try {
    return TypedPrice(text);
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
}

}  // namespace

void Form1::Command25_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  Timer1.SetEnabled(false);
  const bool asks_password = KeyAsksPassword(kPriceOverrideKey);
  if (SaleScreenStateNow() == SaleScreenState::kNoClerk) {
    RefuseWithoutClerk();
    ApplyTimerRule();
    return;
  }
  // The password prompt takes the place of the typed price in `info`.
  if (s.authorize == 0 && !s.price_override_armed) s.infoback = info.Text();
  if (!PasswordGuardLetsThrough(kPriceOverrideKey, asks_password)) return;
  info.SetText("");
  Text2.SetText("");
  Text2.SetVisible(false);
  info.TrySetFocus();
  if (s.price_override_armed) {
    DisarmPriceOverride();
  } else {
    ArmPriceOverride();
  }
  SelectEntryText();
}

void Form1::ArmPriceOverride() {
  SaleState& s = state();
  s.price_override_armed = true;
  Command25.SetCaption("Price O/R Active");
  info.SetText(s.infoback);
  if (!basic::IsNumeric(info.Text())) {
    MsgBox("Please enter a numeric value for the price override");
    DisarmPriceOverride();
    return;
  }
  // A negative price would be a refund that no refund counter sees.
  if (const auto refusal = OverridePriceRefusal(OverridePrice(info.Text()))) {
    MsgBox(*refusal);
    DisarmPriceOverride();
    return;
  }
  s.overide = info.Text();
}

void Form1::DisarmPriceOverride() {
  state().price_override_armed = false;
  Command25.SetCaption("Price O/R");
  info.SetText("");
}

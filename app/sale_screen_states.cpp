#include "app/sale_screen_states.h"

namespace {

using State = SaleScreenState;

// A row a kind, a column a state, in the enums' order:
//                      no clerk, password, choosing, keyboard, pay out, account, ready
constexpr std::array<std::array<bool, kSaleScreenStates>, kSaleKeyKinds> kMayAct = {{
    /* writes a line    */ {false, true, false, true, true, true, true},
    /* chooses account  */ {false, false, true, false, false, false, false},
}};

}  // namespace

SaleScreenState SaleScreenStateOf(const SaleScreenFacts& facts) {
  if (!facts.clerk_logged_on) return State::kNoClerk;
  if (facts.password_awaited) return State::kPasswordAwaited;
  return SaleScreenStateBesidesPassword(facts);
}

SaleScreenState SaleScreenStateBesidesPassword(const SaleScreenFacts& facts) {
  if (!facts.clerk_logged_on) return State::kNoClerk;
  if (facts.tab_open && !facts.sale_active) return State::kChoosingAccount;
  if (facts.keyboard_up) return State::kOnScreenKeyboard;
  if (facts.pay_out_mode) return State::kPayOut;
  if (facts.tab_open) return State::kAccountOpen;
  return State::kReady;
}

bool KeyMayAct(SaleKeyKind kind, SaleScreenState state) {
  return kMayAct.at(static_cast<std::size_t>(kind)).at(static_cast<std::size_t>(state));
}

// The state a key finds the sale screen in, where several hold at once, and
// which keys may act there.
#include <gtest/gtest.h>

#include "app/sale_screen_states.h"

namespace {

using State = SaleScreenState;

SaleScreenFacts ClerkOn() {
  SaleScreenFacts facts;
  facts.clerk_logged_on = true;
  return facts;
}

TEST(SaleScreenStatesTest, TheFirstStateThatHoldsIsTheScreens) {
  SaleScreenFacts facts = ClerkOn();
  EXPECT_EQ(SaleScreenStateOf(facts), State::kReady);
  facts.sale_active = true;
  EXPECT_EQ(SaleScreenStateOf(facts), State::kReady);
  facts.tab_open = true;
  EXPECT_EQ(SaleScreenStateOf(facts), State::kAccountOpen);
  facts.keyboard_up = true;  // a text line typed on an account
  EXPECT_EQ(SaleScreenStateOf(facts), State::kOnScreenKeyboard);

  // OPEN TAB and no account opened: the account keys, or a new tab's name
  // on the keyboard.
  facts.sale_active = false;
  EXPECT_EQ(SaleScreenStateOf(facts), State::kChoosingAccount);
  facts.keyboard_up = false;
  EXPECT_EQ(SaleScreenStateOf(facts), State::kChoosingAccount);
  facts.password_awaited = true;
  EXPECT_EQ(SaleScreenStateOf(facts), State::kPasswordAwaited);
  facts.clerk_logged_on = false;
  EXPECT_EQ(SaleScreenStateOf(facts), State::kNoClerk);

  SaleScreenFacts pay_out = ClerkOn();
  pay_out.pay_out_mode = true;
  pay_out.sale_active = true;
  EXPECT_EQ(SaleScreenStateOf(pay_out), State::kPayOut);
  pay_out.keyboard_up = true;  // its reason
  EXPECT_EQ(SaleScreenStateOf(pay_out), State::kOnScreenKeyboard);
}

// A guarded key waiting for its password (PRICE SHIFT pressed after OPEN
// TAB) leaves the account unchosen for every other key.
TEST(SaleScreenStatesTest, APasswordAwaitedLeavesTheAccountUnchosenBeneathIt) {
  SaleScreenFacts facts = ClerkOn();
  facts.tab_open = true;
  facts.password_awaited = true;
  EXPECT_EQ(SaleScreenStateOf(facts), State::kPasswordAwaited);
  EXPECT_EQ(SaleScreenStateBesidesPassword(facts), State::kChoosingAccount);
  facts.sale_active = true;
  EXPECT_EQ(SaleScreenStateBesidesPassword(facts), State::kAccountOpen);
  facts.clerk_logged_on = false;
  EXPECT_EQ(SaleScreenStateBesidesPassword(facts), State::kNoClerk);
}

TEST(SaleScreenStatesTest, NoLineIsWrittenBeforeAnAccountIsChosenAndOnlyThenIsOneChosen) {
  EXPECT_FALSE(KeyMayAct(SaleKeyKind::kWritesLine, State::kChoosingAccount));
  EXPECT_FALSE(KeyMayAct(SaleKeyKind::kWritesLine, State::kNoClerk));
  for (State state : {State::kAccountOpen, State::kReady, State::kPayOut, State::kOnScreenKeyboard}) {
    EXPECT_TRUE(KeyMayAct(SaleKeyKind::kWritesLine, state)) << static_cast<int>(state);
  }
  for (std::size_t state = 0; state < kSaleScreenStates; ++state) {
    EXPECT_EQ(KeyMayAct(SaleKeyKind::kChoosesAccount, static_cast<State>(state)),
              static_cast<State>(state) == State::kChoosingAccount);
  }
}

}  // namespace

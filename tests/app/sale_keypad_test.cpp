/*
 * Presses the sale screen's keypad buttons through Command2 and checks what they type into the
 * entry box, or into the masked box while a password is awaited. The fixture sets up clerk 5 with
 * password 42 and shows the sale screen before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/logon_fixture.h"

namespace {

// Command2 indexes of the two keys that are not digits; the cases below show the digit keys typing
// the digit of their index.
constexpr int kDoubleZero = 10;
constexpr int kPoint = 11;

class SaleKeypadTest : public LogonTest {
 protected:
  SaleKeypadTest() {
    SetClerk(5, "MARY", "42", "");
    ShowSaleScreen();
  }

  void Keys(const std::vector<int>& indexes) {
    for (int index : indexes) Click(form.Command2(index));
  }
};

TEST_F(SaleKeypadTest, TypesIntoTheEntryBoxWithOnePointAtMost) {
  struct Case {
    const char* before;
    std::vector<int> keys;
    const char* after;
  };
  // Each case starts from a set text: a second point is ignored, a prompt is replaced by the first
  // key, the double-zero key appends 00, and the result is left focused and wholly selected.
  const std::vector<Case> cases = {
      {"", {1, kPoint, 5, kPoint, 0}, "1.50"},
      {"Enter Clerk ID...", {7}, "7"},   // a prompt goes at the first key
      {"12", {kDoubleZero}, "1200"},
      {"3.", {kPoint, 2}, "3.2"},
      {"", {0, 0, 9}, "009"},
  };
  for (const Case& test : cases) {
    form.info.SetText(test.before);
    Keys(test.keys);
    EXPECT_EQ(form.info.Text(), test.after) << "from \"" << test.before << "\"";
    EXPECT_TRUE(form.info.HasFocus());
    EXPECT_EQ(form.info.SelLength(), static_cast<int>(std::string(test.after).size()));
  }
}

TEST_F(SaleKeypadTest, HidesTheAmountDisplayAndStopsTheExchangeTimer) {
  form.Command21.SetVisible(true);
  form.Command22.SetVisible(true);
  form.Timer1.SetEnabled(true);
  Keys({4});
  EXPECT_FALSE(form.Command21.Visible());
  EXPECT_FALSE(form.Command22.Visible());
  EXPECT_FALSE(form.Timer1.Enabled());
}

TEST_F(SaleKeypadTest, TypesTheAwaitedPasswordIntoTheMaskedBox) {
  Type(form.info, "5");
  Click(form.Command23);
  // login 1 is the state reached after a clerk number and Command23, in which the keypad types
  // into Text2 instead of info.
  ASSERT_EQ(state.login, 1);
  Keys({4, kPoint, kPoint});
  EXPECT_EQ(form.Text2.Text(), "4..") << "the password box takes every point";
  Keys({2});
  EXPECT_EQ(form.Text2.Text(), "2") << "a text that is no number goes at the next key";
  EXPECT_EQ(form.info.Text(), "Enter Password");
  EXPECT_TRUE(form.Text2.HasFocus()) << "keys typed next stay masked";

  form.Text2.SetText("");
  Keys({4, 2});
  Click(form.Command23);
  EXPECT_TRUE(state.clerk_logged_on);
  EXPECT_EQ(form.info.Text(), "Welcome  MARY");
}

TEST_F(SaleKeypadTest, DoesNothingWhileACardIsRead) {
  // With login set to 2, neither box takes any key.
  state.login = 2;
  form.info.SetText("x");
  Keys({1, kDoubleZero});
  EXPECT_EQ(form.info.Text(), "x");
  EXPECT_EQ(form.Text2.Text(), "");
}

}  // namespace

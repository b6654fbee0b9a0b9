// The product keys, page keys, modifier keys and group keys of the sale
// screen: which product a key rings up, and what each key refuses.
#include <string>
#include <vector>

#include "tests/app/ring_up_fixture.h"

namespace {

using ring_up_test::RingUpTest;
using Row = std::vector<std::string>;

// One product key press, with page-down presses and an optional modifier before it, and the
// product number expected in the grid's first row.
struct KeyCase {
  const char* name;
  int page_downs;    // PG DN presses before the key
  int modifier;      // modifier key index, -1 for none
  int key;           // product key index
  const char* code;  // the product number rung up
};

class ProductKeyTest : public RingUpTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ProductKeyTest, RingsUpThePageAndModifierProduct) {
  const KeyCase& c = GetParam();
  // These numbers fit 40 keys a page and 1000 per modifier. Key 39 on page 1 is 40, key 0 on page
  // 2 is 41, and key 39 on page 5 is 4 × 40 + 40 = 200. Modifier index 1 adds 2000, so key 4 gives
  // 2005; modifier index 4 adds 5000, so page 5 key 39 gives 5200.
  for (int number : {2, 40, 41, 200, 2005, 5200}) AddItem(number, "P" + std::to_string(number), "10");
  for (int i = 0; i < c.page_downs; ++i) form.Command16_Click();
  if (c.modifier >= 0) form.Command12_Click(c.modifier);
  form.Command1_Click(c.key);
  EXPECT_EQ(form.grid.TextMatrix(1, 0), c.code);
  // The offset is back to 0 after the ring-up, so a modifier applies to a single key press.
  EXPECT_EQ(state.modifier_offset, 0);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// Each case's name becomes its test name; nine page-downs still ring up 200, because paging stops
// at page 5.
INSTANTIATE_TEST_SUITE_P(Keys, ProductKeyTest,
                         ::testing::Values(KeyCase{"SecondKeyOfPage1", 0, -1, 1, "2"},
                                           KeyCase{"LastKeyOfPage1", 0, -1, 39, "40"},
                                           KeyCase{"FirstKeyOfPage2", 1, -1, 0, "41"},
                                           KeyCase{"LastKeyOfPage5", 4, -1, 39, "200"},
                                           KeyCase{"PageDownStopsAtPage5", 9, -1, 39, "200"},
                                           KeyCase{"Modifier2OnKey4", 0, 1, 4, "2005"},
                                           KeyCase{"Modifier5OnTheLastKey", 4, 4, 39, "5200"}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// A condition that blocks the product key, set by arrange, and the one message it must show (""
// for a silent refusal).
struct RefusalCase {
  const char* name;
  void (*arrange)(Form1&, SaleState&);
  const char* message;  // "" for none
  bool rings_up_nothing;
};

class ProductKeyRefusalTest : public RingUpTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ProductKeyRefusalTest, RefusesAndAddsNothing) {
  const RefusalCase& c = GetParam();
  // Timer1 is switched on first, so the last check shows that every refusal switches it off.
  form.Timer1.SetEnabled(true);
  c.arrange(form, state);
  // An OK answer is queued only for a case that shows a message box.
  if (*c.message != '\0') dialogs.QueueAnswer(forms::vbOK);
  form.Command1_Click(0);
  EXPECT_EQ(dialogs.Messages(), *c.message == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "");
  // A refused key must not create the sale file.
  EXPECT_FALSE(SaleNewExists());
  EXPECT_FALSE(form.Timer1.Enabled());
}

// The pay-out case refuses without any message.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ProductKeyRefusalTest,
    ::testing::Values(
        RefusalCase{"OnScreenKeyboardUp", [](Form1& f, SaleState&) { f.Frame1.SetVisible(true); },
                    "Enter details on pop up box first", true},
        RefusalCase{"PreparationChoicesUp", [](Form1& f, SaleState&) { f.Frame4.SetVisible(true); },
                    "Enter details on pop up box first", true},
        RefusalCase{"NoClerk", [](Form1&, SaleState& s) { s.clerk_logged_on = false; }, "CLERK LOGON REQUIRED",
                    true},
        RefusalCase{"PasswordAwaited", [](Form1&, SaleState& s) { s.authorize = 3; }, "Password Required....",
                    true},
        RefusalCase{"PayOut", [](Form1&, SaleState& s) { s.pay_out_mode = true; }, "", true}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// Pressing modifier 3 after modifier 0 lights only key 3 and sets the offset to (3 + 1) × 1000 =
// 4000; a second press on key 3 clears the offset and restores its colour.
TEST_F(RingUpTest, ModifierKeysLightUpOneAtATimeAndGoOutOnASecondPress) {
  constexpr forms::Color kBase = forms::RGB(255, 192, 192);
  constexpr forms::Color kLit = forms::RGB(192, 0, 192);
  for (int i = 0; i < 5; ++i) form.Command12[i].SetBackColor(kBase);
  form.Command12_Click(0);
  form.Command12_Click(3);
  EXPECT_EQ(state.modifier_offset, 4000);
  EXPECT_EQ(form.Command12[0].BackColor(), kBase);
  EXPECT_EQ(form.Command12[3].BackColor(), kLit);
  form.Command12_Click(3);
  EXPECT_EQ(state.modifier_offset, 0);
  EXPECT_EQ(form.Command12[3].BackColor(), kBase);
}

// Without a clerk, each of the four keys in the loop shows the logon message and switches Timer1
// on, even from off. Command35 and Command19 also show it, six messages in all, and none of them
// changes the modifier, group page, list mode or Frame2.
TEST_F(RingUpTest, KeysWithoutAClerkRefuseAndRunTheExchangeTimerOutsideASale) {
  state.clerk_logged_on = false;
  // The unary plus turns each captureless lambda into a function pointer, so the braced list has
  // one element type.
  for (void (*press)(Form1&) : {+[](Form1& f) { f.Command12_Click(0); }, +[](Form1& f) { f.Command32_Click(0); },
                                 +[](Form1& f) { f.Command33_Click(); }, +[](Form1& f) { f.Command34_Click(); }}) {
    form.Timer1.SetEnabled(false);
    dialogs.QueueAnswer(forms::vbOK);
    press(form);
    EXPECT_TRUE(form.Timer1.Enabled());
  }
  dialogs.QueueAnswer(forms::vbOK);
  form.Command35_Click(0);
  dialogs.QueueAnswer(forms::vbOK);
  form.Command19_Click();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>(6, "CLERK LOGON REQUIRED"));
  EXPECT_EQ(state.modifier_offset, 0);
  EXPECT_EQ(state.group_page, 0);
  EXPECT_FALSE(state.group_list_mode);
  EXPECT_FALSE(form.Frame2.Visible());
}

// While the keys show tabs, a key picks a tab: the second tab page starts
// at tab 51.
TEST_F(RingUpTest, TabKeysPickTheirTab) {
  // The tab picked is (key_page − 10) × 50 + key index: page 11, key 3 gives 53, and page 10, key
  // 3 gives 3.
  state.tab_keys_shown = true;
  state.key_page = 11;
  form.Command1_Click(3);
  EXPECT_EQ(state.tab_index, 53);
  EXPECT_EQ(state.grid_row, 1);
  // A free tab asks for its name first; the keyboard is put away again.
  EXPECT_TRUE(form.Frame1.Visible());
  form.Frame1.SetVisible(false);
  state.tab_keys_shown = true;
  state.key_page = 10;
  form.Command1_Click(3);
  EXPECT_EQ(state.tab_index, 3);
  // Picking a tab opens the keyboard for its name, but it does not create SALE.NEW.
  EXPECT_FALSE(SaleNewExists());
}

// With a tab open, PG DN and PG UP move between tab pages 10 and 11 and keep the tab keys shown;
// PG UP at page 0 stays at 0.
TEST_F(RingUpTest, PageKeysTurnTabPagesOnlyWhileATabIsOpen) {
  state.tab_open = true;
  state.key_page = 10;
  form.Command16_Click();
  EXPECT_EQ(state.key_page, 11);
  EXPECT_TRUE(state.tab_keys_shown);
  form.Command15_Click();
  EXPECT_EQ(state.key_page, 10);
  state.key_page = 0;
  form.Command15_Click();
  EXPECT_EQ(state.key_page, 0);
}

// Only the three products of group 21 are listed, in table order, with both LATTE rows kept; TEA
// of group 2 is left out. Key 1 rings up product 5 at 20.00, and key 2 rings up product 8, its
// quotes and brackets unchanged.
TEST_F(RingUpTest, GroupKeyListsItsProductsInTableOrderWithDuplicates) {
  AddItem(5, "LATTE", "20", {{"group_number", std::int32_t{21}}});
  AddItem(6, "TEA", "12", {{"group_number", std::int32_t{2}}});
  AddItem(7, "LATTE", "22", {{"group_number", std::int32_t{21}}});
  AddItem(8, "O'NEIL'S [ALE]", "30", {{"group_number", std::int32_t{21}}});
  form.Command34_Click();  // group page 2: groups 21..40
  // key_page is set to 3 first, so the test shows the group key resetting it to 0.
  state.key_page = 3;
  form.Command32_Click(0);
  EXPECT_TRUE(state.group_list_mode);
  EXPECT_EQ(state.key_page, 0);
  ASSERT_EQ(form.List2.ListCount(), 3);
  EXPECT_EQ(form.List2.List(1), "LATTE");
  EXPECT_EQ(form.List2.List(2), "O'NEIL'S [ALE]");
  form.Command1_Click(1);
  form.Command1_Click(2);
  EXPECT_EQ(GridRow(1), (Row{"5", "LATTE", "1", "20.00"}));
  EXPECT_EQ(GridRow(2), (Row{"8", "O'NEIL'S [ALE]", "1", "30.00"}));

  // Command5 leaves group list mode and returns to group page 0.
  form.Command5_Click();
  EXPECT_FALSE(state.group_list_mode);
  EXPECT_EQ(state.group_page, 0);
}

}  // namespace

// The keyboard shortcuts and the entry box's Enter and Ctrl+D.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/basic/number_text.h"
#include "tests/app/logon_fixture.h"

namespace {

using Messages = std::vector<std::string>;

// Every test starts on the sale screen. CountPresses replaces whatever Click handler a button
// already had, so counted buttons record presses only. `presses` is shared across the whole test.
class KeyboardInputTest : public LogonTest {
 protected:
  KeyboardInputTest() { ShowSaleScreen(); }

  // Counts the presses of each key it is given.
  void CountPresses(std::initializer_list<forms::CommandButton*> keys) {
    for (forms::CommandButton* key : keys) {
      // The lambda captures the button pointer, so all counted buttons feed one map. A button
      // listed twice only has its handler replaced and still counts into a single entry.
      key->Click = [this, key] { ++presses[key]; };
    }
  }

  // Keyed by button address. A button that is missing from the map was never pressed.
  std::map<forms::CommandButton*, int> presses;
};

TEST_F(KeyboardInputTest, FunctionKeysPressTheirKeys) {
  // Cash is reached by both F5 and ADD. F10 is left out here because OtherKeysPressNothing expects
  // it to press nothing.
  const std::vector<std::pair<const char*, forms::CommandButton*>> shortcuts = {
      {"F1", &form.Correction}, {"F2", &form.Refund1},    {"F3", &form.Command6},  {"F4", &form.Command10},
      {"F5", &form.Cash},       {"F6", &form.CreditCard}, {"F7", &form.Voucher},   {"F8", &form.EFT},
      {"F9", &form.Command19},  {"F11", &form.Command9},  {"F12", &form.Command23}, {"ADD", &form.Cash},
      {"DEL", &form.Command3}};
  // All handlers are armed before any key is pressed, so a shortcut that fires the wrong button
  // shows up as an extra map entry rather than going uncounted.
  for (const auto& [key, button] : shortcuts) CountPresses({button});
  for (const auto& [key, button] : shortcuts) {
    SCOPED_TRACE(key);
    // Cleared for each key, so the one-entry map {button, 1} fails on a wrong button, on a second
    // button and on a double press.
    presses.clear();
    Press(key);
    EXPECT_EQ(presses, (std::map<forms::CommandButton*, int>{{button, 1}}));
  }
}

TEST_F(KeyboardInputTest, OtherKeysPressNothing) {
  // These are the buttons that have shortcuts, plus Command4 and Command28, which none of the keys
  // below may press either.
  CountPresses({&form.Correction, &form.Refund1, &form.Command6, &form.Command10, &form.Cash, &form.CreditCard,
                &form.Voucher, &form.EFT, &form.Command19, &form.Command9, &form.Command23, &form.Command3,
                &form.Command4, &form.Command28});
  for (const char* key : {"F10", "F13", "a", "Z", "7", "ESC", "TAB", "SUBTRACT", "DIVIDE", "HOME", "UP", "DOWN"}) {
    Press(key);
  }
  EXPECT_TRUE(presses.empty());
}

TEST_F(KeyboardInputTest, ShortcutOfASwitchedOffKeyDoesNothing) {
  CountPresses({&form.Cash, &form.Command3});
  // Both of Cash's shortcuts, F5 and ADD, are checked against the switched-off button.
  form.Cash.SetEnabled(false);
  form.Command3.SetEnabled(false);
  Press("F5");
  Press("ADD");
  Press("DEL");
  EXPECT_TRUE(presses.empty());
}

// The card, voucher and EFT tenders stay on their F-keys when the shop
// switched their keys off.
TEST_F(KeyboardInputTest, TenderShortcutsWorkWithTheirKeysSwitchedOff) {
  CountPresses({&form.CreditCard, &form.Voucher, &form.EFT});
  // Switched off after arming, yet F6 to F8 each still fire once. This is the opposite rule to
  // Cash and Command3 in the test above.
  for (forms::CommandButton* key : {&form.CreditCard, &form.Voucher, &form.EFT}) key->SetEnabled(false);
  Press("F6");
  Press("F7");
  Press("F8");
  EXPECT_EQ(presses, (std::map<forms::CommandButton*, int>{{&form.CreditCard, 1}, {&form.Voucher, 1}, {&form.EFT, 1}}));
}

TEST_F(KeyboardInputTest, NumericPadStarTakesItsStarOutBeforeX) {
  // The sentinel makes a handler that never ran fail the comparison, instead of matching an empty
  // entry.
  std::string entry_seen_by_x = "not run";
  // Reads the entry at the moment Command4 runs, so it shows whether the star was already removed.
  form.Command4.Click = [&] { entry_seen_by_x = form.info.Text(); };
  Type(form.info, "3");
  Press("MULTIPLY");
  // "3" then MULTIPLY types a star into info; X must see "3", not "3*".
  EXPECT_EQ(entry_seen_by_x, "3");

  // Where the star went elsewhere, nothing of the entry is taken.
  form.info.SetText("12");
  // Typing into Text2 gives it the focus, so the star goes there and not into info.
  form.Text2.SetVisible(true);
  Type(form.Text2, "");
  Press("MULTIPLY");
  // X still runs and reads info exactly as set, "12", with no character removed.
  EXPECT_EQ(entry_seen_by_x, "12");
  EXPECT_EQ(form.Text2.Text(), "*");
}

// The star goes from where it was typed and the caret stays there, so what
// X reads, and what is typed after it, is the entry as the clerk typed it.
TEST_F(KeyboardInputTest, NumericPadStarLeavesTheEntryAsTyped) {
  // The text typed, the keys that move the caret before the star, what X must read, and where the
  // caret must be when X runs.
  struct Case {
    const char* typed;
    std::vector<const char*> keys_before_star;
    const char* entry_seen_by_x;
    int caret;
  };
  // With "12" and LEFT, the caret is at 1 and the star makes "1*2"; removing it leaves "12" with
  // the caret still at 1. With "2*5", the entry becomes "2*5*" and only the typed star goes,
  // leaving the caret at 3.
  const Case cases[] = {
      {"3", {}, "3", 1},
      {"12", {"LEFT"}, "12", 1},      // typed between the digits
      {"2*5", {}, "2*5", 3},          // an earlier star stays
      {"12", {"HOME"}, "12", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string seen = "not run";
    int caret = -1;
    // Set again for each case because the lambda captures this iteration's `seen` and `caret` by
    // reference.
    form.Command4.Click = [&] {
      seen = form.info.Text();
      caret = form.info.SelStart();
    };
    form.info.SetText("");
    Type(form.info, c.typed);
    for (const char* key : c.keys_before_star) Press(key);
    Press("MULTIPLY");
    EXPECT_EQ(seen, c.entry_seen_by_x);
    EXPECT_EQ(caret, c.caret);
    // Nothing is left selected, so the next keystroke inserts at the caret instead of replacing
    // text.
    EXPECT_EQ(form.info.SelLength(), 0);
  }
}

// Without X (switched off, or not there) the star does not half-work: the
// number before it is not glued to the next code, whose product is rung up.
TEST_F(KeyboardInputTest, NumericPadStarWithoutXNeverMakesAnotherCode) {
  db::Recordset products = till.veldo().OpenRecordset("Products");
  // Besides 101, both codes that gluing "3" to "101" could form exist, and so does 3 alone, so any
  // wrong ring-up lands as a different code in the grid.
  for (double id : {101.0, 1013.0, 3101.0, 3.0}) {
    products.AddNew();
    products.SetField("PRODUCTID", id);
    products.SetField("ProductName", "ITEM " + basic::NumberText(id));
    products.SetField("price1", basic::Variant(std::string("1")));
    products.SetField("preset_item", true);
    products.Update();
  }
  // A clerk is logged on so Enter rings the code up rather than asking for the clerk.
  SetClerk(5, "MARY", "42", "");
  LogOn("5", "42");
  for (const bool switched_off : {false, true}) {
    SCOPED_TRACE(switched_off ? "X switched off" : "no X");
    if (switched_off) {
      form.Command4.Click = [] { ADD_FAILURE() << "X pressed while switched off"; };
      form.Command4.SetEnabled(false);
    } else {
      // An empty handler stands for an X with nothing to run.
      form.Command4.Click = forms::Event<>::Handler();
    }
    form.info.SetText("");
    Type(form.info, "3");
    Press("MULTIPLY");
    TypeHere("101");
    // After the star the entry holds only what was typed next; the 3 is neither kept in front nor
    // glued on.
    EXPECT_EQ(form.info.Text(), "101");
    Press("ENTER");
    // grid_row is one past the last written row, so grid_row - 1 is the line just rung up.
    EXPECT_EQ(form.grid.TextMatrix(state.grid_row - 1, 0), "101");
  }
  EXPECT_EQ(dialogs.Messages(), Messages{});
}

TEST_F(KeyboardInputTest, EnterAndArrowsServeTheProductSearchWhileItIsShown) {
  CountPresses({&form.Command28});
  form.Frame2.SetVisible(true);
  Type(form.Text3, "CO");
  Press("ENTER");
  EXPECT_EQ(presses[&form.Command28], 1);
  Press("DOWN");
  EXPECT_TRUE(form.List1.HasFocus());

  form.Frame2.SetVisible(false);
  Type(form.info, "");
  // Answers the logon message that the entry box's own Enter shows once the search is hidden.
  dialogs.QueueAnswer(forms::vbOK);
  Press("ENTER");
  EXPECT_EQ(presses[&form.Command28], 1);
  EXPECT_EQ(dialogs.Messages(), Messages{"CLERK LOGON REQUIRED.."}) << "the entry box's own Enter";
  Press("UP");
  EXPECT_TRUE(form.info.HasFocus());
}

TEST_F(KeyboardInputTest, EnterWithoutAClerkResetsTheSaleAndAsksForTheClerk) {
  // Each value set here is dirty, so each expectation below proves a separate reset.
  form.grid.SetTextMatrix(1, 1, "COKE");
  state.grid_row = 3;
  state.qty_multiplier = 4;
  form.Timer1.SetEnabled(false);
  dialogs.QueueAnswer(forms::vbOK);
  Type(form.info, "101");
  Press("ENTER");

  EXPECT_EQ(dialogs.Messages(), Messages{"CLERK LOGON REQUIRED.."});
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "");
  EXPECT_EQ(form.grid.TextMatrix(0, 1), "DESCRIPTION");
  EXPECT_EQ(state.grid_row, 1);
  EXPECT_EQ(state.qty_multiplier, 1.0f);
  EXPECT_EQ(form.info.Text(), "ENTER CLERK ID...");
  EXPECT_TRUE(form.info.HasFocus());
  // 17 is the length of "ENTER CLERK ID...", so the whole prompt is selected and the next typing
  // replaces it.
  EXPECT_EQ(form.info.SelLength(), 17);
  EXPECT_TRUE(form.Timer1.Enabled());
}

TEST_F(KeyboardInputTest, ScanWithoutAClerkIsRefusedTheSameWay) {
  dialogs.QueueAnswer(forms::vbOK);
  Type(form.info, ";6001234567890");
  // ";6001234567890" is 14 characters, all masked once the leading ";" marks a scan.
  EXPECT_EQ(form.info.DisplayText(), std::string(14, '*'));
  ASSERT_TRUE(forms::PressKey(app, forms::KeyForCharacter(4)));  // the scanner's Ctrl+D
  // Lets the queued key event be handled before the checks.
  app.DoEvents();

  EXPECT_EQ(dialogs.Messages(), Messages{"CLERK LOGON REQUIRED.."});
  EXPECT_EQ(form.info.Text(), "ENTER CLERK ID...");
  EXPECT_EQ(form.info.PasswordChar(), "");
  EXPECT_FALSE(state.clerk_logged_on);
}

// Enter after a typed code and the scanner's Ctrl+D after its ";" and code
// each ring the product up, once.
TEST_F(KeyboardInputTest, EnterAndScannerEndRingUpTheCodeInTheEntryBox) {
  db::Recordset products = till.veldo().OpenRecordset("Products");
  products.AddNew();
  products.SetField("PRODUCTID", 101.0);
  products.SetField("ProductName", "COKE");
  products.SetField("price1", basic::Variant(std::string("12.50")));
  products.SetField("preset_item", true);
  products.Update();
  SetClerk(5, "MARY", "42", "");
  LogOn("5", "42");

  Type(form.info, "101");
  Press("ENTER");
  Type(form.info, ";101");
  ASSERT_TRUE(forms::PressKey(app, forms::KeyForCharacter(4)));
  app.DoEvents();

  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "COKE");
  EXPECT_EQ(form.grid.TextMatrix(2, 1), "COKE");
  // Row 3 stays empty, so each ending rang the code up exactly once.
  EXPECT_EQ(form.grid.TextMatrix(3, 1), "");
  EXPECT_EQ(state.sale_item_count, 2);
  EXPECT_EQ(form.info.Text(), "COKE");
  EXPECT_EQ(form.info.PasswordChar(), "") << "the scanned code is no secret once rung up";
}

TEST_F(KeyboardInputTest, F12IsClerkId) {
  SetClerk(5, "MARY", "42", "");
  Type(form.info, "5");
  Press("F12");
  EXPECT_EQ(state.login, 1);
  TypeHere("42");
  // With the clerk number taken (login 1), the second F12 checks the typed code 42.
  Press("F12");
  EXPECT_TRUE(state.clerk_logged_on);
}

}  // namespace

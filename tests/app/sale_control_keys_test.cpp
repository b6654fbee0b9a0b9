// The sale control keys where the sale screen's state decides: armed modes
// given up, a correction refused whole, the FUNCTION frame beside a waiting
// password, and the quantities X takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/sale_record.h"
#include "tests/app/logon_fixture.h"

namespace {

using Messages = std::vector<std::string>;

class SaleControlKeysTest : public LogonTest {
 protected:
  SaleControlKeysTest() {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 101.0);
    products.SetField("ProductName", "COKE");
    products.SetField("price1", basic::Variant(std::string("12.50")));
    products.SetField("preset_item", true);
    products.Update();
    SetClerk(5, "MARY", "42", "");
    SetClerk(6, "BOSS", "", "4321");
  }

  void Start() {
    ShowSaleScreen();
    LogOn("5", "42");
  }

  void RingUpCoke() {
    Type(form.info, "101");
    Press("ENTER");
  }

  // What the PO key leaves when it is armed: its marker on the next row and
  // in the entry box, and its line in SALE.NEW.
  void ArmPayOut() {
    state.pay_out_mode = true;
    state.sale_active = true;
    form.grid.SetRow(state.grid_row);
    form.grid.SetCol(1);
    form.grid.SetText("PAY OUT");
    ++state.grid_row;
    form.info.SetText("PAY OUT");
    SaleRecord line;
    line.code = "-1";
    line.description = "PAY OUT";
    line.clerk_no = state.clerk_number;
    ASSERT_TRUE(AppendSaleRecord(SaleNewPath(till.data), line));
  }

  std::string SaleFile() { return dir.Exists("SALE.NEW") ? dir.Read("SALE.NEW") : "(none)"; }
};

TEST_F(SaleControlKeysTest, PayOutGivenUpLeavesNeitherMarkerNorLine) {
  Start();
  for (forms::CommandButton* key : {&form.Command3, &form.Correction}) {
    SCOPED_TRACE(key->Name());
    ArmPayOut();
    Click(*key);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_FALSE(state.pay_out_mode);
    EXPECT_FALSE(state.sale_active);
    EXPECT_EQ(state.grid_row, 1);
    EXPECT_EQ(form.grid.TextMatrix(1, 1), "");
    EXPECT_EQ(form.info.Text(), "");
    EXPECT_FALSE(dir.Exists("SALE.NEW"));
  }
}

// The Delete key empties the entry box before CLEAR runs; a typed amount is
// cleared first and the pay out given up by the next CLEAR.
TEST_F(SaleControlKeysTest, PayOutGivenUpByDeleteAndAfterATypedAmount) {
  Start();
  ArmPayOut();
  form.info.TrySetFocus();
  form.info.SelectAll();
  Press("DELETE");
  EXPECT_FALSE(state.pay_out_mode);
  EXPECT_EQ(state.grid_row, 1);
  EXPECT_FALSE(dir.Exists("SALE.NEW"));

  ArmPayOut();
  form.info.SetText("12");
  Click(form.Command3);
  EXPECT_TRUE(state.pay_out_mode);
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "PAY OUT");
  EXPECT_EQ(form.info.Text(), "");
  Click(form.Command3);
  EXPECT_FALSE(state.pay_out_mode);
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "");
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The freed marker row is where the next line goes: the item above it stays.
TEST_F(SaleControlKeysTest, MarkerGivenUpByCorrFreesOnlyItsOwnRow) {
  Start();
  RingUpCoke();
  const std::string coke_lines = SaleFile();
  ArmPayOut();
  Click(form.Correction);
  EXPECT_EQ(state.grid_row, 2);
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(SaleFile(), coke_lines);

  RingUpCoke();
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "COKE");
  EXPECT_EQ(form.grid.TextMatrix(2, 1), "COKE");
  EXPECT_EQ(state.grid_row, 3);
  EXPECT_EQ(state.balance_due, basic::Currency::FromInt(25));
}

TEST_F(SaleControlKeysTest, CorrectionOfALineWithoutItsProductChangesNothing) {
  Start();
  RingUpCoke();
  {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.MoveLast();
    products.Edit();
    products.SetField("PRODUCTID", 999.0);
    products.Update();
  }
  const std::string lines = SaleFile();
  dialogs.QueueAnswer(forms::vbOK);
  Click(form.Correction);
  EXPECT_EQ(dialogs.Messages(), Messages{"PLU NOT FOUND... "});
  EXPECT_EQ(SaleFile(), lines);
  EXPECT_EQ(form.grid.TextMatrix(2, 1), "");
  EXPECT_EQ(state.grid_row, 2);
  EXPECT_EQ(state.sale_item_count, 1);
  EXPECT_EQ(state.balance_due, basic::Currency::FromRaw(125000));
  EXPECT_FALSE(state.last_item_corrected);
}

// An unlocked FUNCTION opens beside a waiting key and leaves it waiting; a
// locked one answers "Sequence Error...." and ends the other key's request.
TEST_F(SaleControlKeysTest, FunctionWhileAnotherKeyWaits) {
  struct Case {
    int function_flag;
    bool frame_open;
    std::uint8_t authorize_after;
    Messages messages;
  };
  const Case cases[] = {{0, true, 2, {}}, {1, false, 0, {"Sequence Error...."}}};
  Start();
  RingUpCoke();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function_flag);
    WriteButtons({{2, 1}, {54, c.function_flag}});
    Click(form.Command6);
    ASSERT_EQ(state.authorize, 2);
    Type(form.Text2, "43");
    if (!c.messages.empty()) dialogs.QueueAnswer(forms::vbOK);
    Click(form.Command18);
    EXPECT_EQ(dialogs.Messages(), c.messages);
    EXPECT_EQ(form.Frame5.Visible(), c.frame_open);
    EXPECT_EQ(state.authorize, c.authorize_after);
    EXPECT_FALSE(form.Text2.Visible());
    EXPECT_EQ(form.Text2.Text(), "");
    form.Frame5.SetVisible(false);
    dialogs.ClearRecords();
    state.authorize = 0;
  }
}

// CLEAR during a second request of an armed VOID gives up only the request;
// the VOID stays shown and the next CLEAR ends it.
TEST_F(SaleControlKeysTest, ClearEndsThePasswordFirstAndTheArmedVoidNext) {
  WriteButtons({{2, 1}});
  Start();
  RingUpCoke();
  Click(form.Command6);
  Type(form.Text2, "4321");
  Click(form.Command6);
  ASSERT_TRUE(state.void_mode);
  Click(form.Command6);
  ASSERT_EQ(state.authorize, 2);

  Click(form.Command3);
  EXPECT_EQ(state.authorize, 0);
  EXPECT_TRUE(state.void_mode);
  EXPECT_EQ(form.info.Text(), "V O I D");
  EXPECT_EQ(form.grid.TextMatrix(2, 1), "V O I D");

  Click(form.Command3);
  EXPECT_FALSE(state.void_mode);
  EXPECT_EQ(form.grid.TextMatrix(2, 1), "");
  EXPECT_EQ(state.grid_row, 2);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(SaleControlKeysTest, WhatXTakesAsAQuantity) {
  struct Case {
    const char* entry;
    const char* message;  // nullptr: taken
    const char* line;
  };
  const Case cases[] = {
      {"2.5", nullptr, "2.5   X"},
      {"-2", nullptr, "-2   X"},
      {"0", nullptr, "0   X"},
      {"9999", nullptr, "9999   X"},
      {"10000", "Multiplier Value too LARGE", ""},
      {"-10000", "Multiplier Value too LARGE", ""},
      {"1e300", "Multiplier Value too LARGE", ""},
      {"", "Please Enter a numeric value", ""},
      {"3X", "Please Enter a numeric value", ""},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    form.info.SetText(c.entry);
    if (c.message) dialogs.QueueAnswer(forms::vbOK);
    Click(form.Command4);
    EXPECT_EQ(dialogs.Messages(), c.message ? Messages{c.message} : Messages{});
    EXPECT_EQ(form.grid.TextMatrix(1, 1), c.line);
    EXPECT_EQ(form.info.Text(), "");
    EXPECT_EQ(state.grid_row, c.message ? 1 : 2);
    EXPECT_FALSE(state.sale_active);
    if (!c.message) Click(form.Command3);
    EXPECT_EQ(state.qty_multiplier, 1.0f);
    EXPECT_EQ(state.grid_row, 1);
    dialogs.ClearRecords();
  }
}

}  // namespace

namespace {

// Each key's refusals: the message, and nothing armed, opened or written.
TEST_F(SaleControlKeysTest, RefusalsLeaveTheSaleAsItWas) {
  struct Case {
    const char* name;
    std::function<void(SaleState&)> setup;
    forms::CommandButton* key;
    const char* message;
    bool void_armed_after;
  };
  const auto pay_out = [](SaleState& s) { s.pay_out_mode = true; };
  const auto open_tab = [](SaleState& s) { s.tab_open = true; };
  const auto no_clerk = [](SaleState& s) { s.clerk_logged_on = false; };
  const auto void_armed = [](SaleState& s) { s.void_mode = true; };
  const Case cases[] = {
      {"VOID in a pay out", pay_out, &form.Command6, "Finalise PAID OUT first", false},
      {"VOID in a tab with nothing due", open_tab, &form.Command6,
       "You cannot do a VOID on a TAB with no items on it...", false},
      {"REFUND in a pay out", pay_out, &form.Refund1, "Finalise PAID OUT first", false},
      {"REFUND in a tab", open_tab, &form.Refund1, "REFUNDS not permitted in TAB SALES....", false},
      {"REFUND without a clerk", no_clerk, &form.Refund1, "CLERK LOGON REQUIRED", false},
      {"FUNCTION without a clerk", no_clerk, &form.Command18, "CLERK LOGON REQUIRED", false},
      {"PRICE SHIFT without a clerk", no_clerk, &form.Command20, "CLERK LOGON REQUIRED", false},
      {"PLU without a clerk", no_clerk, &form.Command8, "CLERK LOGON REQUIRED", false},
      {"CORR with VOID armed", void_armed, &form.Correction, "Sequence Error....Press Clear", true},
  };
  Start();
  const std::string shift_tag = form.Command20.Tag();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A sale whose only line is an account's opening line.
    form.ResetSaleGrid();
    form.ResetSaleState(1);
    state.tab_open = false;
    if (!state.clerk_logged_on) LogOn("5", "42");
    form.grid.SetTextMatrix(1, 1, "TAB 1 OPENED...");
    state.grid_row = 2;
    state.sale_active = true;
    c.setup(state);
    dialogs.ClearRecords();
    dialogs.QueueAnswer(forms::vbOK);
    Click(*c.key);
    EXPECT_EQ(dialogs.Messages(), Messages{c.message});
    EXPECT_FALSE(state.refund_mode);
    EXPECT_EQ(state.void_mode, c.void_armed_after);
    EXPECT_FALSE(state.price_shift_mode);
    EXPECT_EQ(form.Command20.Tag(), shift_tag);
    EXPECT_FALSE(form.Frame5.Visible());
    EXPECT_EQ(form.grid.TextMatrix(2, 1), "");
    EXPECT_FALSE(dir.Exists("SALE.NEW"));
  }
}

// Lines that carry no item to take back: CORR does nothing at all, as the
// sale's lines tell it.
TEST_F(SaleControlKeysTest, CorrHasNothingToTakeBackAfterABalanceLine) {
  Start();
  RingUpCoke();
  const std::string coke = SaleFile();
  for (const char* line : {"SUBTOTAL", "STILL DUE", "Balance B/F..."}) {
    SCOPED_TRACE(line);
    const std::string lines = coke + "\"0\",\"" + line + "\",0,12.5,1,0,0\r\n";
    dir.Write("SALE.NEW", lines);
    form.grid.SetTextMatrix(2, 1, line);
    form.grid.SetTextMatrix(2, 3, "12.50");
    form.grid.SetRow(2);
    state.grid_row = 3;
    Click(form.Correction);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(SaleFile(), lines);
    EXPECT_EQ(state.grid_row, 3);
    EXPECT_FALSE(state.last_item_corrected);
  }
}

// Preparation lines under an item of three: one reversed line with the whole
// amount and the quantity taken back, not the copy of the item row.
TEST_F(SaleControlKeysTest, CorrReachesTheItemAboveItsPreparationLines) {
  Start();
  Type(form.info, "3");
  Click(form.Command4);
  RingUpCoke();
  for (int row : {3, 4}) {
    form.grid.SetTextMatrix(row, 1, "***NO ICE***");
    form.grid.SetTextMatrix(row, 3, ".00");
  }
  dir.Write("SALE.NEW", SaleFile() + "\"-2\",\"***NO ICE***\",0,0,5,0,0\r\n\"-2\",\"***NO ICE***\",0,0,5,0,0\r\n");
  form.grid.SetRow(4);
  state.grid_row = 5;
  const std::string lines = SaleFile();
  Click(form.Correction);
  EXPECT_EQ(form.grid.TextMatrix(5, 1), "CORRECTION");
  EXPECT_EQ(form.grid.TextMatrix(6, 1), "3   X  COKE");
  EXPECT_EQ(form.grid.TextMatrix(6, 3), "-37.50");
  EXPECT_EQ(form.grid.TextMatrix(7, 1), "");
  EXPECT_EQ(state.grid_row, 7);
  EXPECT_EQ(state.sale_item_count, 0);
  EXPECT_EQ(state.balance_due, basic::Currency());
  EXPECT_EQ(SaleFile(), lines + "\"-1\",\"CORRECTION\",0,0,5,0,0\r\n"
                                "\"101\",\"3   X  COKE\",-3,-37.5,5,0,0\r\n"
                                "\"0\",\"ITEMS\",0,0,5,0,0\r\n");
}

}  // namespace

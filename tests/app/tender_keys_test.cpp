// The card, voucher and tip keys' dialogs, and the tip on an account, which
// waits for the account's bill.
#include <string>
#include <vector>

#include "platform/forms/dialog_constants.h"
#include "tests/app/ring_up_fixture.h"

namespace {

using ring_up_test::RingUpTest;

// Each test starts from one sale line: PLU 101, COKE at 12.50, rung up by typing. The sale file as
// it stands then is kept in sale_before, and the dialog records are cleared, so later checks count
// only the dialogs the test itself raises.
class TenderKeysTest : public RingUpTest {
 protected:
  TenderKeysTest() {
    AddItem(101, "COKE", "12.50");
    RingUpTyped("101");
    sale_before = SaleNew();
    // Clearing here drops any dialogs raised while ringing up the item, so the counts below start
    // at zero.
    dialogs.ClearRecords();
  }

  // Writes the bill_prnt field of row tab_index in the media's Tabs table; tip_Click checks this
  // field for the open account.
  void SetBillPrinted(int tab_index, bool printed) {
    sale_screen_test::SetField(till.media(), "Tabs", tab_index, "bill_prnt", basic::Variant(printed));
  }

  std::string sale_before;
};

TEST_F(TenderKeysTest, ConfirmationsAreYesNoWithNoAsDefault) {
  // One No is queued before each click, so each key uses one answer. The keys are called through
  // member pointers on form.
  for (auto key : {&Form1::CreditCard_Click, &Form1::EFT_Click, &Form1::Voucher_Click}) {
    dialogs.QueueAnswer(forms::vbNo);
    (form.*key)();
  }
  // Three records, one confirmation per key: answering No raises nothing more.
  ASSERT_EQ(dialogs.Dialogs().size(), 3u);
  for (const auto& box : dialogs.Dialogs()) {
    EXPECT_EQ(box.title, "Confirm");
    // vbDefaultButton2 makes No, the second button of Yes/No, the default.
    EXPECT_EQ(box.buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
  }
  EXPECT_EQ(SaleNew(), sale_before);
  EXPECT_FALSE(state.amount_tendered);
}

TEST_F(TenderKeysTest, VoucherAsksForItsReference) {
  // The answers are used in order: Yes to the confirmation, cancel to the reference prompt, then
  // OK to the message that follows the cancel.
  dialogs.QueueAnswer(forms::vbYes);
  dialogs.QueueInputCancel();
  dialogs.QueueAnswer(forms::vbOK);
  form.Voucher_Click();
  ASSERT_EQ(dialogs.Dialogs().size(), 3u);
  const auto& input = dialogs.Dialogs()[1];
  EXPECT_EQ(input.kind, forms::ScriptedDialogHost::Record::Kind::Input);
  EXPECT_EQ(input.prompt, "Enter voucher reference:");
  EXPECT_EQ(input.title, "Voucher Reference Number Required");
  EXPECT_EQ(input.default_text, "");
  // The third dialog is the OK-only message shown after the reference prompt is cancelled.
  EXPECT_EQ(dialogs.Dialogs()[2].buttons, forms::vbOKOnly);
  EXPECT_EQ(SaleNew(), sale_before);
}

// Account 2 is open but its bill is not printed, so tip_Click refuses the tip.
TEST_F(TenderKeysTest, TipOnAnAccountWaitsForItsBill) {
  state.tab_open = true;
  state.tab_index = 2;
  SetBillPrinted(2, false);
  form.info.SetText("10");
  dialogs.QueueAnswer(forms::vbOK);
  form.tip_Click();
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"You must do a TABLE PRINT before entering a TIP amount...."}));
  EXPECT_FALSE(state.tip_active);
  // The typed tip amount is cleared after the refusal.
  EXPECT_EQ(form.info.Text(), "");

  // Another account's bill does not count.
  SetBillPrinted(1, true);
  form.info.SetText("10");
  dialogs.QueueAnswer(forms::vbOK);
  form.tip_Click();
  EXPECT_FALSE(state.tip_active);

  // Records are cleared so that the empty-messages check covers only the third attempt, which has
  // no answer queued because no message is expected.
  dialogs.ClearRecords();
  SetBillPrinted(2, true);
  form.info.SetText("10");
  form.tip_Click();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(state.tip_active);
  // The account's own tender books the tip onto it.
  EXPECT_EQ(SaleNew(), sale_before + "\"0\",\"TIP\",0,10,3,0,0\r\n\"0\",\"TOTAL DUE\",0,22.5,3,0,0\r\n");
  // 12.50 for the COKE plus the 10 tip gives 22.50, the same figure as the TOTAL DUE row.
  EXPECT_EQ(state.balance_due, basic::CCur(22.5));
}

// The customer sees each tender row, then what is still due; a tip, then
// the new subtotal.
TEST_F(TenderKeysTest, CustomerDisplayFollowsTheTenders) {
  OpenDisplayPort();
  form.info.SetText("5");
  dialogs.QueueAnswer(forms::vbYes);
  form.CreditCard_Click();
  // 29 + 34 bytes: a four-byte prefix, the label, two bytes and a 19-character right-aligned
  // amount per row. "CARD" gives 4+4+2+19 = 29 and "STILL DUE" gives 4+9+2+19 = 34. 7.50 is 12.50
  // less the 5.00 card tender.
  EXPECT_EQ(display.Receive(29 + 34), "\x1F\x02\x0C\x0A"
                                      "CARD"
                                      "\x0A\x0D"
                                      "               5.00"
                                      "\x1F\x02\x0C\x0A"
                                      "STILL DUE"
                                      "\x0A\x0D"
                                      "               7.50");
  form.info.SetText("20");
  form.tip_Click();
  // "TIP" gives 4+3+2+19 = 28 and "SUBTOTAL" gives 4+8+2+19 = 33. The subtotal 27.50 is the 7.50
  // still due plus the 20.00 tip.
  EXPECT_EQ(display.Receive(28 + 33), "\x1F\x02\x0C\x0A"
                                      "TIP"
                                      "\x0A\x0D"
                                      "              20.00"
                                      "\x1F\x02\x0C\x0A"
                                      "SUBTOTAL"
                                      "\x0A\x0D"
                                      "              27.50");
  // Nothing beyond those four rows reached the display.
  EXPECT_TRUE(display.Quiet());
}

}  // namespace

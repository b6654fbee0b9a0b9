// Tenders on an open account: the tip of a billed account, the refusals of
// card and EFT over the balance, and a voucher above it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/form1_fixture.h"

namespace {

using Messages = std::vector<std::string>;

// Account 3 owes 40.00; it is reopened, its bill printed or not.
class TabTenderTest : public Form1Test {
 protected:
  // tab_total_raw is in raw currency units: 400000 is 40.00. Key 2 opens account 3 here. The
  // ASSERTs return only from this helper, not from the calling test.
  void OpenAccount(bool billed, std::int64_t tab_total_raw = 400000) {
    SetFlags({"TABS"});
    till.media().Execute("UPDATE Tabs SET active = -1, Tab_Total = ?, cust_name = 'ANNA', bill_prnt = ? "
                         "WHERE ID = 3",
                         {basic::Variant(basic::Currency::FromRaw(tab_total_raw)), basic::Variant(billed)});
    // The COKE line at 40 matches the 40.00 Tab_Total.
    dir.Write("TAB/TAB3.NEW", "\"-1\",\"TAB 3 OPENED...(ANNA)\",0,0,1,0,0\r\n\"101\",\"COKE\",1,40,1,0,0\r\n");
    form.Show();
    state.clerk_logged_on = true;
    state.clerk_number = 1;
    form.Command14_Click();
    form.Command1_Click(2);
    ASSERT_TRUE(state.tab_open);
    ASSERT_EQ(state.balance_due, basic::Currency::FromRaw(tab_total_raw));
  }
  // Each helper opens a fresh recordset, so it reads the values now in the database, rendered by
  // ToString (e.g. "5", "False").
  std::string Media(const char* field) { return till.media().OpenRecordset("media").Field(field).ToString(); }
  std::string Clerk(const char* field) {
    db::Recordset clerks = till.media().OpenRecordset("clerk");
    clerks.FindFirst("clerknum", db::CompareOp::Equal, basic::Variant(std::int32_t{1}));
    return clerks.Field(field).ToString();
  }
  std::string Tab(const char* field) {
    db::Recordset tabs = till.media().OpenRecordset("Tabs");
    tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(std::int32_t{3}));
    return tabs.Field(field).ToString();
  }
  std::string Row(int row, int col) { return form.grid.TextMatrix(row, col); }
};

TEST_F(TabTenderTest, ATipOnABilledAccountRaisesItsBalanceAndLocksIt) {
  OpenAccount(true);
  // The grid row is taken before the tip. The TIP row lands there and TOTAL DUE lands on the row
  // below it.
  const std::int16_t row = state.grid_row;
  form.info.SetText("5");
  form.tip_Click();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(state.tip_active);
  EXPECT_EQ(Row(row, 1), "TIP");
  EXPECT_EQ(Row(row, 3), "5.00");
  EXPECT_EQ(Row(row + 1, 1), "TOTAL DUE");
  // 40 owed plus the 5 tip gives 45. The clerk's total goes to -5, and nothing counts as a tab
  // payment.
  EXPECT_EQ(Row(row + 1, 3), "45.00");
  EXPECT_EQ(state.balance_due, basic::CCur(45));
  EXPECT_EQ(Tab("Tab_Total"), "45");
  EXPECT_EQ(Media("tip"), "5");
  EXPECT_EQ(Media("tab_payment"), "0");
  EXPECT_EQ(Clerk("tip"), "5");
  EXPECT_EQ(Clerk("clerk_total"), "-5");
  EXPECT_EQ(form.info.Text(), "");
  // Saved with a tip on it: refused, the account stays open.
  dialogs.QueueAnswer(forms::vbOK);
  // Saving with a tip on the account is refused, so a tipped account can only be closed by
  // settling it.
  form.Command27_Click();
  EXPECT_EQ(dialogs.Messages(), Messages{"TIP VALUE has been entered....Table must be cashed off to continue"});
  EXPECT_TRUE(state.tab_open);
}

TEST_F(TabTenderTest, ATipBeforeTheBillIsRefusedAndBooksNothing) {
  OpenAccount(false);
  form.info.SetText("5");
  dialogs.QueueAnswer(forms::vbOK);
  form.tip_Click();
  // Without a printed bill the tip is refused, and the entry box is still cleared.
  EXPECT_EQ(dialogs.Messages(), Messages{"You must do a TABLE PRINT before entering a TIP amount...."});
  EXPECT_FALSE(state.tip_active);
  EXPECT_EQ(state.balance_due, basic::CCur(40));
  EXPECT_EQ(Media("tip"), "0");
  EXPECT_EQ(form.info.Text(), "");
}

TEST_F(TabTenderTest, CardAndEftAboveTheBalanceAreRefusedAndBelowItArePartPayments) {
  OpenAccount(true);
  const struct {
    std::int16_t mode;
    const char* typed;
    const char* message;
  } refusals[] = {
      {2, "40.01", "Overtendering not allowed for Credit Card Payments"},
      {4, "41", "Overtendering not allowed for EFT Payments"},
      {1, "0", "The amount tendered must be more than 0"},
      {1, "-5", "The amount tendered must be more than 0"},
  };
  // One OK is queued per refusal, and back() checks only the latest message. Passing -1 makes the
  // amount come from the entry box, as typed.
  for (const auto& refusal : refusals) {
    form.info.SetText(refusal.typed);
    dialogs.QueueAnswer(forms::vbOK);
    form.TenderTabPayment(refusal.mode, basic::Currency::FromInt(-1));
    EXPECT_EQ(dialogs.Messages().back(), refusal.message) << refusal.typed;
    EXPECT_EQ(state.balance_due, basic::CCur(40)) << refusal.typed;
  }
  EXPECT_EQ(Media("credit_card"), "0");
  form.info.SetText("15");
  // A card payment of 15 is under the 40 balance, so it is a part payment: 40 − 15 = 25, and the
  // account stays open.
  form.TenderTabPayment(2, basic::Currency::FromInt(-1));
  EXPECT_EQ(state.balance_due, basic::CCur(25));
  EXPECT_EQ(Media("credit_card"), "15");
  EXPECT_EQ(Media("tab_payment"), "15");
  EXPECT_EQ(Tab("Tab_Total"), "25");
  EXPECT_TRUE(state.tab_open);
}

// A voucher of 50 on 40 owed books 40 as other_media and the 10 surplus as media_1. CHANGE shows
// .00, and the account's file is retired to TAB3.OLD.
TEST_F(TabTenderTest, AVoucherAboveTheBalanceSettlesWithItsSurplusAndNoChange) {
  OpenAccount(true);
  const std::int16_t row = state.grid_row;
  form.info.SetText("50");
  form.TenderTabPayment(3, basic::Currency::FromInt(-1));
  EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front();
  EXPECT_FALSE(state.tab_open);
  EXPECT_EQ(Row(row + 1, 1), "VOUCHER REF:  50.00");
  EXPECT_EQ(Row(row + 2, 1), "VOUCHER");
  EXPECT_EQ(Row(row + 2, 3), "50.00");
  EXPECT_EQ(Row(row + 3, 1), "CHANGE");
  EXPECT_EQ(Row(row + 3, 3), ".00");
  EXPECT_EQ(Media("other_media"), "40");
  EXPECT_EQ(Media("media_1"), "10");
  EXPECT_EQ(Media("tab_payment"), "40");
  EXPECT_EQ(Clerk("clerk_total"), "40");
  EXPECT_EQ(Tab("active"), "False");
  EXPECT_EQ(Tab("cust_name"), "TAB 3");
  EXPECT_FALSE(dir.Exists("TAB/TAB3.NEW"));
  EXPECT_TRUE(dir.Exists("TAB/TAB3.OLD"));
}

TEST_F(TabTenderTest, NothingTypedSettlesABilledAccountThatOwesNothing) {
  // A zero balance with nothing typed closes the account with Cash_Click, booking no cash.
  OpenAccount(true, 0);
  form.Cash_Click();
  EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front();
  EXPECT_FALSE(state.tab_open);
  EXPECT_EQ(Tab("active"), "False");
  EXPECT_EQ(Media("Cash"), "0");
  EXPECT_EQ(form.Command21.Caption(), ".00");
}

TEST_F(TabTenderTest, AnAccountFileTooLongForTheGridOpensWithItsBalanceAndAMessage) {
  SetFlags({"TABS"});
  till.media().Execute("UPDATE Tabs SET active = -1, Tab_Total = 400000, cust_name = 'ANNA' WHERE ID = 3");
  std::string file = "\"-1\",\"TAB 3 OPENED...(ANNA)\",0,0,1,0,0\r\n";
  // 32800 lines plus the opening line make the 32801 in the message. The lines would sum to
  // 410000.00, yet the balance is the 40 from Tab_Total.
  for (int n = 0; n < 32800; ++n) file += "\"101\",\"COKE\",1,12.5,1,0,0\r\n";
  dir.Write("TAB/TAB3.NEW", file);
  form.Show();
  state.clerk_logged_on = true;
  state.clerk_number = 1;
  form.Command14_Click();
  dialogs.QueueAnswer(forms::vbOK);
  form.Command1_Click(2);
  EXPECT_EQ(dialogs.Messages(),
            Messages{"The account's file TAB3.NEW holds too many lines to show (32801)....only its balance is "
                     "brought forward"});
  EXPECT_TRUE(state.tab_open);
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(state.balance_due, basic::CCur(40));
  // Only the Balance B/F row follows the opening row.
  EXPECT_EQ(Row(2, 1), "Balance B/F...");
}

}  // namespace

// The clearing of totals and stock: one transaction, the log lines and the
// file work recorded in its commit and done after it; SALE.OLD emptied only
// when it is there; a failure part way changes nothing, the stock included.
#include <gtest/gtest.h>

#include <string>

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "tests/utilities/utilities_fixture.h"
#include "utilities/clear_totals.h"
#include "utilities/totals_clearing.h"

namespace {

class TotalsClearingTest : public UtilitiesTest {
 protected:
  TotalsClearingTest() {
    SetField("Products", 1, "soh", 30.0f);
    SetField("Products", 1, "sales_today", basic::Currency::FromInt(99));
    SetField("Products", 1, "free_per_day", 2.0f);
    SetField("media", 1, "Cash", basic::Currency::FromInt(500));
    SetField("media", 1, "posid", std::uint8_t{3});
    SetField("media", 2, "POtotal", basic::Currency::FromInt(60));
    dir.Write("JNL/5032026.TXT", "x\r\n");
    dir.Write("TAB/TAB4.NEW", "x\r\n");
    dir.Write("RECEIPT/12.txt", "x\r\n");
  }
  std::string Log() { return dir.Read("log/5032026.txt"); }
};

TEST_F(TotalsClearingTest, StockAloneTouchesNothingElse) {
  dir.Write("SALE.OLD", "x\r\n");
  ClearSelectedItems(till, {.stock = true});
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_EQ(Get("Products", 1, "soh").ToDouble(), 0.0);
  EXPECT_EQ(Get("Products", 1, "sales_today").ToString(), "99");
  EXPECT_EQ(Get("media", 1, "Cash").ToString(), "500");
  EXPECT_EQ(dir.Read("SALE.OLD"), "x\r\n");
  EXPECT_TRUE(dir.Exists("JNL/5032026.TXT"));
  EXPECT_EQ(Log(), "System Initialized...( all STOCK cleared at )14:32:05\r\n");
}

TEST_F(TotalsClearingTest, TotalsAloneKeepTheStockAndTheSettings) {
  ClearSelectedItems(till, {.totals = true});
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_EQ(Get("Products", 1, "soh").ToDouble(), 30.0);
  EXPECT_EQ(Get("Products", 1, "sales_today").ToString(), "0");
  EXPECT_EQ(Get("Products", 1, "free_per_day").ToDouble(), 0.0);
  EXPECT_EQ(Get("media", 1, "Cash").ToString(), "0");
  EXPECT_EQ(Get("media", 1, "posid").ToLong(), 3);
  EXPECT_EQ(Get("media", 2, "POtotal").ToString(), "0");
  EXPECT_EQ(Get("media", 2, "z2_plu_num").ToLong(), 1);
  EXPECT_FALSE(dir.Exists("SALE.OLD"));  // absent before: not made
  EXPECT_FALSE(dir.Exists("JNL/5032026.TXT"));
  EXPECT_FALSE(dir.Exists("TAB/TAB4.NEW"));
  EXPECT_TRUE(dir.Exists("RECEIPT/12.txt"));
  EXPECT_EQ(Log(), "System Initialized...( all totals cleared at )14:32:05\r\n");
}

// Stopped right after the commit: the next start writes the log lines in
// their order (stock first) and does the file work, once.
TEST_F(TotalsClearingTest, WorkLeftByTheCommitIsDoneAtTheNextStart) {
  dir.Write("SALE.OLD", "x\r\n");
  ClearSelectedItems(till, {.stock = true, .totals = true});
  EXPECT_EQ(Get("Products", 1, "soh").ToDouble(), 0.0);
  EXPECT_TRUE(dir.Exists("JNL/5032026.TXT"));
  EXPECT_EQ(dir.Read("SALE.OLD"), "x\r\n");
  EXPECT_EQ(ReadPendingWork(till.media()).size(), 5u);
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_EQ(Log(), common_test::CrLf({"System Initialized...( all STOCK cleared at )14:32:05",
                                      "System Initialized...( all totals cleared at )14:32:05"}));
  EXPECT_TRUE(dir.Exists("SALE.OLD"));
  EXPECT_EQ(dir.Read("SALE.OLD"), "");
  EXPECT_FALSE(dir.Exists("JNL/5032026.TXT"));
  EXPECT_FALSE(dir.Exists("TAB/TAB4.NEW"));
}

// Two clearings in one second log two like lines: each is written at its
// own place, never taken for the other.
TEST_F(TotalsClearingTest, TwoClearingsInOneSecondLogALineEach) {
  for (int clearing = 0; clearing < 2; ++clearing) {
    ClearSelectedItems(till, {.stock = true});
    EXPECT_TRUE(FinishPendingWork(till).empty());
  }
  EXPECT_EQ(Log(), common_test::CrLf({"System Initialized...( all STOCK cleared at )14:32:05",
                                      "System Initialized...( all STOCK cleared at )14:32:05"}));
}

TEST_F(TotalsClearingTest, FailurePartWayClearsNotEvenTheStock) {
  till.media().DeleteField("Tabs", "bill_prnt");
  EXPECT_ANY_THROW(ClearSelectedItems(till, {.stock = true, .totals = true}));
  EXPECT_EQ(Get("Products", 1, "soh").ToDouble(), 30.0);
  EXPECT_EQ(Get("Products", 1, "sales_today").ToString(), "99");
  EXPECT_EQ(Get("media", 1, "Cash").ToString(), "500");
  EXPECT_TRUE(ReadPendingWork(till.media()).empty());
  EXPECT_TRUE(dir.Exists("JNL/5032026.TXT"));
}

// The right is read from the clerk's row at the press, before the code.
TEST_F(TotalsClearingTest, ClerkWithoutTheInitializeRightIsRefused) {
  SetField("clerk", 2, "init_access", false);
  Clear_Totals form(app, till);
  form.Load();
  form.stkchk.SetValue(forms::vbChecked);
  ASSERT_EQ(form.stkchk.Value(), forms::vbChecked);
  dialogs.QueueAnswer(forms::vbOK);
  form.Command1.Click.Raise();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"The logged on clerk does not have the right to change this...."});
  EXPECT_EQ(Get("Products", 1, "soh").ToDouble(), 30.0);
}

}  // namespace

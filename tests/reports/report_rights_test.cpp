// Every report key's handler checks the logged-on clerk's right itself, as
// his clerk row grants it now, not only through the keys the menu enabled:
// run by code without the right, a report prints nothing, raises no
// number, rolls or clears nothing and opens no window; the refusal is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backoffice/clerk_right.h"
#include "reports/report_menu.h"
#include "tests/reports/reports_fixture.h"

namespace {

// key names the case in failure messages, and button picks the key to press. An empty rights_taken
// runs with no clerk logged on.
struct RightCase {
  const char* key;
  std::function<forms::CommandButton&(Reports&)> button;
  std::vector<const char*> rights_taken;  // from clerk 1's row; none: no clerk logged on
};

// All seven clerk-row rights; each case sets every one to true before taking some away.
const char* const kEveryRight[] = {"xreport_access", "zreport_access", "z2_access", "jnl_access",
                                   "stock_access",   "tab_access",     "consolidate_access"};

class ReportRightsTest : public ReportsTest {
 protected:
  // What a report run would change, as text.
  std::string Books() {
    // Snapshots every value a report run could change as text, so a single string comparison shows
    // whether anything was raised, rolled or cleared.
    db::Recordset media = till.media().OpenRecordset("media");
    std::string books;
    for (const char* field : {"x_number", "z_number", "x2_number", "z2_number", "x_plu_num", "z_plu_num",
                              "X2_plu_num", "z2_plu_num", "Cash"}) {
      books += std::string(field) + "=" + media.Field(field).ToString() + "\n";
    }
    // Moves to the second media row for its Cash.
    media.MoveNext();
    books += "media2.Cash=" + media.Field("Cash").ToString() + "\n";
    db::Recordset product = till.veldo().OpenRecordset("Products");
    // The last product is the COKE row added by the test, with nonzero totals that a clearing
    // report would zero.
    product.MoveLast();
    books += "sales_today=" + product.Field("sales_today").ToString() + "\n";
    books += "z2sales_p1=" + product.Field("z2sales_p1").ToString() + "\n";
    return books;
  }
};

TEST_F(ReportRightsTest, AKeyRunWithoutItsRightDoesNothing) {
  // Nonzero cash in both media rows, so a clear or roll would change Books().
  SetField("media", 1, "Cash", basic::Currency::FromInt(100));
  SetField("media", 2, "Cash", basic::Currency::FromInt(400));
  {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 101.0);
    products.SetField("ProductName", "COKE");
    products.SetField("sales_today", basic::Currency::FromInt(12));
    products.SetField("qty_sold_P1", 1.0f);
    products.SetField("z2sales_p1", basic::Currency::FromInt(50));
    products.Update();
  }
  const std::vector<RightCase> cases = {
      {"XFIN", [](Reports& m) -> forms::CommandButton& { return m.XFIN; }, {"xreport_access"}},
      {"ZFIN", [](Reports& m) -> forms::CommandButton& { return m.ZFIN; }, {"zreport_access"}},
      {"x2FIN", [](Reports& m) -> forms::CommandButton& { return m.x2FIN; }, {"xreport_access"}},
      {"z2financial", [](Reports& m) -> forms::CommandButton& { return m.z2financial; }, {"z2_access"}},
      {"XPLU", [](Reports& m) -> forms::CommandButton& { return m.XPLU; }, {"xreport_access", "zreport_access"}},
      {"ZPLU", [](Reports& m) -> forms::CommandButton& { return m.ZPLU; }, {"zreport_access"}},
      {"X2PLU", [](Reports& m) -> forms::CommandButton& { return m.X2PLU; }, {"xreport_access"}},
      {"Z2plu", [](Reports& m) -> forms::CommandButton& { return m.Z2plu; }, {"z2_access"}},
      {"TAB BALANCES", [](Reports& m) -> forms::CommandButton& { return m.Command1; }, {"tab_access"}},
      {"PAID OUT REPORT", [](Reports& m) -> forms::CommandButton& { return m.Command2; }, {"consolidate_access"}},
      {"JNL VIEW", [](Reports& m) -> forms::CommandButton& { return m.Command4; }, {"jnl_access"}},
      {"STOCK", [](Reports& m) -> forms::CommandButton& { return m.Stock; }, {"stock_access"}},
      {"PLU DUMP", [](Reports& m) -> forms::CommandButton& { return m.Command3; }, {}},
  };
  const std::string before = Books();
  for (const RightCase& c : cases) {
    // Restores every right before each case, because earlier cases cleared some of them.
    for (const char* right : kEveryRight) SetField("clerk", 2, right, true);  // clerk 1's row
    for (const char* right : c.rights_taken) SetField("clerk", 2, right, false);
    LogOn(1);
    // As granted at logon: only the row, read now, decides.
    till.state.xreport_right = till.state.zreport_right = till.state.jnl_right = till.state.stock_right =
        till.state.tab_right = till.state.consolidate_right = true;
    // PLU DUMP takes no right away and is instead refused because no clerk is logged on.
    till.state.clerk_logged_on = !c.rights_taken.empty();
    till.state.cash_declared = true;
    Reports menu(app, till);
    menu.Load();
    const std::size_t shown = dialogs.Messages().size();
    // One OK answer is queued for the refusal message; Unused() == 0 below confirms that exactly
    // that one dialog asked for an answer.
    dialogs.QueueAnswer(forms::vbOK);
    c.button(menu).Click.Raise();
    // Exactly one new message per key, and it must be the no-right text.
    ASSERT_EQ(dialogs.Messages().size(), shown + 1) << c.key;
    EXPECT_EQ(dialogs.Messages().back(), kNoRightMessage) << c.key;
    EXPECT_TRUE(printers.documents().empty()) << c.key;
    EXPECT_EQ(Books(), before) << c.key;
    EXPECT_EQ(dialogs.Unused(), 0u) << c.key;
  }
}

// XPLU accepts either the X or the Z right. Each pass prints one document with no message, so two
// documents in total.
TEST_F(ReportRightsTest, WithEitherReportRightXPluRuns) {
  for (const char* kept : {"xreport_access", "zreport_access"}) {
    SetField("clerk", 2, "xreport_access", std::string(kept) == "xreport_access");
    SetField("clerk", 2, "zreport_access", std::string(kept) == "zreport_access");
    LogOn(1);
    Reports menu(app, till);
    menu.Load();
    menu.XPLU.Click.Raise();
  }
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(printers.documents().size(), 2u);
}

}  // namespace

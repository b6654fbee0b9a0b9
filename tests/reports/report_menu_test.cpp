/*
 * Tests which report menu keys Load enables from the logged-on clerk's rights, and tests that the
 * exit key closes the menu. Most rights are set in the till's sale state, but z2 is set in the
 * clerk table, and each case sets them before building a fresh Reports menu and calling Load.
 * WireEveryKey gives every key a Click handler first, so that only the rights decide. EnabledKeys
 * lists enabled keys in Keys order, and With builds its expected lists in that same order, so the
 * two lists must stay in step.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reports/report_menu.h"
#include "tests/reports/reports_fixture.h"

namespace {

// One flag per right, all false by default, which is the "no right" case; aggregate order matters
// for the all-true initialisers below.
struct Rights {
  bool x = false, z = false, z2 = false, jnl = false, stock = false, tab = false, consolidate = false;
};

class ReportMenuTest : public ReportsTest {
 protected:
  // Writes the flags where the menu reads them: six into the sale state, and z2 into the clerk
  // table's row 2.
  void GiveRights(const Rights& r) {
    SaleState& s = till.state;
    s.xreport_right = r.x;
    s.zreport_right = r.z;
    s.jnl_right = r.jnl;
    s.stock_right = r.stock;
    s.tab_right = r.tab;
    s.consolidate_right = r.consolidate;
    SetField("clerk", 2, "z2_access", r.z2);  // clerk 1's row
  }

  // Every key of the menu with an action of some kind, so the rights alone
  // decide (the reports still to come wire theirs the same way).
  static void WireEveryKey(Reports& menu) {
    for (forms::CommandButton* key : Keys(menu)) {
      // Only keys without a handler get the empty one, so handlers the menu set itself are kept.
      if (!key->Click) key->Click = [] {};
    }
  }

  // The order here is the order EnabledKeys reports, which With's expected lists must match.
  static std::vector<forms::CommandButton*> Keys(Reports& m) {
    return {&m.XPLU,  &m.ZPLU,        &m.Command2, &m.find_rcpt, &m.XFIN,     &m.ZFIN,   &m.Stock,
            &m.Command7, &m.X2PLU, &m.Z2plu,   &m.Command1, &m.Command8, &m.x2FIN, &m.z2financial,
            &m.Command3, &m.Command9, &m.Command4, &m.jnl, &m.Command10, &m.Command5};
  }

  static std::vector<std::string> EnabledKeys(Reports& menu) {
    std::vector<std::string> names;
    for (forms::CommandButton* key : Keys(menu)) {
      if (key->Enabled()) names.push_back(key->Name());
    }
    return names;
  }
};

// The keys without caption or action keep their design state (enabled).
const std::vector<std::string> kBlankKeys = {"find_rcpt", "Command7", "Command8", "Command9", "Command10"};

// Builds an expected enabled list: the blank keys, Command3 and Command5 always, plus the
// requested keys, in the order of `all`. That order is Keys order without XPLU and ZPLU, so every
// case expects those two disabled. Example: With({"ZFIN"}) gives find_rcpt, ZFIN, Command7,
// Command8, Command3, Command9, Command10, Command5.
std::vector<std::string> With(std::vector<std::string> keys) {
  std::vector<std::string> all = {"Command2", "find_rcpt", "XFIN",     "ZFIN",        "Stock",    "Command7",
                                  "X2PLU",    "Z2plu",     "Command1", "Command8",    "x2FIN",    "z2financial",
                                  "Command3", "Command9",  "Command4", "jnl",         "Command10", "Command5"};
  std::vector<std::string> wanted;
  for (const std::string& name : all) {
    const bool blank = std::find(kBlankKeys.begin(), kBlankKeys.end(), name) != kBlankKeys.end();
    const bool always = name == "Command3" || name == "Command5";
    if (blank || always || std::find(keys.begin(), keys.end(), name) != keys.end()) wanted.push_back(name);
  }
  return wanted;
}

TEST_F(ReportMenuTest, KeysFollowTheLoggedOnClerksRights) {
  struct Case {
    const char* what;
    Rights rights;
    std::vector<std::string> enabled;
    // Expected menu.z_access after Load: 255 in the cases holding the Z right, 0 in the others.
    int z_access;
  };
  const std::vector<Case> cases = {
      {"no right", {}, With({}), 0},
      {"X report only", {.x = true}, With({"XFIN", "X2PLU", "x2FIN"}), 0},
      {"Z report only", {.z = true}, With({"ZFIN"}), 255},
      {"Z2 only", {.z2 = true}, With({"Z2plu", "z2financial"}), 0},
      {"journal", {.jnl = true}, With({"Command4", "jnl"}), 0},
      {"stock", {.stock = true}, With({"Stock"}), 0},
      {"tabs", {.tab = true}, With({"Command1"}), 0},
      {"paid outs", {.consolidate = true}, With({"Command2"}), 0},
      {"every right", {true, true, true, true, true, true, true},
       With({"XFIN", "ZFIN", "Stock", "X2PLU", "Z2plu", "Command1", "x2FIN", "z2financial", "Command4", "jnl",
             "Command2"}),
       255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GiveRights(c.rights);
    // A new menu per case, because the rights are only read when Load runs.
    Reports menu(app, till);
    // Handlers go on before Load; the third test shows that a key with no handler stays disabled
    // after Load.
    WireEveryKey(menu);
    menu.Load();
    EXPECT_EQ(EnabledKeys(menu), c.enabled);
    EXPECT_EQ(menu.z_access, c.z_access);
  }
}

// With every right but no clerk logged on, the only non-blank keys enabled are paid outs
// (Command2), Stock and exit (Command5).
TEST_F(ReportMenuTest, WithoutAClerkOnlyStockPaidOutsAndExitCanBeUsed) {
  GiveRights({true, true, true, true, true, true, true});
  till.state.clerk_logged_on = false;
  Reports menu(app, till);
  WireEveryKey(menu);
  menu.Load();
  std::vector<std::string> wanted = {"Command2", "Stock", "Command5"};
  std::vector<std::string> enabled;
  // Blank keys are dropped and both lists sorted, so only membership is compared, not order.
  for (const std::string& name : EnabledKeys(menu)) {
    if (std::find(kBlankKeys.begin(), kBlankKeys.end(), name) == kBlankKeys.end()) enabled.push_back(name);
  }
  std::sort(wanted.begin(), wanted.end());
  std::sort(enabled.begin(), enabled.end());
  EXPECT_EQ(enabled, wanted);
}

// A key whose report is not built never opens an empty window or does
// nothing: it stays disabled whatever the clerk may do.
TEST_F(ReportMenuTest, KeysWithoutTheirReportStayDisabled) {
  GiveRights({true, true, true, true, true, true, true});
  Reports menu(app, till);
  // No WireEveryKey here, so each key keeps only the handler the menu itself gives it.
  menu.Load();
  for (forms::CommandButton* key : Keys(menu)) {
    const bool blank = std::find(kBlankKeys.begin(), kBlankKeys.end(), key->Name()) != kBlankKeys.end();
    // jnl is left out because it is checked against Command4 below instead.
    if (!blank && !key->Click && key->Name() != "jnl") {
      EXPECT_FALSE(key->Enabled()) << key->Name();
    }
  }
  EXPECT_TRUE(menu.Command1.Enabled());
  EXPECT_TRUE(menu.Command2.Enabled());
  EXPECT_TRUE(menu.Command3.Enabled());
  EXPECT_EQ(menu.jnl.Enabled(), menu.Command4.Enabled());
}

TEST_F(ReportMenuTest, ExitClosesTheMenuAndAsksForANewCashDeclarationNextTime) {
  till.state.cash_declared = true;
  Reports menu(app, till);
  // Show loads the menu; the assert guards the unload check after it.
  menu.Show();
  ASSERT_TRUE(menu.IsLoaded());
  // Raising exit both unloads the menu and clears cash_declared, so the next visit asks for a cash
  // declaration again.
  menu.Command5.Click.Raise();
  EXPECT_FALSE(menu.IsLoaded());
  EXPECT_FALSE(till.state.cash_declared);
}

}  // namespace

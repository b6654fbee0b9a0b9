// TAB BALANCES: every tab, table or room account that carries a balance
// (credits too), with the total of all of them. Changes nothing.
#include "common/media_tables.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

namespace {

void PrintTabBalancesTitle(ReportPage& page) {
  // Each layout has its own fixed padding, so the title is placed by leading blanks rather than by
  // TitleX.
  page.Print(page.Pick<std::string>("          OUTSTANDING TAB BALANCES REPORT    ",
                                    " OUTSTANDING TAB BALANCES REPORT    ",
                                    "      OUTSTANDING TAB BALANCES REPORT    "));
  page.Print(ReportPage::Blanks(3));
}

// Lists the accounts with a balance; returns their total.
basic::Currency PrintAccounts(ReportPage& page, db::Recordset& tabs, double balance_x, int dashes) {
  // Starts at the default Currency, the same zero the loop compares balances against.
  basic::Currency total;
  for (; !tabs.Eof(); tabs.MoveNext()) {
    const basic::Currency balance = tabs.Field("Tab_Total").ToCurrency();
    // Only zero balances are skipped; credits are listed and reduce the total.
    if (balance == basic::Currency()) continue;
    // The tab name takes a line of its own, and the customer name and the balance share the next
    // line, which Print ends.
    page.PrintAt(0, tabs.Field("tab_name").ToString());
    page.PrintStayAt(0, tabs.Field("cust_name").ToString());
    page.PrintMoneyAt(balance_x, balance);
    total += balance;
    page.Print();
    page.PrintSeparator(dashes);
  }
  return total;
}

}  // namespace

void Reports::Command1_Click() {
  // A clerk without the tab right gets no page at all, not even a header.
  if (!ClerkHoldsRight({kTabRight})) return;
  ReportPage page(*till_);
  page.PrintLogoHeader(ReportPage::kReportHeader);
  page.SetBodyFont();
  db::Recordset tabs = till_->media().OpenRecordset(kTabsTable);
  // The account lines and the total line use the same column and separator width, so they line up.
  const double balance_x = page.Pick(3000, 2000, 4700);
  const int dashes = page.Pick(68, 64, 41);
  PrintTabBalancesTitle(page);
  const basic::Currency total = PrintAccounts(page, tabs, balance_x, dashes);
  page.Print();
  // The shorter caption depends only on the 58 mm flag, not on the layout mode.
  page.PrintStay(page.paper_58mm() ? "TOTAL TABS O/S" : "TOTAL TABS OUTSTANDING");
  page.PrintMoneyAt(balance_x, total);
  page.PrintSeparator(dashes);
  page.Print();
  page.PrintFooterLine();
  EndReport(page);
}

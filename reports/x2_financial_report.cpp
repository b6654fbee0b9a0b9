// X2 FINANCIAL: a reading of the Z2 period, the sum of the Z reports since
// the last Z2 report, changing none of it.
#include "reports/financial_header.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

void Reports::x2FIN_Click() {
  if (!ClerkHoldsRight({kXReportRight})) return;
  PrintReading([this] {
    db::Database& media = till_->media();
    ReportPage page(*till_);
    page.PrintLogoHeader(ReportPage::kReportHeader);
    page.SetBodyFont();
    const int number = ReportNumber(media, "x2_number");
    PrintFinancialTitle(page, 10, words_.title_x2_financial, number);
    RaiseReportNumber(media, "x2_number", number);
    page.Print();
    page.Print();
    PrintFinancialBody(page, media, BodyOf(FinancialReport::X2), nullptr);
    page.Print();
    page.PrintFooterLine();
    EndReport(page);
  });
}

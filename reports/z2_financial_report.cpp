// Z2 FINANCIAL: prints the Z2 period and ends it, so the next Z report
// starts a new period.
#include <exception>
#include <string>

#include "app/till_activity_log.h"
#include "reports/financial_header.h"
#include "reports/period_clear.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

void Reports::z2financial_Click() {
  db::Database& media = till_->media();
  ReportPage page(*till_);
  page.PrintLogoHeader(ReportPage::kReportHeader);
  page.SetBodyFont();
  const int number = ReportNumber(media, "z2_number");
  PrintFinancialTitle(page, 8, words_.title_z2_financial, number);
  AppendActivityLog(*till_, "Z2 FINANCIAL Report Number " + std::to_string(number) + " taken at ");
  RaiseReportNumber(media, "z2_number", number);
  page.Print();
  page.Print();
  PrintFinancialBody(page, media, BodyOf(FinancialReport::Z2), nullptr);
  try {
    ClearZ2Period(media);
  } catch (const std::exception& error) {
    page.printer().KillDoc();
    MsgBox(std::string("The Z2 period was not cleared: ") + error.what() + ". Take the Z2 report again.");
    return;
  }
  page.Print();
  page.PrintFooterLine();
  EndReport(page);
}

// X FINANCIAL: a reading of the day's totals since the last Z report,
// changing none of them; it only uses up an X report number.
#include "common/config_file.h"
#include "backoffice/cash_declare.h"
#include "reports/financial_header.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

void Reports::XFIN_Click() {
  if (!ClerkHoldsRight({kXReportRight})) return;
  PrintReading([this] {
    db::Database& media = till_->media();
    ReportPage page(*till_);
    DeclareCashOnce(page);
    page.PrintLogoHeader(ReportPage::kReportHeader);
    page.SetBodyFont();
    const int number = ReportNumber(media, "x_number");
    PrintFinancialTitle(page, 7, words_.title_x_financial, number);
    RaiseReportNumber(media, "x_number", number);
    page.Print();
    page.Print();
    PrintFinancialBody(page, media, BodyOf(FinancialReport::X), nullptr);
    page.PrintFooterLine();
    if (EndReport(page)) DeclarationDelivered();
    EnableKey(XPLU, true);
    EnableKey(ZPLU, z_access != 0);
  });
}

// The declaration goes ahead of the first X or Z report of a visit of the
// menu, under a store header of its own, in the report's document. When
// that report never reached the printer, the next one of the visit prints
// the same figures again instead of losing them.
void Reports::DeclareCashOnce(ReportPage& page) {
  if (unprinted_declaration_) {
    page.PrintLogoHeader(ReportPage::kReportHeader);
    PrintCashDeclaration(*till_, *unprinted_declaration_);
    return;
  }
  if (till_->state.cash_declared) return;
  page.PrintLogoHeader(ReportPage::kReportHeader);
  unprinted_declaration_ = ShowCashDeclaration(App(), *till_);
}

FinancialBody Reports::BodyOf(FinancialReport report) const {
  FinancialBody body;
  body.report = report;
  body.words = &words_;
  body.use_table = use_table;
  body.sub_groups = report == FinancialReport::X2 || report == FinancialReport::Z2 ||
                    PrintsSubGroups(ReadConfigValue(till_->data, "PRINT_SUBGROUPS"));
  return body;
}

// X PLU: a reading of the products sold since the last Z PLU report,
// changing none of them; it only uses up an X PLU report number. The page
// steps here are shared by the four PLU reports.
#include <string>

#include "app/till_activity_log.h"
#include "common/media_tables.h"
#include "reports/financial_header.h"
#include "reports/media_totals.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

namespace {

struct PluHeading {
  std::string ReportWords::*title;
  const char* number_field;
  const char* log_text;  // nullptr: the report writes no log line
};

PluHeading HeadingOf(PluReport report) {
  switch (report) {
    case PluReport::X:
      return {&ReportWords::title_x_plu, "x_plu_num", nullptr};
    case PluReport::Z:
      return {&ReportWords::title_z_plu, "z_plu_num", "Z PLU Report Number "};
    case PluReport::X2:
      return {&ReportWords::title_x2_plu, "X2_plu_num", nullptr};
    case PluReport::Z2:
      break;
  }
  return {&ReportWords::title_z2_plu, "z2_plu_num", "Z2 PLU Report Number "};
}

}  // namespace

void Reports::XPLU_Click() { PrintPluReport(PluReport::X, nullptr); }

// The report number and the log line are final before the first product
// is printed, so a run that stops later has still used its number.
bool Reports::PrintPluReport(PluReport report, std::vector<std::string>* file_lines) {
  db::Database& media = till_->media();
  const PluHeading heading = HeadingOf(report);
  ReportPage page(*till_);
  page.PrintLogoHeader(ReportPage::kReportHeader);
  // By the layout: a generic text printer keeps size 8 even with the 58 mm flag set.
  page.SetFont(page.mode() == PrinterMode::narrow_58mm ? 7 : 8, false);
  till_->state.vat_rate = MoneyOrZero(media.OpenRecordset(kMediaTable).Field("VAT"));
  const int number = ReportNumber(media, heading.number_field);
  PrintPluTitle(page, report, words_.*heading.title, number);
  if (heading.log_text != nullptr) {
    AppendActivityLog(*till_, heading.log_text + std::to_string(number) + " taken at ");
  }
  RaiseReportNumber(media, heading.number_field, number);
  const PluPage what{report, words_, till_->state.vat_rate, till_->state.clerk_number};
  PrintPluPage(page, media, what, file_lines);
  return EndReport(page);
}

// X PLU: a reading of the products sold since the last Z PLU report,
// changing none of them; it only uses up an X PLU report number. The page
// steps here are shared by the four PLU reports.
#include <string>

#include "common/media_tables.h"
#include "common/pending_work.h"
#include "reports/financial_header.h"
#include "reports/media_totals.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

namespace {

struct PluHeading {
  std::string ReportWords::*title;
  const char* number_field;
};

PluHeading HeadingOf(PluReport report) {
  switch (report) {
    case PluReport::X:
      return {&ReportWords::title_x_plu, "x_plu_num"};
    case PluReport::Z:
      return {&ReportWords::title_z_plu, "z_plu_num"};
    case PluReport::X2:
      return {&ReportWords::title_x2_plu, "X2_plu_num"};
    case PluReport::Z2:
      break;
  }
  return {&ReportWords::title_z2_plu, "z2_plu_num"};
}

}  // namespace

// Opened by the X report or by the day's close: either right will do.
void Reports::XPLU_Click() {
  if (!ClerkHoldsRight({kXReportRight, kZReportRight})) return;
  PrintReading([this] { PrintPluReading(PluReport::X); });
}

// A reading changes nothing but its number, final before the first product
// is printed, so a run that stops later has still used it.
bool Reports::PrintPluReading(PluReport report) {
  const int number = PluReportNumber(report);
  RaiseReportNumber(till_->media(), HeadingOf(report).number_field, number);
  return PrintPluReport(report, number, nullptr);
}

int Reports::PluReportNumber(PluReport report) {
  return ReportNumber(till_->media(), HeadingOf(report).number_field);
}

// Z PLU and Z2 PLU: inside their roll's transaction, the number raised and
// the log line (and the Z PLU's file lines) recorded for after the commit.
void Reports::RecordPluClose(db::Database& databases, PluReport report, int number, const PluCloseFile& file) {
  RaiseReportNumber(databases, HeadingOf(report).number_field, number);
  if (!file.name.empty()) RecordPendingAppend(databases, till_->data, file.name, file.lines);
  const std::string what = report == PluReport::Z ? "Z PLU" : "Z2 PLU";
  RecordReportLogLine(databases, what + " Report Number " + std::to_string(number) + " taken at ");
}

bool Reports::PrintPluReport(PluReport report, int number, std::vector<std::string>* file_lines) {
  db::Database& media = till_->media();
  ReportPage page(*till_);
  page.PrintLogoHeader(ReportPage::kReportHeader);
  // By the layout: a generic text printer keeps size 8 even with the 58 mm flag set.
  page.SetFont(page.mode() == PrinterMode::narrow_58mm ? 7 : 8, false);
  till_->state.vat_rate = MoneyOrZero(media.OpenRecordset(kMediaTable).Field("VAT"));
  PrintPluTitle(page, report, words_.*HeadingOf(report).title, number);
  const PluPage what{report, words_, till_->state.vat_rate, till_->state.clerk_number};
  PrintPluPage(page, media, what, file_lines);
  return EndReport(page);
}

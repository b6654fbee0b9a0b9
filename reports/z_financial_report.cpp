// Z FINANCIAL: the day's reading that closes the day. It prints the day's
// totals (and files them in the Z report file), then rolls them into the Z2
// period, records the day's figures for the group of tills and backs up
// the databases.
#include <exception>
#include <string>
#include <vector>

#include "app/till_activity_log.h"
#include "common/config_file.h"
#include "common/media_tables.h"
#include "platform/basic/date.h"
#include "reports/financial_header.h"
#include "reports/media_totals.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"
#include "reports/weekday_backup.h"
#include "reports/z_report_file.h"

namespace {

constexpr int kTabAccounts = 100;

}  // namespace

void Reports::ZFIN_Click() {
  if (use_table && TablesOutstanding()) {
    MsgBox("Outstanding Tables.....Cannot do a Z report");
    return;
  }
  const bool reset_receipts = ReadConfigValue(till_->data, "RESET_RECEIPT_NO_AFTER_Z") == "YES";
  db::Database& media = till_->media();
  ReportPage page(*till_);
  DeclareCashOnce(page);
  page.PrintLogoHeader(ReportPage::kReportHeader);
  page.SetBodyFont();
  const std::filesystem::path file = ZReportFilePath(till_->data, basic::DateOnly(till_->clock.Now()));
  const int number = ReportNumber(media, "z_number");
  PrintFinancialTitle(page, 7, words_.title_z_financial, number);
  const std::vector<std::string> title_line = {"Z FINANCIAL REPORT   " + std::to_string(number)};
  bool filed = AppendZReportLines(file, title_line);
  AppendActivityLog(*till_, "Z FINANCIAL Report Number " + std::to_string(number) + " taken at ");
  RaiseReportNumber(media, "z_number", number);
  page.Print();
  page.Print();
  std::vector<std::string> lines;
  const FinancialFigures figures = PrintFinancialBody(page, media, BodyOf(FinancialReport::Z), &lines);
  filed = AppendZReportLines(file, lines) && filed;
  CloseDay(page, DayFiguresOf(figures), reset_receipts);
  if (!filed) MsgBox("The Z report file " + file.filename().string() + " could not be written.");
}

// A table still carrying a balance among the 100 accounts; credits do not count.
bool Reports::TablesOutstanding() {
  const std::vector<std::vector<basic::Variant>> rows = till_->media().ReadFields(kTabsTable, {"Tab_Total"});
  for (std::size_t i = 0; i < rows.size() && i < kTabAccounts; ++i) {
    if (MoneyOrZero(rows[i][0]) > basic::Currency()) return true;
  }
  return false;
}

// The close: the day rolled whole or not at all; then the footer ends the
// report, and the summary and the backup follow.
void Reports::CloseDay(ReportPage& page, const DayFigures& figures, bool reset_receipts) {
  DayClose close{figures, reset_receipts, [this](DayCloseStep step) { AfterDayCloseStep(step); }};
  int pos_number = 0;
  try {
    pos_number = RollDay(till_->media(), close);
  } catch (const std::exception& error) {
    page.printer().KillDoc();
    MsgBox(std::string("The day was not closed: ") + error.what() +
           ". No total was rolled: take the Z report again.");
    return;
  }
  page.Print();
  page.PrintFooterLine();
  EndReport(page);
  const basic::Date today = basic::DateOnly(till_->clock.Now());
  if (pos_number > 1 && !AppendZSummary(till_->data, today, pos_number, figures)) {
    MsgBox("The day's summary could not be written to OUT\\zfin" + std::to_string(pos_number) + ".txt.");
  }
  const std::string backup_failure = MakeWeekdayBackup(till_->data, till_->media(), today);
  if (!backup_failure.empty()) MsgBox("The day's backup was not made: " + backup_failure);
  EnableKey(XPLU, true);
  EnableKey(ZPLU, true);
}

// Z FINANCIAL: the day's reading that closes the day. It draws the day's
// totals, then in one commit rolls them into the Z2 period, raises the Z
// number and records what follows: the printout, the Z report file's lines,
// the log line, the day's summary for the group of tills and the backup.
#include <exception>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "common/activity_log.h"
#include "common/config_file.h"
#include "common/day_codes.h"
#include "common/media_tables.h"
#include "common/pending_work.h"
#include "platform/basic/date.h"
#include "platform/basic/date_format.h"
#include "platform/print/document_text.h"
#include "reports/financial_header.h"
#include "reports/media_totals.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"
#include "reports/z_report_file.h"

namespace {

constexpr int kTabAccounts = 100;

}  // namespace

void Reports::ZFIN_Click() {
  if (!ClerkHoldsRight({kZReportRight})) return;
  if (use_table && TablesOutstanding()) {
    MsgBox("Outstanding Tables.....Cannot do a Z report");
    return;
  }
  ZRun run;
  run.reset_receipts = ReadConfigValue(till_->data, "RESET_RECEIPT_NO_AFTER_Z") == "YES";
  db::Database& media = till_->media();
  ReportPage page(*till_);
  DeclareCashOnce(page);
  page.PrintLogoHeader(ReportPage::kReportHeader);
  page.SetBodyFont();
  run.number = ReportNumber(media, "z_number");
  PrintFinancialTitle(page, 7, words_.title_z_financial, run.number);
  run.file_lines = {"Z FINANCIAL REPORT   " + std::to_string(run.number)};
  page.Print();
  page.Print();
  run.figures = DayFiguresOf(PrintFinancialBody(page, media, BodyOf(FinancialReport::Z), &run.file_lines));
  CloseDay(page, run);
}

// A table still carrying a balance among the 100 accounts; credits do not count.
bool Reports::TablesOutstanding() {
  const db::FieldRows rows = till_->media().ReadFields(kTabsTable, {"Tab_Total"});
  for (std::size_t i = 0; i < rows.size() && i < kTabAccounts; ++i) {
    if (MoneyOrZero(rows[i][0]) > basic::Currency()) return true;
  }
  return false;
}

// The close: the footer ends the report; the day is rolled, the Z number
// raised and the report's printout, file lines, log line, summary line and
// backup recorded in media.mdb's commit, so all of it happens once or none
// of it, and the groups rolled in veldo.mdb's; then that work is done (or,
// after a crash, at the next start). Should veldo.mdb's part fail, the
// groups are rolled at the next start, and the till takes no sale until then.
void Reports::CloseDay(ReportPage& page, const ZRun& run) {
  page.Print();
  page.PrintFooterLine();
  const std::string document = TakeDocument(page);
  const auto record_work = [&](db::Database& databases, int pos_number) {
    RecordZWork(databases, run, document, pos_number);
  };
  DayRolled rolled;
  try {
    rolled = RollDay(till_->media(), {run.figures, run.reset_receipts,
                                      [this](DayCloseStep step) { AfterDayCloseStep(step); }, record_work});
  } catch (const std::exception& error) {
    MsgBox(std::string("The day was not closed: ") + error.what() +
           ". No total was rolled: take the Z report again.");
    return;
  }
  // The declaration travels in the recorded printout from here on.
  DeclarationDelivered();
  EnableKey(XPLU, true);
  EnableKey(ZPLU, true);
  AfterDayCloseStep(DayCloseStep::kCommitted);
  const auto after_work = [this](const PendingWork&) { AfterDayCloseStep(DayCloseStep::kWorkDone); };
  for (const std::string& problem : FinishPendingWork(*till_, after_work)) MsgBox(problem);
  if (rolled.groups_left) {
    MsgBox("The day is closed, but its group totals could not be rolled: " + *rolled.groups_left +
           ". They will be rolled when the till starts again.");
    till_->end_requested = true;
    Unload();
  }
}

// Inside media.mdb's commit of the close: the Z number raised, and what is
// done after the commits, in their order.
void Reports::RecordZWork(db::Database& databases, const ZRun& run, const std::string& document, int pos_number) {
  const basic::Date now = till_->clock.Now();
  const basic::Date today = basic::DateOnly(now);
  RaiseReportNumber(databases, "z_number", run.number);
  if (!document.empty()) RecordPendingWork(databases, {0, std::string(kPendingPrint), "", 0, document});
  RecordPendingAppend(databases, till_->data, ZReportFileName(today), run.file_lines);
  RecordReportLogLine(databases, "Z FINANCIAL Report Number " + std::to_string(run.number) + " taken at ");
  if (pos_number > 1) {
    RecordPendingAppend(databases, till_->data, ZSummaryFileName(pos_number),
                        {ZSummaryLine(today, pos_number, run.figures)});
  }
  RecordPendingWork(databases, {0, std::string(kPendingBackup), basic::FormatDate(today, "yyyy-mm-dd"), 0, ""});
}

// Z PLU: the end-of-day product report. It prints the products sold since
// the last Z PLU report, then rolls the day's counters into the sales
// history and the Z2 period: media.mdb's commit raises the Z PLU number and
// records the copy for the day's zplu file and the log line, which are
// written after it (or, after a crash, at the next start), veldo.mdb's
// rolls the products (or the next start does, should it fail).
#include <exception>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "platform/basic/date.h"
#include "platform/files/file_date.h"
#include "platform/files/own_files.h"
#include "reports/report_menu.h"
#include "reports/z_report_file.h"

void Reports::ZPLU_Click() {
  if (!ClerkHoldsRight({kZReportRight})) return;
  const basic::Date now = till_->clock.Now();
  const basic::Date today = basic::DateOnly(now);
  PluCloseFile file{ZPluFileName(today), {}};
  const std::filesystem::path day_file = till_->data.Resolve(file.name);
  bool rolled_today = false;
  try {
    rolled_today = DayRolledToday(till_->media(), day_file, today);
  } catch (const std::exception& error) {
    NothingRolled(error);
    return;
  }
  const int number = PluReportNumber(PluReport::Z);
  if (!PrintPluReport(PluReport::Z, number, &file.lines)) return;
  const auto record_work = [&](db::Database& databases) {
    RecordPluClose(databases, PluReport::Z, number, file);
  };
  PluClosed rolled;
  try {
    rolled = RollPluDay(till_->media(), rolled_today, till_->state.pos_number, today,
                        [this](PluCloseStep step) { AfterPluCloseStep(step); }, record_work);
  } catch (const std::exception& error) {
    NothingRolled(error);
    return;
  }
  FinishPluClose(PluReport::Z, rolled);
  // The roll's record decides the next report's roll; the file's date only
  // stands in for it where no roll was recorded, so a date not set is no loss.
  if (files::IsOwnFile(day_file)) (void)files::SetWrittenAt(day_file, now);
}

void Reports::NothingRolled(const std::exception& error) {
  MsgBox(std::string("The day's product sales were not rolled: ") + error.what() +
         ". Nothing was rolled: take the Z PLU report again.");
}

// After the roll's or the clear's commits: its file lines and log line.
// Should veldo.mdb's part have failed, the next start does it, and the till
// takes no sale until then.
void Reports::FinishPluClose(PluReport report, const PluClosed& closed) {
  AfterPluCloseStep(PluCloseStep::kCommitted);
  const auto after_work = [this](const PendingWork&) { AfterPluCloseStep(PluCloseStep::kWorkDone); };
  for (const std::string& problem : FinishPendingWork(*till_, after_work)) MsgBox(problem);
  if (!closed.products_left) return;
  if (report == PluReport::Z) {
    MsgBox("The Z PLU report is taken, but the day's product sales could not be rolled: " + *closed.products_left +
           ". They will be rolled when the till starts again.");
  } else {
    MsgBox("The Z2 PLU report is taken, but the products' Z2 PLU totals could not be cleared: " +
           *closed.products_left + ". They will be cleared when the till starts again.");
  }
  till_->end_requested = true;
  Unload();
}

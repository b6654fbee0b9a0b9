// Z PLU: the end-of-day product report. It prints the products sold since
// the last Z PLU report, files a copy in the day's zplu file, and rolls
// the day's counters into the sales history and the Z2 period.
#include <exception>
#include <string>
#include <vector>

#include "common/day_codes.h"
#include "platform/basic/date.h"
#include "platform/files/file_date.h"
#include "reports/report_menu.h"
#include "reports/z_report_file.h"

void Reports::ZPLU_Click() {
  const basic::Date now = till_->clock.Now();
  const basic::Date today = basic::DateOnly(now);
  const std::filesystem::path file = till_->data.Resolve("reports\\zplu" + ReportDayCode(today) + ".txt");
  const bool rolled_today = DayRolledToday(till_->media(), file, today);
  std::vector<std::string> lines;
  if (!PrintPluReport(PluReport::Z, &lines)) return;
  // The copy is on the disk before the roll; its date tells a same-named
  // file of another date apart.
  if (!AppendZReportLines(file, lines) || !files::SetWrittenAt(file, now)) {
    MsgBox("The Z PLU report file " + file.filename().string() + " could not be written.");
  }
  try {
    RollPluDay(till_->media(), rolled_today, till_->state.pos_number, today,
               [this](PluCloseStep step) { AfterPluCloseStep(step); });
  } catch (const std::exception& error) {
    MsgBox(std::string("The day's product sales were not rolled: ") + error.what() +
           ". Nothing was rolled: take the Z PLU report again.");
  }
}

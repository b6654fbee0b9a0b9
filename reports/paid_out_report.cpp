// PAID OUT REPORT: today's pay outs from the day's paid-out file, one block
// each, and their total. No store header and no footer line; changes nothing.
#include "app/till_activity_log.h"
#include "platform/basic/date_format.h"
#include "reports/pay_out_file.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

namespace {

struct PaidOutColumns {
  double date_x;
  double amount_x;
  double receipt_x;
  int dashes;
};

// date_x and receipt_x share the same values. Each Pick takes the 80 mm, 58 mm and generic text
// value in that order.
PaidOutColumns ColumnsOf(const ReportPage& page) {
  return {page.Pick(1500.0, 1000.0, 2500.0), page.Pick(3000.0, 2000.0, 4500.0), page.Pick(1500.0, 1000.0, 2500.0),
          page.Pick(66, 62, 42)};
}

// The heading prints before the file is read, so it is already on the page when the file turns out
// to be missing.
void PrintHeading(ReportPage& page, const PaidOutColumns& columns, basic::Date today) {
  page.SetFont(page.paper_58mm() ? 8 : 9, true);
  page.Print(page.Pick<std::string>("                     PAID OUT REPORT    ", "             PAID OUT REPORT    ",
                                    "              PAID OUT REPORT    "));
  page.SetBodyFont();
  page.Print(ReportPage::Blanks(26));
  page.PrintAt(columns.date_x, basic::FormatDate(today, "d/m/yyyy"));
  page.Print(ReportPage::Blanks(26));
  page.PrintSeparator(columns.dashes);
  page.Print(ReportPage::Blanks(26));
}

// The time without its seconds, as 58 mm paper has room for.
std::string WithoutSeconds(const std::string& time) {
  // Drops the last three characters, so "14:05:33" becomes "14:05". A time shorter than three
  // characters becomes empty.
  return time.size() < 3 ? std::string() : time.substr(0, time.size() - 3);
}

void PrintWhoAndWhen(ReportPage& page, const PayOutRecord& record) {
  // The "#0" prefix is fixed, so POS 12 prints as "#012".
  const std::string pos = "#0" + std::to_string(record.pos_number);
  // Generic text prints only the POS. 80 mm places POS, clerk, date and time at fixed x positions.
  // 58 mm puts the clerk, date and shortened time in one string after the POS.
  switch (page.mode()) {
    case PrinterMode::generic_text:
      page.Print(pos);
      return;
    case PrinterMode::standard_80mm:
      page.PrintStay(pos);
      page.PrintStayAt(600, record.clerk_name);
      page.PrintStayAt(2000, record.date);
      page.PrintAt(3000, record.time);
      return;
    case PrinterMode::narrow_58mm:
      page.PrintStay(pos);
      page.Print(record.clerk_name + " " + record.date + " " + WithoutSeconds(record.time) + " ");
      return;
  }
}

basic::Currency PrintPayOuts(ReportPage& page, const PaidOutColumns& columns,
                             const std::vector<PayOutRecord>& records) {
  basic::Currency total;
  // Each record prints its reason, amount, receipt number, who and when, then a separator. The
  // total adds the amounts in file order.
  for (const PayOutRecord& record : records) {
    page.PrintStay(record.reason);
    page.PrintMoneyAt(columns.amount_x, record.amount);
    total += record.amount;
    page.PrintAt(columns.receipt_x, record.receipt_number);
    PrintWhoAndWhen(page, record);
    page.PrintSeparator(columns.dashes);
  }
  return total;
}

}  // namespace

void Reports::Command2_Click() {
  // Only a clerk holding the consolidate right can print this report.
  if (!ClerkHoldsRight({kConsolidateRight})) return;
  ReportPage page(*till_);
  const PaidOutColumns columns = ColumnsOf(page);
  const basic::Date now = till_->clock.Now();
  PrintHeading(page, columns, now);
  const std::optional<PayOutFile> file = ReadPayOutFile(till_->data, now);
  if (!file) {
    // The heading stays in the open document, ahead of the next report.
    MsgBox("PAID OUT File Does Not Exist....", forms::vbOKOnly);
    return;
  }
  // Lines the file reader refused are logged one entry each, before anything is printed for the
  // records.
  for (const std::string& line : file->refused_lines) AppendActivityLog(*till_, "PAID OUT LINE SET ASIDE: " + line + " ");
  const basic::Currency total = PrintPayOuts(page, columns, file->records);
  page.SetFont(page.paper_58mm() ? 8 : 9, true);
  page.PrintStay("PAY OUT TOTAL");
  page.PrintMoneyAt(columns.amount_x, total);
  // Back to size 8 regular for the closing separator.
  page.SetFont(8, false);
  page.PrintSeparator(columns.dashes);
  EndReport(page);
}

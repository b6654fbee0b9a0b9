/*
 * Prints the shared parts of every report on the till's printer, in one of three layouts chosen
 * once from the till state when the page is built. A report calls PrintLogoHeader first, then its
 * own lines, then PrintFooterLine, and finally EndDoc. The header reads the logo table and the
 * footer reads the media and clerk tables. The destructor compares the count of uncaught
 * exceptions with the count taken at construction, so the document is killed only when the page is
 * left by an exception.
 */
#include "reports/report_page.h"

#include <array>
#include <exception>

#include "app/clerk_passwords.h"
#include "common/logo_lines.h"
#include "common/media_tables.h"
#include "platform/basic/date.h"
#include "platform/basic/date_format.h"
#include "platform/basic/format.h"
#include "platform/basic/rounding.h"
#include "reports/amount_offset.h"

namespace {


}  // namespace

// Example: width 4000 and text 1000 gives Round(3000) / 2 = 1500; width 2600 and text 3001 gives
// -401 / 2 = -200.
int CentredX(double width, double text_width) {
  const double rounded = basic::Round(width - text_width);
  return static_cast<int>(rounded) / 2;
}

// The layout is fixed for the page's life, so a change of printer settings while it prints does
// not change its columns.
ReportPage::ReportPage(Till& till)
    : till_(&till),
      mode_(CurrentPrinterMode(till.state.generic_printer, till.state.paper_58mm)),
      uncaught_at_start_(std::uncaught_exceptions()) {}

ReportPage::~ReportPage() {
  // A rise over the start count, not any count above zero, so a page built and finished inside a
  // handler during another unwinding still ends its document normally.
  if (std::uncaught_exceptions() > uncaught_at_start_) printer().KillDoc();
}

bool ReportPage::paper_58mm() const { return till_->state.paper_58mm; }

void ReportPage::SetFont(double size, bool bold) {
  printer().SetFontSize(size);
  printer().SetFontBold(bold);
}

void ReportPage::SetBodyFont() { SetFont(paper_58mm() ? 7 : 8, false); }

void ReportPage::Print(std::string_view text) { printer().Print(text); }

void ReportPage::PrintStay(std::string_view text) { printer().PrintStay(text); }

void ReportPage::PrintAt(double x, std::string_view text) {
  printer().SetCurrentX(x);
  printer().Print(text);
}

void ReportPage::PrintStayAt(double x, std::string_view text) {
  printer().SetCurrentX(x);
  printer().PrintStay(text);
}

void ReportPage::PrintAmountAt(double base, basic::Currency amount) {
  PrintAt(base + GetAmountOffset(amount), basic::Format(amount, "###.00"));
}

void ReportPage::PrintMoneyAt(double x, basic::Currency amount) { PrintAt(x, basic::Format(amount, "###.00")); }

void ReportPage::PrintSeparator(int dashes) { Print(std::string(static_cast<std::size_t>(dashes), '-')); }

// Passes the page's layout to the free function of the same name, so the offset of an amount
// depends on both the amount and the layout.
int ReportPage::GetAmountOffset(basic::Currency amount) const { return ::GetAmountOffset(amount, mode_); }

int ReportPage::TitleX(std::string_view title) {
  // Text printers are not measured; every title starts at x 1.
  if (mode_ == PrinterMode::generic_text) return 1;
  return CentredX(printer().ScaleWidth(), printer().TextWidth(title));
}

std::string ReportPage::Today(std::string_view pattern) const {
  return basic::FormatDate(basic::DateOnly(till_->clock.Now()), pattern);
}

void ReportPage::PrintLogoHeader(int /*mode*/) {
  db::Recordset logo = till_->media().OpenRecordset(kLogoTable);
  Print();
  const std::string date = Today("d mmm yyyy");
  // Only the exact text "False" drops the logo lines; any other value, empty included, prints
  // them.
  if (logo.Field("print_upper").ToString() == "False") {
    PrintDateOnlyHeader(date);
    return;
  }
  StoreNullLogoLinesAsText(logo);
  Print();
  // Logo lines are size 8 bold on 58 mm paper and size 12, not bold, in the other layouts.
  SetFont(mode_ == PrinterMode::narrow_58mm ? 8 : 12, mode_ == PrinterMode::narrow_58mm);
  // Centring here uses this fixed width per layout, not the printer's ScaleWidth that TitleX uses.
  const int width = Pick(4000, 2600, 6200);
  for (const char* name : kLogoLines) {
    const std::string line = logo.Field(name).ToString();
    // Empty logo lines are skipped, so they leave no blank line.
    if (!line.empty()) PrintCentred(line, width);
  }
  Print();
  SetFont(mode_ == PrinterMode::narrow_58mm ? 8 : 9, false);
  Print(Blanks(Pick(30, 18, 18)) + date);
  Print();
}

void ReportPage::PrintDateOnlyHeader(const std::string& date) {
  // The date is indented 17 blanks on text printers and 30 otherwise, then followed by a line of 8
  // blanks.
  Print(Blanks(mode_ == PrinterMode::generic_text ? 17 : 30) + date);
  Print(Blanks(8));
}

void ReportPage::PrintCentred(const std::string& line, int width) {
  PrintAt(CentredX(width, printer().TextWidth(line)), line);
}

void ReportPage::PrintFooterLine() { Print(FooterText(paper_58mm() ? "hh:mm" : "hh:mm:ss", ClerkNameForFooter())); }

std::string ReportPage::FooterText(std::string_view time_pattern, std::string_view clerk_name) {
  db::Recordset media = till_->media().OpenRecordset(kMediaTable);
  // The POS id is padded to three digits, so 7 gives "#007  name  date  time".
  const std::string pos = basic::Format(media.Field("posid"), "000");
  const std::string time = basic::FormatDate(till_->clock.Now(), time_pattern);
  return "#" + pos + "  " + std::string(clerk_name) + "  " + Today(till_->site.ShortDateFormat()) + "  " + time;
}

// The logged-on clerk's name; when his row is gone, the name of the row the
// table stands on when opened (its first), as the footer always printed.
std::string ReportPage::ClerkNameForFooter() {
  db::Recordset clerks = OpenClerkTable(till_->media());
  // With no clerk rows the name is empty and no row is searched for.
  if (clerks.RecordCount() == 0) return "";
  FindClerkRow(clerks, till_->state.clerk_number);
  return clerks.Field("clerk_name").ToString();
}

print::JobStatus ReportPage::EndDoc() { return printer().EndDoc(); }

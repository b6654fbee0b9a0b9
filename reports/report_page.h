// The page every report of the report menu prints on: the current printer
// in twips, in one of the three printer layouts, with the rules all reports
// share. A report builds one ReportPage, prints its header, its own lines
// and its footer, and ends the document:
//
//   ReportPage page(till);
//   page.PrintLogoHeader(1);
//   page.SetBodyFont();
//   page.PrintStay(title);                        // a caption, then
//   page.PrintAmountAt(page.AmountBase(), total);  // an amount ending at the column's edge
//   page.PrintSeparator(page.Pick(68, 64, 41));
//   page.PrintFooterLine();
//   page.EndDoc();
//
// The printer keeps its font and position between reports, and a document
// stays open until EndDoc: a report that stops early leaves its lines ahead
// of the next report's.
#pragma once

#include <string>
#include <string_view>

#include "app/till.h"
#include "platform/basic/currency.h"
#include "platform/print/job_status.h"
#include "platform/print/printer.h"
#include "printing/printer_mode.h"

class ReportPage {
 public:
  // Only PrintLogoHeader(1) exists: the report header with its date line.
  static constexpr int kReportHeader = 1;

  explicit ReportPage(Till& till);
  // A report cut short by an error drops what it printed, so no half report
  // goes out ahead of the next one.
  ~ReportPage();
  ReportPage(const ReportPage&) = delete;
  ReportPage& operator=(const ReportPage&) = delete;

  PrinterMode mode() const { return mode_; }
  // The 58 mm flag alone, for the lines that test only it.
  bool paper_58mm() const;
  print::Printer& printer() { return till_->printer; }

  // The value of this layout: standard_80mm, narrow_58mm, generic_text.
  template <typename T>
  T Pick(T standard, T narrow, T generic) const {
    return ::Pick(mode_, standard, narrow, generic);
  }

  // --- Fonts ---
  void SetFont(double size, bool bold);
  // The body of a report: size 8 (7 on 58 mm paper), not bold.
  void SetBodyFont();

  // --- Lines ---
  // Print ends the line; PrintStay keeps the position after the text.
  void Print(std::string_view text = {});
  void PrintStay(std::string_view text);
  void PrintAt(double x, std::string_view text);
  void PrintStayAt(double x, std::string_view text);
  // `amount` as "###.00" from base + GetAmountOffset(amount), ending the line.
  void PrintAmountAt(double base, basic::Currency amount);
  // `amount` as "###.00" at a fixed x (a left-aligned column).
  void PrintMoneyAt(double x, basic::Currency amount);
  void PrintSeparator(int dashes);
  static std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

  // --- Shared parts ---
  int GetAmountOffset(basic::Currency amount) const;
  // The amount base of a financial report's amount line.
  int AmountBase() const { return Pick(2950, 1950, 4600); }
  // Where a financial report's title starts: centred on the printable width,
  // at 1 on generic text printers.
  int TitleX(std::string_view title);
  // The store header of the logo table's row 1, centred, and today's date.
  void PrintLogoHeader(int mode);
  // "#" POS number, clerk name, date and time: the last line of a report.
  void PrintFooterLine();
  // The footer line's text, with the given clerk name and time pattern.
  std::string FooterText(std::string_view time_pattern, std::string_view clerk_name);
  // Sends the report to the printer as one document.
  print::JobStatus EndDoc();

 private:
  void PrintDateOnlyHeader(const std::string& date);
  void PrintCentred(const std::string& line, int width);
  std::string ClerkNameForFooter();
  std::string Today(std::string_view pattern) const;

  Till* till_;
  PrinterMode mode_;
  int uncaught_at_start_;
};

// Integer division that truncates toward zero, of a width rounded half to
// even: how a centred line's x is found, also when it is wider (negative).
int CentredX(double width, double text_width);

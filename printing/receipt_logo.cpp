// PrintReceiptLogo: the shop's lines from the logo table centred at the top
// (with the date) or the bottom of a receipt.
#include <cmath>

#include "app/form1.h"
#include "platform/basic/date_format.h"
#include "platform/basic/rounding.h"
#include "printing/logo_row.h"

namespace {

constexpr std::int16_t kHeader = 1;

// The paper width the lines are centred across, in twips.
double PaperWidth(PrinterMode mode) {
  switch (mode) {
    case PrinterMode::standard_80mm: return 4000;
    case PrinterMode::narrow_58mm: return 2600;
    case PrinterMode::generic_text: return 6200;
  }
  return 4000;
}

// Whole twips, the remainder of the halving dropped; a line wider than the
// paper starts left of the margin.
double CentredX(print::Printer& printer, PrinterMode mode, const std::string& line) {
  const auto width = static_cast<long long>(basic::Round(printer.TextWidth(line)));
  return static_cast<double>((static_cast<long long>(PaperWidth(mode)) - width) / 2);
}

void PrintCentred(print::Printer& printer, PrinterMode mode, const std::string& line) {
  printer.SetCurrentX(CentredX(printer, mode, line));
  printer.Print(line);
}

// Line 1 (the store name) only where the row does not use a graphic logo;
// empty lines leave no gap.
void PrintLogoLines(print::Printer& printer, PrinterMode layout, const LogoRow& row) {
  printer.SetFontBold(layout == PrinterMode::narrow_58mm);
  printer.SetFontSize(layout == PrinterMode::narrow_58mm ? 8 : 12);
  for (std::size_t n = 0; n < row.lines.size(); ++n) {
    if (n == 0 && row.print_lower) continue;
    if (!row.lines[n].empty()) PrintCentred(printer, layout, row.lines[n]);
  }
}

}  // namespace

void Form1::PrintReceiptLogo(std::int16_t mode) {
  const PrinterMode layout = ReceiptLayout();
  print::Printer& printer = ReceiptPrinter();
  printer.SetFontSize(8);
  printer.SetFontName("Arial");
  printer.SetFontBold(false);
  printer.Print();
  const int position = mode == kHeader ? 1 : 2;
  const std::optional<LogoRow> stored = ReadLogoRow(till().media(), position);
  const LogoRow row = stored.value_or(LogoRow{});
  const std::string today = basic::FormatDate(till().clock.Now(), "d mmm yyyy");
  if (mode == kHeader && !row.print_upper) {
    printer.PrintStay(std::string(layout == PrinterMode::generic_text ? 16 : 30, ' '));
    printer.Print(today);
    printer.Print(std::string(8, ' '));
    return;
  }
  if (stored) StoreNullLogoLines(till().media(), position);
  printer.Print();
  PrintLogoLines(printer, layout, row);
  printer.Print();
  printer.SetFontSize(9);
  if (mode != kHeader) return;
  if (layout == PrinterMode::narrow_58mm) {
    printer.SetFontBold(true);
    printer.SetFontSize(8);
    printer.PrintStay(std::string(20, ' '));
  } else {
    printer.PrintStay(std::string(layout == PrinterMode::generic_text ? 15 : 30, ' '));
  }
  printer.Print(today);
  printer.Print(std::string(8, ' '));
}


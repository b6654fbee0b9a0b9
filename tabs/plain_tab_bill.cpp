// The plain bill: the account's saved lines as they were rung up, visit by
// visit.
#include <array>

#include "app/form1.h"
#include "platform/basic/format.h"
#include "platform/basic/trim.h"
#include "platform/basic/utf8.h"
#include "platform/basic/val.h"
#include "tabs/tab_bill.h"

namespace {

// A band of amounts and the x position its figures start at, one per printer layout; Column()
// picks which of the three is used.
struct AmountBand {
  double from;  // the band holds values from `from` up to the next band's
  std::array<double, 3> x;  // standard_80mm, narrow_58mm, generic_text
};

// Bands of values at or above `from`, highest first.
constexpr std::array<AmountBand, 7> kPositiveBands{{
    {100000, {3100, 2100, 4800}},
    {10000, {3200, 2080, 4800}},
    {1000, {3300, 2150, 5000}},
    {100, {3400, 2230, 5100}},
    {10, {3500, 2300, 5200}},
    {1, {3600, 2390, 5400}},
    {0, {3700, 2460, 5500}},
}};

// Bands of values above `from` (negative), nearest zero first.
constexpr std::array<AmountBand, 7> kNegativeBands{{
    {-1, {3650, 2410, 5350}},
    {-10, {3550, 2320, 5250}},
    {-100, {3450, 2250, 5150}},
    {-1000, {3350, 2170, 4950}},
    {-10000, {3250, 2100, 4850}},
    {-100000, {3150, 2020, 4750}},
    {-1e300, {3050, 1950, 4750}},
}};

// Standard 80 mm paper, like any layout not listed below, takes column 0.
std::size_t Column(PrinterMode layout) {
  switch (layout) {
    case PrinterMode::narrow_58mm: return 1;
    case PrinterMode::generic_text: return 2;
    case PrinterMode::standard_80mm: break;
  }
  return 0;
}

// Rows whose whole description is a tender word or SUBTOTAL print bold, after a blank line that
// PrintRecord prints once bold is set.
bool IsBoldRow(const std::string& description, const TabBillWords& words) {
  for (const std::string* word : {&words.card, &words.cash, &words.voucher, &words.eft, &words.change}) {
    if (description == *word) return true;
  }
  return description == "SUBTOTAL";
}

// The visit counter: 2 on an item-count row, then counting the rows after
// it; at 5 (the first row of the next visit) the visits are parted.
void CountVisitRow(print::Printer& printer, const TabBill& bill, const std::string& description, int& visit_row) {
  if (description.starts_with(bill.words.item_count)) {
    visit_row = 2;
  } else if (visit_row >= 1) {
    ++visit_row;
  }
  // Until the first item-count row is seen, visit_row stays 0 and is never counted up, so no
  // separator comes before the first visit.
  if (visit_row != 5) return;
  // Pick chooses the width of this row of asterisks from the layout.
  printer.Print(std::string(static_cast<std::size_t>(Pick(bill.layout, 61, 46, 42)), '*'));
  printer.Print();
  visit_row = 0;
}

void PrintRecord(print::Printer& printer, const TabBill& bill, const SaleRecord& record, int& visit_row) {
  const std::string& description = record.description;
  const double code = basic::Val(record.code);
  // A "Sign" row prints nothing of its own, but the code check at the end of this method still
  // applies to it.
  if (!description.starts_with("Sign")) {
    CountVisitRow(printer, bill, description, visit_row);
    printer.SetCurrentX(0);
    printer.SetFontBold(false);
    // VAT and ITEMS rows print nothing, but CountVisitRow has already counted them as rows of the
    // visit.
    if (description != "VAT" && description != "ITEMS") {
      const bool narrow = bill.layout == PrinterMode::narrow_58mm;
      if (IsBoldRow(description, bill.words)) {
        printer.SetFontBold(true);
        printer.Print();
      }
      // Rows 3 and 4 are the two rows after the item-count row: row 3 is indented and kept on the
      // line, and row 4 is printed on its own.
      if (visit_row == 3) {
        printer.SetCurrentX(Pick(bill.layout, 1700, 1200, 2600));
        printer.PrintStay(basic::LTrim(description));
      } else if (visit_row == 4) {
        std::string date_row(basic::LTrim(description));
        // On narrow paper the last three characters are cut, so a 10-character row prints 7; a row
        // shorter than 3 prints empty.
        if (narrow) date_row = date_row.substr(0, date_row.size() >= 3 ? date_row.size() - 3 : 0);
        printer.Print(date_row);
      } else {
        printer.PrintStay(basic::LeftChars(description, narrow ? 23 : 28));
      }
      // A quantity beyond ±1 ends the line with no amount; otherwise the amount is printed only
      // when the code is above -1.
      if (record.quantity > 1 || record.quantity < -1) {
        printer.Print();
      } else if (code > -1) {
        printer.SetCurrentX(PlainAmountX(bill.layout, record.amount));
        printer.Print(basic::Format(record.amount, "###.00"));
        printer.SetFontBold(false);
      }
    }
  }
  // A code of -1 or below ends the line with a blank Print, which also closes a PrintStay left
  // open above.
  if (code <= -1) printer.Print();
}

}  // namespace

// The x position keeps amounts aligned by their number of digits: 250 falls in the 100 band and
// takes 3400 on 80 mm paper, and -5 is not above -1 but is above -10, so it takes 3550.
double PlainAmountX(PrinterMode layout, basic::Currency value) {
  const double v = value.ToDouble();
  const std::size_t column = Column(layout);
  if (v >= 0) {
    for (const AmountBand& band : kPositiveBands) {
      if (v >= band.from) return band.x[column];
    }
  }
  for (const AmountBand& band : kNegativeBands) {
    if (v > band.from) return band.x[column];
  }
  // Reached only by a value no negative band holds, such as -1e300 or below.
  return kNegativeBands.back().x[column];
}

void PrintBillEnding(print::Printer& printer, const TabBill& bill) {
  const bool narrow = bill.layout == PrinterMode::narrow_58mm;
  // A table bill ends with gratuity and total lines; any other bill ends with a signature line.
  if (bill.table_billing) {
    printer.Print(narrow ? "GRATITUITY___________________" : "GRATITUITY__________________________");
    printer.Print();
    printer.Print(bill.words.total + std::string(narrow ? 24 : 31, '_'));
  } else {
    printer.Print(narrow ? "SIGN_________________________" : "SIGN________________________________");
  }
  printer.Print();
}

void PrintPlainBillLines(print::Printer& printer, const TabBill& bill, basic::Currency balance_due) {
  printer.SetFontSize(bill.layout == PrinterMode::narrow_58mm ? 7 : 9);
  int visit_row = 0;
  for (const SaleRecord& record : bill.records) PrintRecord(printer, bill, record, visit_row);
  printer.Print();
  switch (bill.layout) {
    case PrinterMode::standard_80mm:
      printer.SetCurrentX(700);
      printer.SetFontSize(10);
      printer.SetFontBold(true);
      break;
    case PrinterMode::narrow_58mm:
      printer.SetCurrentX(200);
      printer.SetFontSize(9);
      printer.SetFontBold(true);
      break;
    // Generic text only moves X; font size and bold stay as the records left them.
    case PrinterMode::generic_text:
      printer.SetCurrentX(2000);
      break;
  }
  printer.Print("NEW BALANCE   " + basic::Format(balance_due, "###.00"));
  printer.SetFontBold(false);
  // Size 9 is restored for every layout before the ending lines print.
  printer.SetFontSize(9);
  printer.Print();
  PrintBillEnding(printer, bill);
}

// The consolidated bill: one line per product over every visit on the
// account, then discounts, payments, the new balance and its VAT.
#include <cmath>

#include "app/form1.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "tabs/consolidated_bill_lines.h"
#include "tabs/tab_bill.h"
#include "tabs/tab_row.h"

namespace {

// Starts the amount where ConsolidatedAmountX places it for this layout, so amounts line up at
// their right edge.
void PrintPlacedAmount(print::Printer& printer, PrinterMode layout, basic::Currency amount) {
  printer.SetCurrentX(ConsolidatedAmountX(printer, layout, amount));
  printer.Print(basic::Format(amount, "###0.00"));
}

void PrintHeading(print::Printer& printer, const TabBill& bill, const std::string& cust_name) {
  printer.SetFontSize(10);
  printer.SetFontBold(true);
  const std::string number = std::to_string(bill.account);
  const std::string heading =
      bill.table_billing ? "TABLE  " + number : "TAB  " + number + " ( " + cust_name + " )";
  // Pick gives one of three values by layout; in its second layout a table heading starts at 950
  // rather than 800.
  printer.SetCurrentX(Pick(bill.layout, 1500, bill.table_billing ? 950 : 800, 2500));
  if (bill.layout == PrinterMode::narrow_58mm) printer.SetFontSize(8);
  printer.Print(heading);
  printer.SetFontBold(false);
  printer.SetFontSize(bill.layout == PrinterMode::narrow_58mm ? 7 : 9);
}

void PrintLines(print::Printer& printer, const TabBill& bill, const ConsolidatedBill& figures) {
  for (const ConsolidatedBillLine& line : figures.lines) {
    // A product whose lines net to zero quantity, such as an item and its refund, is left off;
    // this also keeps the unit-price division below from dividing by zero.
    if (line.quantity == 0) continue;
    printer.Print(basic::CStr(line.quantity) + " X " + line.name);
    // The unit price is the merged amount over the merged quantity: 3 items totalling 7.50 print @
    // 2.50.
    printer.PrintStay("   @   " + basic::Format(line.amount.ToDouble() / line.quantity, "###0.00"));
    PrintPlacedAmount(printer, bill.layout, line.amount);
  }
  printer.Print(std::string(static_cast<std::size_t>(Pick(bill.layout, 67, 39, 41)), '-'));
}

void PrintPaymentsAndDiscounts(print::Printer& printer, const TabBill& bill, const ConsolidatedBill& figures) {
  // A net discount prints only when it is below zero, and it is negated so it shows as a positive
  // figure.
  if (figures.discount < basic::Currency()) {
    printer.PrintStay("Less Discount");
    PrintPlacedAmount(printer, bill.layout, -figures.discount);
  }
  const std::pair<const std::string*, basic::Currency> payments[] = {
      {&bill.words.cash, figures.cash},
      {&bill.words.card, figures.card},
      {&bill.words.eft, figures.eft},
      {&bill.words.voucher, figures.voucher},
  };
  for (const auto& [word, total] : payments) {
    // Only positive payment totals print, each shown negated because it comes off the balance.
    if (!(total > basic::Currency())) continue;
    printer.PrintStay(*word);
    PrintPlacedAmount(printer, bill.layout, -total);
  }
  printer.Print();
}

void PrintTotalLine(print::Printer& printer, const TabBill& bill, const ConsolidatedBill& figures) {
  // Centring: length is the total word plus ten. For the 80mm layout with a 5-letter word, x = (30
  // - 15) / 2 * 100 + 300 = 1050.
  const double length = static_cast<double>(bill.words.total.size() + 10);
  const std::string balance = basic::Format(figures.new_balance, "###.00");
  switch (bill.layout) {
    case PrinterMode::standard_80mm:
      printer.SetCurrentX((30 - length) / 2 * 100 + 300);
      printer.SetFontSize(11);
      printer.SetFontBold(true);
      printer.Print(bill.words.total + "    " + balance);
      break;
    case PrinterMode::narrow_58mm:
      printer.SetCurrentX((26 - length) / 2 * 100 + 200);
      printer.SetFontSize(9);
      printer.SetFontBold(true);
      printer.Print(bill.words.total + "   " + balance);
      break;
    case PrinterMode::generic_text:
      printer.SetCurrentX(2000);
      printer.Print(bill.words.total + "   " + balance);
      break;
  }
  printer.SetFontBold(false);
  printer.SetFontSize(bill.layout == PrinterMode::narrow_58mm ? 7 : 9);
  printer.Print();
  printer.Print("Includes VAT of  " + basic::Format(figures.vat, "###0.00"));
  printer.Print();
}

}  // namespace

double ConsolidatedAmountX(print::Printer& printer, PrinterMode layout, basic::Currency amount) {
  // The amount is rounded through its two-decimal text first, so the case below is chosen on the
  // value as printed.
  const basic::Currency shown = basic::CCur(basic::Val(basic::Format(amount, "###0.00")));
  const double value = shown.ToDouble();
  const bool whole = std::floor(value) == value;
  int x = 0;
  // Whole amounts, amounts under 100 and larger ones each get their own right edge, because the
  // width subtracted is that of CStr(shown), not of the printed ###0.00 text.
  if (whole) {
    x = Pick(layout, 3500, 2500, 5500);
  } else if (std::floor(value) < 100) {
    x = Pick(layout, 3650, 2620, 5900);
  } else {
    x = Pick(layout, 3750, 2680, 5950);
  }
  return x - printer.TextWidth(basic::CStr(shown));
}

void Form1::PrintConsolidatedTabBill(const TabBill& bill) {
  ConsolidatedBill figures = ConsolidateTabLines(bill.records, bill.words);
  std::string cust_name;
  // A database error stops the lookups where it happens. Names not yet found keep their line
  // descriptions, the customer name may stay empty, and the bill still prints.
  try {
    constexpr std::string_view kProductName[] = {"ProductName"};
    db::Recordset products = till().veldo().OpenRecordset("Products", kProductName);
    for (ConsolidatedBillLine& line : figures.lines) {
      products.FindFirst("ProductID", db::CompareOp::Like, basic::Variant(line.plu));
      // A product deleted since keeps the name its lines carry.
      if (!products.NoMatch()) line.name = products.Field("ProductName").ToString();
    }
    if (const std::optional<TabRow> row = ReadTabRow(till().media(), bill.account)) cust_name = row->cust_name;
  } catch (const db::DbError&) {
  }
  // Sections print in a fixed order after the logo; the font size and weight each section leaves
  // behind carry into the next.
  PrintReceiptLogo(1);
  print::Printer& printer = ReceiptPrinter();
  PrintHeading(printer, bill, cust_name);
  PrintLines(printer, bill, figures);
  PrintPaymentsAndDiscounts(printer, bill, figures);
  PrintTotalLine(printer, bill, figures);
  PrintBillEnding(printer, bill);
}

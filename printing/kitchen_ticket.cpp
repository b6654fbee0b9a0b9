/*
 * Prints one kitchen ticket on an open printer document. PrintKitchenHeading prints the title of
 * one kitchen printer and the order lines, then leaves a bold font set for the items.
 * PrintKitchenLines prints each sale record in that font, and PrintKitchenFooter drops the bold
 * for the sign-off.
 */
#include "printing/kitchen_ticket.h"

#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

namespace {

// A price-override marker and all after it are the till's, not the kitchen's.
std::string KitchenDescription(const std::string& description) {
  // When the marker is absent, find gives npos and substr keeps the whole text; "SOUP[O/R]3.00"
  // gives "SOUP".
  return description.substr(0, description.find("[O/R]"));
}

}  // namespace

void PrintKitchenHeading(print::Printer& printer, const KitchenTicketHeading& heading, int kitchen_printer) {
  // kitchen_printer must be 1 to 5; printer 1 takes titles[0].
  printer.Print(heading.titles[static_cast<std::size_t>(kitchen_printer - 1)]);
  printer.Print();
  printer.SetFontSize(12);
  printer.SetFontBold(true);
  for (const std::string& line : heading.order_lines) printer.Print(line);
  printer.SetFontSize(10);
  printer.Print();
  if (!heading.eat_in_banner.empty()) printer.Print(heading.eat_in_banner);
  printer.Print("______________________________");
  printer.Print();
  // Item lines print at size 6 on 58 mm paper and at size 10 otherwise.
  printer.SetFontSize(heading.paper_58mm ? 6 : 10);
  printer.SetFontBold(true);
}

// The tests stand on their own: a quantity between 1 and 2 prints both forms.
void PrintKitchenLines(print::Printer& printer, const SaleRecord& record) {
  const std::string description = KitchenDescription(record.description);
  const float quantity = record.quantity;
  printer.SetCurrentX(10);
  // A quantity of 1.5 passes both this test and the next one, so it prints the quantity line and
  // then the name alone; 3 prints only the name.
  if (quantity > 0 && quantity < 2) {
    printer.Print();
    printer.PrintStay(basic::PrintedNumber(quantity));
    printer.SetCurrentX(300);
    printer.PrintStay("X");
    printer.SetCurrentX(600);
    printer.Print(description);
  }
  if (quantity > 1) {
    printer.Print();
    printer.Print(description + " ");
  }
  // A quantity from -1 up to 0 prints CANCEL with the quantity made positive; a quantity below -1
  // prints CANCEL with the name only.
  if (quantity >= -1 && quantity < 0) {
    printer.Print(" CANCEL    " + basic::NumberText(-quantity) + "  X   " + description);
  }
  if (quantity < -1) printer.Print(" CANCEL  " + description);
  // This test is independent of the quantity tests, so a record whose code reads -2 also prints
  // its description indented.
  if (basic::Val(record.code) == -2) printer.Print("        " + description);
}

void PrintKitchenFooter(print::Printer& printer, const KitchenTicketHeading& heading) {
  printer.SetFontSize(8);
  printer.SetFontBold(false);
  printer.Print();
  printer.Print();
  printer.Print(heading.sign_off);
  printer.Print();
  printer.Print();
}

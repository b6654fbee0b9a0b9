#include "printing/order_item_line.h"

#include <string>

#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

namespace {

constexpr double kLeftMargin = 10;
constexpr double kMarkColumn = 300;
constexpr double kNameColumn = 600;

std::string WithoutOverrideMark(const std::string& description) {
  return description.substr(0, description.find("[O/R]"));
}

}  // namespace

// The tests are independent: a quantity between 1 and 2 prints both as a
// single item and as a multiple, as the slips always have.
void PrintOrderItemLine(print::Printer& printer, const SaleRecord& record) {
  const float q = record.quantity;
  const std::string d = WithoutOverrideMark(record.description);
  printer.SetCurrentX(kLeftMargin);
  if (q > 0 && q < 2) {
    printer.Print(std::string(38, ' '));
    printer.PrintStay(basic::PrintedNumber(q));
    printer.SetCurrentX(kMarkColumn);
    printer.PrintStay("X");
    printer.SetCurrentX(kNameColumn);
    printer.Print(d);
  }
  if (q > 1) {
    printer.Print(std::string(36, ' '));
    printer.Print(d + " ");
  }
  if (q >= -1 && q < 0) printer.Print(d + "  X   " + basic::CStr(-q) + " CANCEL    ");
  if (q < -1) printer.Print(d + " CANCEL  ");
  if (basic::Val(record.code) == -2) printer.Print(d + std::string(8, ' '));
}

// The parts of a kitchen ticket: its heading, the lines of each sale record
// sent to that kitchen, and the sign-off at its foot.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/sale_record.h"
#include "platform/print/printer.h"

// What every ticket of one transaction shares.
struct KitchenTicketHeading {
  std::array<std::string, 5> titles;     // media kp1 .. kp5
  std::vector<std::string> order_lines;  // "ORDER........42", or the table, or the tab and its customer
  std::string eat_in_banner;             // "* * * EAT IN * * *", or "" for none
  std::string sign_off;                  // "#001  ANNE  5/3/26  14:32:05"
  bool paper_58mm = false;
};

// A ticket its printer did not take (offline, out of paper).
struct RefusedKitchenTicket {
  int kitchen_printer = 0;  // 1..5
  std::string device_name;  // the printer it went to
  std::string reason;
};

// The title of kitchen printer `kitchen_printer` (1..5) in the printer's font
// of the moment, then the order lines and banner in bold.
void PrintKitchenHeading(print::Printer& printer, const KitchenTicketHeading& heading, int kitchen_printer);

// One record's lines, by its quantity: an item, a cancelled item, or a
// preparation or text line indented under its item.
void PrintKitchenLines(print::Printer& printer, const SaleRecord& record);

void PrintKitchenFooter(print::Printer& printer, const KitchenTicketHeading& heading);

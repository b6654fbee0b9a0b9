// A paid order's kitchen tickets as work left to do: the close records them
// in its commit and the record goes once they are printed, so a crash
// between the commit and the print costs no order (the next start prints
// it). The record holds the tickets' heading as of the close and the sale's
// lines that go to a kitchen, in one text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sale_record.h"
#include "printing/kitchen_ticket.h"

// Printers 1 to 5 are the kitchen's; a line for any other goes on no ticket.
inline constexpr int kKitchenPrinters = 5;

struct KitchenOrder {
  KitchenTicketHeading heading;
  std::vector<SaleRecord> lines;  // only lines for kitchen printers 1..5
};

// True when the line goes to one of the kitchen printers.
bool GoesToKitchen(const SaleRecord& record);

// The order's record text, and the order read back from it; nothing when the
// text is not such a record.
std::string KitchenOrderText(const KitchenOrder& order);
std::optional<KitchenOrder> KitchenOrderOfText(std::string_view text);

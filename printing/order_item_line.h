// How an order slip prints one line of a sale: the parked sale's slip, and
// the kitchen orders by the same rules.
#pragma once

#include "common/sale_record.h"
#include "platform/print/printer.h"

// On the printer's open document, in its current font: an item of quantity
// below 2 as the quantity at the left margin, "X" at 300 and the name at 600
// twips, below a blank line; a larger quantity as its name alone; a voided
// or refunded line with "CANCEL"; a text line ("-2") as it stands. Other
// lines (information, unit prices, totals) print nothing. A price-override
// mark "[O/R]" and what follows it are left out.
void PrintOrderItemLine(print::Printer& printer, const SaleRecord& record);

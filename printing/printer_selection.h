// Making a printer current by its exact device name, and the way back to
// the receipt printer.
#pragma once

#include <string>
#include <string_view>

#include "platform/print/printer.h"

// Walks the installed printers in the system's order; the first whose device
// name equals `device_name` exactly (case and whole name) becomes current.
// With no match the current printer stays. Returns whether one matched, so
// the system form can keep the receipt printer's name only then.
bool SelectPrinterByName(print::Printer& printer, std::string_view device_name);

// Where receipts and reports go: the receipt printer the settings name
// (`chosen`) when it is installed, else the system's default queue, as at
// the start; "" when there is neither.
std::string ReceiptPrinterDevice(const print::Printer& printer, std::string_view chosen);
// Makes that printer current again after a kitchen ticket or an order slip,
// so the next receipt never goes to the printer they used.
void ReturnToReceiptPrinter(print::Printer& printer, std::string_view chosen);

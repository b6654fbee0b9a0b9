// Making a printer current by its exact device name.
#pragma once

#include <string_view>

#include "platform/print/printer.h"

// Walks the installed printers in the system's order; the first whose device
// name equals `device_name` exactly (case and whole name) becomes current.
// With no match the current printer stays. Returns whether one matched, so
// the system form can keep the receipt printer's name only then.
bool SelectPrinterByName(print::Printer& printer, std::string_view device_name);

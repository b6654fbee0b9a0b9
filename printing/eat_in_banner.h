// The EAT IN / TAKE AWAY banner at the top of a receipt and of its reprint.
#pragma once

#include <string>

#include "platform/print/printer.h"
#include "printing/printer_mode.h"

// "* * " caption " * * " at a place that centres it for the layout, in 11
// points on 58 mm paper and 14 otherwise, then a line of 22 blanks.
void PrintEatInBanner(print::Printer& printer, PrinterMode mode, const std::string& caption);

// The three printer layouts of every printed document, derived whenever a
// printing routine runs from the two printer flags of the sale state.
#pragma once

#include "platform/basic/variant.h"

enum class PrinterMode { generic_text, narrow_58mm, standard_80mm };

// The value of a layout among the three given, in the order standard_80mm,
// narrow_58mm, generic_text: positions and sizes that differ by paper.
template <typename T>
T Pick(PrinterMode mode, T standard, T narrow, T generic) {
  if (mode == PrinterMode::generic_text) return generic;
  return mode == PrinterMode::narrow_58mm ? narrow : standard;
}

// The generic flag is tested first, also when both are set.
PrinterMode CurrentPrinterMode(bool generic_printer, bool paper_58mm);

// The sale-state reset's part: a flag is set when its Flags field
// (printer_type, printer_58mm) reads "True", and never cleared here; only the
// FLAG form clears it.
void RaisePrinterFlags(const basic::Variant& printer_type, const basic::Variant& printer_58mm,
                       bool& generic_printer, bool& paper_58mm);

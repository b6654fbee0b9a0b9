/*
 * Maps the two printer flags to a layout, and raises those flags from their stored fields.
 */
#include "printing/printer_mode.h"

PrinterMode CurrentPrinterMode(bool generic_printer, bool paper_58mm) {
  if (generic_printer) return PrinterMode::generic_text;
  if (paper_58mm) return PrinterMode::narrow_58mm;
  return PrinterMode::standard_80mm;
}

void RaisePrinterFlags(const basic::Variant& printer_type, const basic::Variant& printer_58mm,
                       bool& generic_printer, bool& paper_58mm) {
  // The comparison is exact, so "true" or a Null leaves a flag as it was.
  if (printer_type.ToString() == "True") generic_printer = true;
  if (printer_58mm.ToString() == "True") paper_58mm = true;
}

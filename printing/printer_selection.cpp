/*
 * Matches installed printers by exact name, either to make one current or to pick the receipt
 * device.
 */
#include "printing/printer_selection.h"

#include <string>

bool SelectPrinterByName(print::Printer& printer, std::string_view device_name) {
  for (const std::string& installed : printer.Printers()) {
    if (installed == device_name) {
      printer.SetDeviceName(installed);
      return true;
    }
  }
  return false;
}

std::string ReceiptPrinterDevice(const print::Printer& printer, std::string_view chosen) {
  for (const std::string& installed : printer.Printers()) {
    if (installed == chosen) return installed;
  }
  // No match falls back to the default queue, never to whichever printer is current.
  return printer.DefaultPrinter();
}

void ReturnToReceiptPrinter(print::Printer& printer, std::string_view chosen) {
  printer.SetDeviceName(ReceiptPrinterDevice(printer, chosen));
}

// Opening the cash drawer with a raw job "DRAWERKICK" of the drawer codes,
// while receipts are switched off.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/print/raw_print_job.h"

// An error raised to the caller, with its number and description.
struct DrawerKickError {
  int number = 0;
  std::string description;
};

// The bytes of a drawer code list ("27,112,0,25,250" -> 1B 70 00 19 FA):
// each comma-separated piece's numeric value, rounded halves to even; an empty
// piece or one without a number is 00. Error 5 for a value outside 0..255.
std::variant<std::string, DrawerKickError> DrawerKickBytes(const std::string& codes);

// Sends the drawer bytes to `sUsbPrinterName` as one document "DRAWERKICK"
// in one write. Errors: 1 when the printer cannot be opened, 5 for a code
// outside 0..255 (nothing is sent), 482 when the job does not reach the printer.
std::optional<DrawerKickError> openTillDrawerUsb(print::RawSpooler& spooler, std::string sUsbPrinterName,
                                                 std::string sOpenCodes);

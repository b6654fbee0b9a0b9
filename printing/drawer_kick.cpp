/*
 * Turns a comma-separated code list into bytes and sends them to the drawer's printer as one raw
 * job, mapping each failure to a numbered error.
 */
#include "printing/drawer_kick.h"

#include "platform/basic/rounding.h"
#include "platform/basic/split.h"
#include "platform/basic/val.h"

namespace {

constexpr int kInvalidArgument = 5;
constexpr int kPrinterError = 482;

DrawerKickError PrinterNotValid(const std::string& name) {
  return DrawerKickError{1, "USB Printer Name specified [" + name + "] " +
                                "when trying to open the till drawer wasn't valid"};
}

}  // namespace

std::variant<std::string, DrawerKickError> DrawerKickBytes(const std::string& codes) {
  std::string bytes;
  for (std::string_view piece : basic::Split(codes, ',')) {
    const double value = basic::Round(basic::Val(piece));
    // The negated test also rejects NaN; the first rejected code stops parsing, and no bytes are
    // returned.
    if (!(value >= 0 && value <= 255)) return DrawerKickError{kInvalidArgument, "Invalid procedure call or argument"};
    bytes += static_cast<char>(static_cast<unsigned char>(value));
  }
  // A list without any code at all holds no bytes.
  if (codes.empty()) bytes.clear();
  return bytes;
}

std::optional<DrawerKickError> openTillDrawerUsb(print::RawSpooler& spooler, std::string sUsbPrinterName,
                                                 std::string sOpenCodes) {
  // The printer is checked before the codes, so an unknown printer reports error 1 even when the
  // codes are bad.
  if (!spooler.PrinterExists(sUsbPrinterName)) return PrinterNotValid(sUsbPrinterName);
  auto bytes = DrawerKickBytes(sOpenCodes);
  if (auto* error = std::get_if<DrawerKickError>(&bytes)) return *error;
  const print::RawJobResult sent = print::RawPrintJob(spooler, sUsbPrinterName, "DRAWERKICK",
                                                      std::get<std::string>(bytes));
  // A printer that exists but will not open also reports error 1; an open followed by a failed
  // write is error 482, with the spooler's text.
  if (!sent.printer_opened()) return PrinterNotValid(sUsbPrinterName);
  if (!sent.printed()) return DrawerKickError{kPrinterError, "Printer error: " + sent.error};
  return std::nullopt;
}

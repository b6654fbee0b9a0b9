/*
 * Builds the message shown when a printout did not come out. It picks one of three causes: a
 * device refused the job, no printer is chosen, or the chosen printer is not installed.
 */
#include "printing/printer_not_chosen.h"

namespace {

std::string NoneChosen(std::string_view what, std::string_view words) {
  // The "\r\n" puts the advice on its own line.
  return std::string(what) + " was not printed.\r\n" + std::string(words);
}

std::string NotInstalled(std::string_view what, std::string_view chosen) {
  return std::string(what) + " was not printed: the receipt printer \"" + std::string(chosen) +
         "\" is not installed.";
}

}  // namespace

std::string ReceiptNotPrinted(std::string_view what, std::string_view device_name, std::string_view chosen,
                              std::string_view error) {
  // A device name means the job reached a printer, so that printer's error is reported; without
  // one, an empty `chosen` means nothing was chosen.
  if (!device_name.empty()) {
    return std::string(what) + " was not printed on the printer \"" + std::string(device_name) +
           "\": " + std::string(error);
  }
  return chosen.empty() ? NoneChosen(what, kNoReceiptPrinterChosen) : NotInstalled(what, chosen);
}

std::string ReportNotPrinted(std::string_view what, std::string_view device_name, std::string_view chosen,
                             std::string_view error) {
  if (!device_name.empty()) return std::string(what) + " was not printed: " + std::string(error);
  return chosen.empty() ? NoneChosen(what, kNoReportPrinterChosen) : NotInstalled(what, chosen);
}

std::string KeptPrintoutNotPrinted(std::string_view what, bool report, std::string_view device_name,
                                   std::string_view chosen, std::string_view error) {
  // The report wording is used only when there is no device, so a report that a printer refused
  // still names that printer through the receipt wording.
  const std::string why = report && device_name.empty() ? ReportNotPrinted(what, device_name, chosen, error)
                                                        : ReceiptNotPrinted(what, device_name, chosen, error);
  // The words for a missing printer end their sentence; a printer's reason does not.
  return why + (device_name.empty() ? " " : ". ") + std::string(kKeptPrintoutWhen);
}

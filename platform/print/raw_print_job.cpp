/*
 * Runs a raw job: it checks that the printer exists, then has the spooler send the bytes.
 */
#include "platform/print/raw_print_job.h"

namespace print {

RawJobResult RawPrintJob(RawSpooler& spooler, std::string_view printer_name,
                         std::string_view document_name, const std::vector<std::string>& chunks) {
  // Checked first, so kPrinterNotFound means SendRaw was never called.
  if (!spooler.PrinterExists(printer_name)) {
    return {RawJobOutcome::kPrinterNotFound,
            "The printer \"" + std::string(printer_name) + "\" is not installed."};
  }
  const JobStatus sent = spooler.SendRaw(printer_name, document_name, chunks);
  if (!sent) return {RawJobOutcome::kFailed, sent.error()};
  // A default result is kPrinted with an empty error.
  return {};
}

RawJobResult RawPrintJob(RawSpooler& spooler, std::string_view printer_name,
                         std::string_view document_name, std::string_view bytes) {
  // The bytes become a single chunk.
  return RawPrintJob(spooler, printer_name, document_name, std::vector<std::string>{std::string(bytes)});
}

}  // namespace print

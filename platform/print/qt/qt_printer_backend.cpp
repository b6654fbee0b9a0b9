/*
 * Prints a document on CUPS by resolving its device to a queue, drawing it as PDF and sending that
 * as one job.
 */
#include "platform/print/qt/qt_printer_backend.h"

#include "platform/print/cups/cups_spooler.h"
#include "platform/print/qt/pdf_rendering.h"

namespace print {

JobStatus QtPrinterBackend::Print(const Document& document) {
  // The queue is checked first, so a missing printer fails before anything is drawn.
  const std::optional<std::string> queue = directory_.QueueFor(document.device_name);
  if (!queue) return JobStatus::Failed("The printer \"" + document.device_name + "\" is not installed.");
  const std::optional<std::string> pdf = RenderPdf(document);
  if (!pdf) return JobStatus::Failed("The document for \"" + document.device_name + "\" could not be drawn.");
  std::vector<JobOption> options;
  // Only a roll document gets a PageSize option.
  if (const std::string page_size = RollPageSizeOption(document); !page_size.empty()) {
    options.push_back({"PageSize", page_size});
  }
  return SendCupsJob(*queue, "orvex", "application/pdf", {*pdf}, options);
}

}  // namespace print

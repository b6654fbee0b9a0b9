// Raw print jobs: bytes sent unchanged to a printer as one document, for the
// cash drawer, tickets and labels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/print/job_status.h"

namespace print {

// The spooler side of a raw job.
class RawSpooler {
 public:
  virtual ~RawSpooler() = default;
  // Whether a printer of this device name can be opened.
  virtual bool PrinterExists(std::string_view device_name) = 0;
  // One document of the given name holding the chunks' bytes, in order, unchanged.
  virtual JobStatus SendRaw(std::string_view device_name, std::string_view document_name,
                            const std::vector<std::string>& chunks) = 0;
};

enum class RawJobOutcome {
  kPrinted,
  kPrinterNotFound,  // the printer could not be opened: nothing was sent
  kFailed,           // opened, but the job did not reach the printer
};

struct [[nodiscard]] RawJobResult {
  RawJobOutcome outcome = RawJobOutcome::kPrinted;
  std::string error;

  bool printed() const { return outcome == RawJobOutcome::kPrinted; }
  bool printer_opened() const { return outcome != RawJobOutcome::kPrinterNotFound; }
};

RawJobResult RawPrintJob(RawSpooler& spooler, std::string_view printer_name,
                         std::string_view document_name, const std::vector<std::string>& chunks);
RawJobResult RawPrintJob(RawSpooler& spooler, std::string_view printer_name,
                         std::string_view document_name, std::string_view bytes);

}  // namespace print

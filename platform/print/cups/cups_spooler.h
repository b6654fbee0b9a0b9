// Raw jobs through the local CUPS server, by the library (no shell, no lp).
#pragma once

#include <string>
#include <vector>

#include "platform/print/cups/cups_printers.h"
#include "platform/print/raw_print_job.h"

namespace print {

class CupsSpooler : public RawSpooler {
 public:
  explicit CupsSpooler(const CupsPrinterDirectory& directory) : directory_(directory) {}

  bool PrinterExists(std::string_view device_name) override;
  // The bytes go as one document of the raw type, so no filter changes them.
  // An empty document is not sent: CUPS refuses it, and it would print nothing.
  JobStatus SendRaw(std::string_view device_name, std::string_view document_name,
                    const std::vector<std::string>& chunks) override;

 private:
  const CupsPrinterDirectory& directory_;
};

// A job option for CUPS, as `lp -o name=value` gives it.
struct JobOption {
  std::string name;
  std::string value;
};

// Sends a finished document of the given format to a queue as one job;
// shared by raw jobs and drawn documents.
JobStatus SendCupsJob(const std::string& queue, const std::string& title, const char* format,
                      const std::vector<std::string>& chunks, const std::vector<JobOption>& options = {});

}  // namespace print

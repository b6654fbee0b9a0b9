/*
 * Records raw jobs in memory: SendRaw appends each accepted job to jobs_, and a test reads them
 * back through jobs(), joining each job's chunks with bytes().
 */
#include "platform/print/recording_spooler.h"

#include <algorithm>

#include "platform/print/test_printer_backend.h"

namespace print {

std::string RecordedRawJob::bytes() const {
  std::string joined;
  for (const std::string& chunk : chunks) joined += chunk;
  return joined;
}

bool RecordingSpooler::PrinterExists(std::string_view device_name) {
  return std::find(printers_.begin(), printers_.end(), device_name) != printers_.end();
}

JobStatus RecordingSpooler::SendRaw(std::string_view device_name, std::string_view document_name,
                                    const std::vector<std::string>& chunks) {
  // A FailJobs reason wins over a refusing printer; under either failure the job is not recorded.
  if (!failure_.empty()) return JobStatus::Failed(failure_);
  if (refusing_.contains(device_name)) return JobStatus::Failed(std::string(kPrinterOffline));
  jobs_.push_back({std::string(device_name), std::string(document_name), chunks});
  return JobStatus::Ok();
}

}  // namespace print

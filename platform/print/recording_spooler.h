// A raw spooler for tests: named printers, and every job's bytes recorded.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/raw_print_job.h"

namespace print {

struct RecordedRawJob {
  std::string device_name;
  std::string document_name;
  std::vector<std::string> chunks;  // one per write

  std::string bytes() const;  // the chunks joined
};

class RecordingSpooler : public RawSpooler {
 public:
  explicit RecordingSpooler(std::vector<std::string> printers = {"Receipt Printer"})
      : printers_(std::move(printers)) {}

  bool PrinterExists(std::string_view device_name) override;
  JobStatus SendRaw(std::string_view device_name, std::string_view document_name,
                    const std::vector<std::string>& chunks) override;

  void SetPrinters(std::vector<std::string> printers) { printers_ = std::move(printers); }
  // Every later job fails after the open with `reason`; an empty reason ends that.
  void FailJobs(std::string reason) { failure_ = std::move(reason); }
  // Every later job for that printer fails after the open, as an offline
  // printer refuses it, until TakeJobs; a refused job is not recorded.
  void RefuseJobs(const std::string& device_name) { refusing_.insert(device_name); }
  void TakeJobs(const std::string& device_name) { refusing_.erase(device_name); }
  const std::vector<RecordedRawJob>& jobs() const { return jobs_; }

 private:
  std::vector<std::string> printers_;
  std::string failure_;
  std::set<std::string, std::less<>> refusing_;
  std::vector<RecordedRawJob> jobs_;
};

}  // namespace print

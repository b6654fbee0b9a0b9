// The outcome of handing a job to a printer: success, or the reason it failed.
#pragma once

#include <string>
#include <utility>

namespace print {

class [[nodiscard]] JobStatus {
 public:
  static JobStatus Ok() { return JobStatus(); }
  static JobStatus Failed(std::string reason) { return JobStatus(std::move(reason)); }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  JobStatus() = default;
  explicit JobStatus(std::string reason) : failed_(true), error_(std::move(reason)) {}

  bool failed_ = false;
  std::string error_;
};

}  // namespace print

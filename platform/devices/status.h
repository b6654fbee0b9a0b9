// The outcome of a device operation: success, or the reason it failed.
#pragma once

#include <string>
#include <utility>

namespace devices {

class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Failed(std::string reason) { return Status(std::move(reason)); }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  Status() = default;
  explicit Status(std::string reason) : failed_(true), error_(std::move(reason)) {}

  bool failed_ = false;
  std::string error_;
};

}  // namespace devices

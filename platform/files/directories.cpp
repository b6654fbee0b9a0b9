#include "platform/files/directories.h"

namespace files {

bool EnsureDirectory(const std::filesystem::path& path, std::error_code* error) {
  std::error_code local;
  std::error_code& reason = error ? *error : local;
  reason.clear();
  if (path.empty()) {
    reason = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  std::filesystem::create_directories(path, reason);
  if (reason) return false;
  if (!std::filesystem::is_directory(path, reason)) {
    if (!reason) reason = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

}  // namespace files

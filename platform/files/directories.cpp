#include "platform/files/directories.h"

#include "platform/files/own_folder.h"

namespace files {

bool EnsureDirectory(const std::filesystem::path& path, std::error_code* error) {
  std::error_code local;
  std::error_code& reason = error ? *error : local;
  reason.clear();
  if (path.empty()) {
    reason = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  return OwnFolder::Make(path, &reason).valid();
}

}  // namespace files

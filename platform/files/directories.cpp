/*
 * Creates folders through OwnFolder and asks whether a folder held open may take new files.
 */
#include "platform/files/directories.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace files {

bool EnsureDirectory(const std::filesystem::path& path, std::error_code* error) {
  std::error_code local;
  std::error_code& reason = error ? *error : local;
  reason.clear();
  // An empty path fails with invalid_argument.
  if (path.empty()) {
    reason = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  return OwnFolder::Make(path, &reason).valid();
}

bool FolderTakesNewFiles(const OwnFolder& folder) {
  if (!folder.valid()) return true;
  if (::faccessat(folder.fd(), ".", W_OK, AT_EACCESS) == 0) return true;
  // Only a read-only file system or denied access count as refusal; any other error is answered
  // true.
  return errno != EROFS && errno != EACCES;
}

}  // namespace files

#include "platform/files/directories.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "platform/files/file_modes.h"

namespace files {

namespace {

// Makes each missing folder of `path`, the outermost first, with the mode of
// the till's own folders; folders that exist keep theirs.
std::error_code MakeMissingFolders(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> missing;
  std::error_code error;
  for (std::filesystem::path at = path; !at.empty(); at = at.parent_path()) {
    if (std::filesystem::exists(at, error) || at == at.parent_path()) break;
    missing.push_back(at);
  }
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    if (::mkdir(folder->c_str(), kNewFolderMode) != 0 && errno != EEXIST) {
      return std::error_code(errno, std::generic_category());
    }
  }
  return {};
}

}  // namespace

bool EnsureDirectory(const std::filesystem::path& path, std::error_code* error) {
  std::error_code local;
  std::error_code& reason = error ? *error : local;
  reason.clear();
  if (path.empty()) {
    reason = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  std::filesystem::path folder = path.lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // "a/b/" is "a/b"
  reason = MakeMissingFolders(folder);
  if (reason) return false;
  if (!std::filesystem::is_directory(path, reason)) {
    if (!reason) reason = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

}  // namespace files

#include "platform/files/folder_files.h"

#include <system_error>

#include "platform/files/posix_file.h"

namespace files {

std::vector<std::string> DeleteFilesIn(const std::filesystem::path& folder,
                                       const std::function<bool(const std::filesystem::path&)>& keep) {
  std::vector<std::string> failures;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return failures;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return {folder.filename().string() + ": " + error.message()};
  for (const std::filesystem::directory_entry& entry : entries) {
    std::error_code kind_error;
    if (entry.is_directory(kind_error) && !entry.is_symlink(kind_error)) continue;
    if (keep && keep(entry.path())) continue;
    std::error_code remove_error;
    if (!std::filesystem::remove(entry.path(), remove_error) && remove_error) {
      failures.push_back(entry.path().filename().string() + ": " + remove_error.message());
    }
  }
  if (const std::error_code sync_error = SyncFolder(folder)) {
    failures.push_back(folder.filename().string() + ": " + sync_error.message());
  }
  return failures;
}

}  // namespace files

/*
 * Deletes the regular files of one folder through a single open descriptor of it, skipping
 * subfolders and whatever `keep` spares, and collects each failure as a text instead of stopping.
 * The folder is flushed once, after every removal has been tried.
 */
#include "platform/files/folder_files.h"

#include <system_error>

#include "platform/files/own_folder.h"

namespace files {

std::vector<std::string> DeleteFilesIn(const std::filesystem::path& folder,
                                       const std::function<bool(const std::filesystem::path&)>& keep) {
  std::vector<std::string> failures;
  std::error_code error;
  const OwnFolder open = OwnFolder::Open(folder, &error);
  // A missing folder counts as empty rather than as a failure, and an empty path likewise yields
  // no failures.
  if (error == std::errc::no_such_file_or_directory || folder.empty()) return failures;
  if (!open.valid()) return {folder.filename().string() + ": " + error.message()};
  const std::vector<FolderEntry> entries = open.List(&error);
  if (error) return {folder.filename().string() + ": " + error.message()};
  for (const FolderEntry& entry : entries) {
    // Links, pipes and devices are not skipped here: RemoveFile refuses them with NotOwnEntry(),
    // and that refusal lands in the failures.
    if (entry.kind == OwnEntry::kFolder) continue;
    if (keep && keep(folder / entry.name)) continue;
    const std::error_code removed = open.RemoveFile(entry.name);
    // A file already gone when its turn comes is what was wanted, so ENOENT is no failure.
    if (removed && removed != std::errc::no_such_file_or_directory) {
      failures.push_back(entry.name + ": " + removed.message());
    }
  }
  if (const std::error_code sync_error = open.Sync()) {
    failures.push_back(folder.filename().string() + ": " + sync_error.message());
  }
  return failures;
}

}  // namespace files

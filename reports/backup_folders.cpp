#include "reports/backup_folders.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <system_error>

#include "platform/files/directories.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"

namespace {

namespace fs = std::filesystem;

// Gives the owner every right on the real folders below `folder`, so a
// read-only folder copied into the backup can be emptied. The rights are
// changed by name inside a folder held open, never through a link.
void MakeFoldersWritable(const files::OwnFolder& folder) {
  for (const files::FolderEntry& entry : folder.List()) {
    if (entry.kind != files::OwnEntry::kFolder) continue;
    struct stat status {};
    if (::fstatat(folder.fd(), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode)) {
      continue;
    }
    (void)::fchmodat(folder.fd(), entry.name.c_str(), status.st_mode | S_IRWXU, AT_SYMLINK_NOFOLLOW);
    MakeFoldersWritable(folder.OpenFolder(entry.name));
  }
}

}  // namespace

bool RemoveBackupFolder(const fs::path& folder) {
  std::error_code error;
  const files::OwnFolder parent = files::FolderOf(folder, &error);
  if (!parent.valid()) return error == std::errc::no_such_file_or_directory;
  const std::string name = folder.filename().string();
  if (parent.EntryAt(name) == files::OwnEntry::kNone) return true;
  // The folder itself among the entries of its parent.
  struct stat status {};
  if (::fstatat(parent.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) {
    (void)::fchmodat(parent.fd(), name.c_str(), status.st_mode | S_IRWXU, AT_SYMLINK_NOFOLLOW);
    MakeFoldersWritable(parent.OpenFolder(name));
  }
  return !parent.RemoveFolderTree(name);
}

std::string CopyOwnFolderTree(const fs::path& source, const fs::path& target) {
  std::error_code error;
  const files::OwnFolder from = files::OwnFolder::Open(source, &error);
  if (!from.valid()) return source.string() + " cannot be read: " + error.message();
  if (!files::EnsureDirectory(target, &error)) return target.string() + " cannot be made: " + error.message();
  const std::vector<files::FolderEntry> entries = from.List(&error);
  if (error) return source.string() + " cannot be read: " + error.message();
  for (const files::FolderEntry& entry : entries) {
    if (entry.kind == files::OwnEntry::kFolder) {
      if (std::string failure = CopyOwnFolderTree(source / entry.name, target / entry.name); !failure.empty()) {
        return failure;
      }
      continue;
    }
    const std::error_code copied = entry.kind == files::OwnEntry::kFile
                                       ? files::CopyFileDurably(source / entry.name, target / entry.name)
                                       : files::NotOwnEntry();
    if (copied) return (source / entry.name).string() + ": " + copied.message();
  }
  // The copy counts only once its names are on the disk too.
  if (const std::error_code failed = files::SyncFolder(target)) return target.string() + ": " + failed.message();
  return "";
}

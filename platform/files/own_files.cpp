#include "platform/files/own_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace files {

namespace fs = std::filesystem;

namespace {

// "a/b/" names the folder b, as "a/b" does.
fs::path WithoutTrailingSeparator(const fs::path& folder) {
  return !folder.has_filename() && folder.has_relative_path() ? folder.parent_path() : folder;
}

}  // namespace

OwnFolder FolderOf(const fs::path& file, std::error_code* error) {
  const std::string name = file.filename().string();
  if (!IsOnePart(name)) {
    if (error) *error = std::make_error_code(std::errc::invalid_argument);
    return OwnFolder();
  }
  return OwnFolder::Open(file.has_parent_path() ? file.parent_path() : fs::path("."), error);
}

OwnEntry OwnEntryAt(const fs::path& path) {
  std::error_code error;
  const OwnFolder folder = FolderOf(path, &error);
  if (!folder.valid()) return error == std::errc::no_such_file_or_directory ? OwnEntry::kNone : OwnEntry::kOther;
  return folder.EntryAt(path.filename().string());
}

bool IsOwnFile(const fs::path& path) { return OwnEntryAt(path) == OwnEntry::kFile; }

bool IsOwnFolder(const fs::path& path) { return OwnFolder::Open(path).valid(); }

FileDescriptor OpenOwnFile(const fs::path& path, int flags, std::error_code* error) {
  const OwnFolder folder = FolderOf(path, error);
  if (!folder.valid()) return FileDescriptor();
  return folder.OpenFile(path.filename().string(), flags, error);
}

std::optional<std::uintmax_t> OwnFileSize(const fs::path& path, std::error_code* error) {
  const FileDescriptor fd = OpenOwnFile(path, O_RDONLY, error);
  if (!fd.valid()) return std::nullopt;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    if (error) *error = LastError();
    return std::nullopt;
  }
  return static_cast<std::uintmax_t>(status.st_size);
}

std::error_code RemoveOwnFile(const fs::path& path) {
  std::error_code error;
  const OwnFolder folder = FolderOf(path, &error);
  if (!folder.valid()) return error;
  return folder.RemoveFile(path.filename().string());
}

std::error_code RenameOwnFile(const fs::path& from, const fs::path& to, Replace replace) {
  std::error_code error;
  const OwnFolder from_folder = FolderOf(from, &error);
  if (!from_folder.valid()) return error;
  const OwnFolder to_folder = FolderOf(to, &error);
  if (!to_folder.valid()) return error;
  return from_folder.RenameFile(from.filename().string(), to_folder, to.filename().string(), replace);
}

std::error_code RenameOwnFolder(const fs::path& from, const fs::path& to, Replace replace) {
  std::error_code error;
  const fs::path source = WithoutTrailingSeparator(from);
  const fs::path target = WithoutTrailingSeparator(to);
  const OwnFolder from_folder = FolderOf(source, &error);
  if (!from_folder.valid()) return error;
  const OwnFolder to_folder = FolderOf(target, &error);
  if (!to_folder.valid()) return error;
  return from_folder.RenameFolder(source.filename().string(), to_folder, target.filename().string(), replace);
}

std::error_code RemoveOwnFolderTree(const fs::path& folder) {
  std::error_code error;
  const fs::path named = WithoutTrailingSeparator(folder);
  const OwnFolder parent = FolderOf(named, &error);
  if (!parent.valid()) return error;
  return parent.RemoveFolderTree(named.filename().string());
}

bool IsSameOwnFolder(const fs::path& a, const fs::path& b) {
  return OwnFolder::Open(a).IsSameFolder(OwnFolder::Open(b));
}

std::vector<FolderEntry> ListOwnFolder(const fs::path& folder, std::error_code* error) {
  const OwnFolder open = OwnFolder::Open(folder, error);
  if (!open.valid()) return {};
  return open.List(error);
}

std::error_code SyncFolder(const fs::path& folder) {
  std::error_code error;
  const OwnFolder open = OwnFolder::Open(folder.empty() ? fs::path(".") : folder, &error);
  if (!open.valid()) return error;
  return open.Sync();
}

}  // namespace files

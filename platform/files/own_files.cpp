/*
 * Path-based wrappers around OwnFolder: each splits a path into its folder, opened as
 * OwnFolder::Open does, and a one-part last name, then asks that folder to act on the name. The
 * `from` overloads reuse a folder held open when the path lies below it, so only the remainder is
 * walked; their result may be `from` itself or the caller's `opened`. Errors come from opening the
 * folder or from the folder's own call.
 */
#include "platform/files/own_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace files {

namespace fs = std::filesystem;

namespace {

// "a/b/" names the folder b, as "a/b" does.
fs::path WithoutTrailingSeparator(const fs::path& folder) {
  // "a/b/" has no filename but a relative path, so its parent "a/b" is taken; "/" has no relative
  // path and stays as it is.
  return !folder.has_filename() && folder.has_relative_path() ? folder.parent_path() : folder;
}

// An invalid descriptor gives nothing and leaves *error as the failed open set it.
std::optional<std::uintmax_t> SizeOf(const FileDescriptor& fd, std::error_code* error) {
  if (!fd.valid()) return std::nullopt;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    if (error) *error = LastError();
    return std::nullopt;
  }
  return static_cast<std::uintmax_t>(status.st_size);
}

}  // namespace

OwnFolder FolderOf(const fs::path& file, std::error_code* error) {
  const std::string name = file.filename().string();
  // The last part must be one name: "logs/" has the filename "", so it gives EINVAL here; which is
  // why the folder calls below strip a trailing separator first.
  if (!IsOnePart(name)) {
    if (error) *error = std::make_error_code(std::errc::invalid_argument);
    return OwnFolder();
  }
  // A bare name such as "TAB1.NEW" has no parent path and is looked for in the current folder.
  return OwnFolder::Open(file.has_parent_path() ? file.parent_path() : fs::path("."), error);
}

const OwnFolder& FolderOf(const OwnFolder& from, const fs::path& file, OwnFolder& opened, std::error_code* error) {
  const std::string name = file.filename().string();
  if (!IsOnePart(name)) {
    if (error) *error = std::make_error_code(std::errc::invalid_argument);
    opened = OwnFolder();
    return opened;
  }
  const fs::path folder = file.parent_path();
  // Nothing when `from` is invalid, the path is relative or it lies outside `from`.
  const std::optional<fs::path> below = from.PathBelow(folder);
  // An empty remainder means the file lies directly in `from`, which is returned without opening
  // anything.
  if (below && below->empty()) {
    if (error) error->clear();
    return from;
  }
  // Below `from`, only the remainder is walked from its descriptor; anywhere else, the whole
  // folder path is opened.
  opened = below ? from.OpenBelow(folder, error) : FolderOf(file, error);
  return opened;
}

OwnEntry OwnEntryAt(const OwnFolder& from, const fs::path& path) {
  std::error_code error;
  OwnFolder opened;
  const OwnFolder& folder = FolderOf(from, path, opened, &error);
  // A missing folder on the path means nothing is there; any other failure to open it (a link, a
  // file in a folder's place) counts as kOther.
  if (!folder.valid()) return error == std::errc::no_such_file_or_directory ? OwnEntry::kNone : OwnEntry::kOther;
  return folder.EntryAt(path.filename().string());
}

FileDescriptor OpenOwnFile(const OwnFolder& from, const fs::path& path, int flags, std::error_code* error,
                           struct stat* status) {
  OwnFolder opened;
  const OwnFolder& folder = FolderOf(from, path, opened, error);
  if (!folder.valid()) return FileDescriptor();
  return folder.OpenFile(path.filename().string(), flags, error, status);
}

std::optional<std::uintmax_t> OwnFileSize(const OwnFolder& from, const fs::path& path, std::error_code* error) {
  OwnFolder opened;
  const OwnFolder& folder = FolderOf(from, path, opened, error);
  if (!folder.valid()) return std::nullopt;
  const std::string name = path.filename().string();
  // Asked of the folder, not by opening the file: one call where an open took six.
  if (const std::optional<struct stat> status = folder.FileStatus(name)) {
    return static_cast<std::uintmax_t>(status->st_size);
  }
  // The reason is worked out only when asked for: a second look tells a missing name (ENOENT) from
  // a folder (EISDIR) and from anything else (NotOwnEntry()).
  if (error) {
    const OwnEntry entry = folder.EntryAt(name);
    *error = entry == OwnEntry::kNone     ? std::make_error_code(std::errc::no_such_file_or_directory)
             : entry == OwnEntry::kFolder ? std::make_error_code(std::errc::is_a_directory)
                                          : NotOwnEntry();
  }
  return std::nullopt;
}

OwnEntry OwnEntryAt(const fs::path& path) {
  std::error_code error;
  const OwnFolder folder = FolderOf(path, &error);
  if (!folder.valid()) return error == std::errc::no_such_file_or_directory ? OwnEntry::kNone : OwnEntry::kOther;
  return folder.EntryAt(path.filename().string());
}

bool IsOwnFile(const fs::path& path) { return OwnEntryAt(path) == OwnEntry::kFile; }

// The whole path is opened as a folder, not split into folder and name, so it holds only for a
// real folder reached without links.
bool IsOwnFolder(const fs::path& path) { return OwnFolder::Open(path).valid(); }

FileDescriptor OpenOwnFile(const fs::path& path, int flags, std::error_code* error) {
  const OwnFolder folder = FolderOf(path, error);
  if (!folder.valid()) return FileDescriptor();
  return folder.OpenFile(path.filename().string(), flags, error);
}

std::optional<std::uintmax_t> OwnFileSize(const fs::path& path, std::error_code* error) {
  // Unlike the `from` overload, this opens the file and reads its size from the descriptor.
  return SizeOf(OpenOwnFile(path, O_RDONLY, error), error);
}


std::error_code RemoveOwnFile(const fs::path& path) {
  std::error_code error;
  const OwnFolder folder = FolderOf(path, &error);
  if (!folder.valid()) return error;
  return folder.RemoveFile(path.filename().string());
}

std::error_code RemoveOwnFile(const OwnFolder& from, const fs::path& path) {
  std::error_code error;
  OwnFolder opened;
  const OwnFolder& folder = FolderOf(from, path, opened, &error);
  if (!folder.valid()) return error;
  return folder.RemoveFile(path.filename().string());
}

std::error_code RenameOwnFile(const fs::path& from, const fs::path& to, Replace replace) {
  std::error_code error;
  const OwnFolder from_folder = FolderOf(from, &error);
  if (!from_folder.valid()) return error;
  // The same error slot serves both opens; a failure of the second overwrites it.
  const OwnFolder to_folder = FolderOf(to, &error);
  if (!to_folder.valid()) return error;
  return from_folder.RenameFile(from.filename().string(), to_folder, to.filename().string(), replace);
}

std::error_code RenameOwnFolder(const fs::path& from, const fs::path& to, Replace replace) {
  std::error_code error;
  // Without stripping, "a/b/" would fail in FolderOf with EINVAL.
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
  // If either path fails to open, IsSameFolder is false.
  return OwnFolder::Open(a).IsSameFolder(OwnFolder::Open(b));
}

std::vector<FolderEntry> ListOwnFolder(const fs::path& folder, std::error_code* error) {
  const OwnFolder open = OwnFolder::Open(folder, error);
  if (!open.valid()) return {};
  return open.List(error);
}

std::error_code SyncFolder(const fs::path& folder) {
  std::error_code error;
  // An empty path means the current folder here, where Open alone would refuse it with EINVAL.
  const OwnFolder open = OwnFolder::Open(folder.empty() ? fs::path(".") : folder, &error);
  if (!open.valid()) return error;
  return open.Sync();
}

}  // namespace files

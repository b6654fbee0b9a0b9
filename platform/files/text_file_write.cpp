#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/files/file_modes.h"
#include "platform/files/folder_unflushed_write.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/temporary_names.h"
#include "platform/files/text_file.h"

namespace files {

namespace {

bool Report(std::error_code reason, std::error_code* error) {
  if (error) *error = reason;
  return !reason;
}

// Puts the file back to `length` bytes after a failed append, so a write cut
// short by a full disk leaves no fragment for the next line to follow.
void CutBack(int fd, off_t length) {
  while (::ftruncate(fd, length) != 0 && errno == EINTR) {
  }
  (void)::fsync(fd);
}

// Appends `bytes` and, when `durably`, syncs; a file that did not exist
// before gets its folder synced too, or, given `made`, is told there for the
// caller to sync. On failure the file is as it was before the call. Every
// file is the till's own (own_files.h): a link or a pipe under the name, or
// on the way to it, is refused.
std::error_code AppendDurably(const OwnFolder& from, const std::filesystem::path& path, std::string_view bytes,
                              bool durably = true, bool* made = nullptr, std::uintmax_t* appended_at = nullptr) {
  std::error_code opened;
  OwnFolder opened_folder;
  const OwnFolder& folder = FolderOf(from, path, opened_folder, &opened);
  if (!folder.valid()) return opened;
  const std::string name = path.filename().string();
  bool is_new = false;
  FileDescriptor fd = folder.OpenFile(name, O_WRONLY | O_APPEND, &opened);
  if (!fd.valid() && opened == std::errc::no_such_file_or_directory) {
    // Made here, or not ours to remove should the write fail.
    fd = folder.OpenFile(name, O_WRONLY | O_APPEND | O_CREAT | O_EXCL, &opened);
    is_new = fd.valid();
    // Made by another writer meanwhile: appended to as it is.
    if (!fd.valid() && opened == std::errc::file_exists) fd = folder.OpenFile(name, O_WRONLY | O_APPEND, &opened);
  }
  if (!fd.valid()) return opened;
  struct stat before;
  if (::fstat(fd.get(), &before) != 0) return LastError();
  std::error_code reason = WriteAll(fd.get(), bytes);
  if (!reason && durably && ::fsync(fd.get()) != 0) reason = LastError();
  if (reason) {
    CutBack(fd.get(), before.st_size);
    if (is_new) (void)folder.RemoveFile(name);
    return reason;
  }
  if (std::error_code closed = fd.Close()) return closed;
  if (appended_at != nullptr) *appended_at = static_cast<std::uintmax_t>(before.st_size);
  if (made != nullptr) {
    *made = *made || is_new;
    return {};
  }
  return is_new && durably ? folder.Sync() : std::error_code();
}

// The permission bits the new file should get: those of the file it replaces,
// else the till's user's only.
mode_t ModeFor(OwnEntry there, const struct stat& status) {
  return there == OwnEntry::kFile ? status.st_mode & 07777 : kNewFileMode;
}

// A new temporary file for `name` in `folder`, never one that is there.
FileDescriptor MakeTemporary(const OwnFolder& folder, std::string_view name, std::string& temporary,
                             std::error_code& reason) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryFileName(name, RandomLetters(kAtomicWriteLetters));
    FileDescriptor fd = folder.MakeFile(temporary, &reason);
    if (fd.valid() || reason != std::errc::file_exists) return fd;
  }
  return FileDescriptor();
}

// What of a replacement is flushed to the disk.
enum class Flush { kNothing, kFile, kFileAndFolder };

// Nothing when the entry at `name` is the file `fd` wrote; else NotOwnEntry().
// A rename moves whatever stands at the temporary name when it runs: another
// program's link or file put there after the rename's look would otherwise
// pass for the file written, and what was written would be lost unseen.
std::error_code WrittenFileAt(const OwnFolder& folder, std::string_view name, const FileDescriptor& fd) {
  struct stat written {};
  struct stat there {};
  if (::fstat(fd.get(), &written) != 0) return LastError();
  if (folder.EntryAt(name, &there) != OwnEntry::kFile || there.st_dev != written.st_dev ||
      there.st_ino != written.st_ino) {
    return NotOwnEntry();
  }
  return {};
}

// The temporary file is its owner's alone from its creation (made 0600)
// until it has its name: what a crash leaves under a temporary name is
// readable by no one else. A replaced file's wider mode is given back only
// once the content is under the name. Only a regular file, or nothing, is
// replaced: anything else under the name is left alone.
std::error_code WriteTemporaryThenRename(const OwnFolder& from, const std::filesystem::path& path,
                                         std::string_view content, Flush flush,
                                         const TemporaryFileHook& before_rename) {
  std::error_code reason;
  OwnFolder opened;
  const OwnFolder& folder = FolderOf(from, path, opened, &reason);
  if (!folder.valid()) return reason;
  const std::string name = path.filename().string();
  struct stat status {};
  const OwnEntry there = folder.EntryAt(name, &status);
  if (there == OwnEntry::kFolder) return std::make_error_code(std::errc::is_a_directory);
  if (there != OwnEntry::kNone && there != OwnEntry::kFile) return NotOwnEntry();
  const mode_t mode = ModeFor(there, status);
  std::string temporary;
  FileDescriptor fd = MakeTemporary(folder, name, temporary, reason);
  if (!fd.valid()) return reason;
  reason = WriteAll(fd.get(), content);
  if (!reason && flush != Flush::kNothing && ::fsync(fd.get()) != 0) reason = LastError();
  if (!reason && before_rename) before_rename(folder.path() / temporary);
  if (!reason) reason = folder.RenameFile(temporary, folder, name, Replace::kAllowed);
  if (reason) {
    fd.Close();
    (void)folder.RemoveFile(temporary);
    return reason;
  }
  if (std::error_code swapped = WrittenFileAt(folder, name, fd)) return swapped;
  // A failure here leaves the file owner-only, never wider.
  if (mode != kNewFileMode) (void)::fchmod(fd.get(), mode);
  if (std::error_code closed = fd.Close()) return closed;
  return flush == Flush::kFileAndFolder ? folder.Sync() : std::error_code();
}

// Rewrites a regular file that is at least as long as `content` where it
// stands: no new file, so none of the cost of making one (a temporary name,
// a new inode, a rename). The write goes over bytes the file already has, so
// it cannot run out of room; the cut after it drops the old end. Nothing
// when the file is missing, shorter, or not a plain file: the caller
// replaces it whole then.
std::optional<std::error_code> RewriteInPlace(const std::filesystem::path& path, std::string_view content) {
  FileDescriptor fd = OpenOwnFile(path, O_WRONLY);
  if (!fd.valid()) return std::nullopt;
  struct stat info;
  if (::fstat(fd.get(), &info) != 0 || info.st_size < static_cast<off_t>(content.size())) return std::nullopt;
  for (std::size_t done = 0; done < content.size();) {
    const ssize_t wrote = ::pwrite(fd.get(), content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return LastError();
    done += static_cast<std::size_t>(wrote);
  }
  if (::ftruncate(fd.get(), static_cast<off_t>(content.size())) != 0) return LastError();
  return fd.Close();
}

std::error_code CutBackTo(const std::filesystem::path& path, std::uintmax_t length) {
  std::error_code opened;
  FileDescriptor fd = OpenOwnFile(path, O_WRONLY, &opened);
  if (!fd.valid()) return opened;
  if (::ftruncate(fd.get(), static_cast<off_t>(length)) != 0 || ::fsync(fd.get()) != 0) return LastError();
  return fd.Close();
}

}  // namespace

bool AppendLine(const std::filesystem::path& path, std::string_view line, std::error_code* error) {
  std::string bytes;
  bytes.reserve(line.size() + 2);
  bytes.append(line).append("\r\n");
  return Report(AppendDurably(OwnFolder(), path, bytes), error);
}

bool AppendLines(const std::filesystem::path& path, std::span<const std::string> lines,
                 std::error_code* error) {
  return AppendLines(OwnFolder(), path, lines, error);
}

bool AppendLines(const OwnFolder& from, const std::filesystem::path& path, std::span<const std::string> lines,
                 std::error_code* error, std::uintmax_t* appended_at) {
  return Report(AppendDurably(from, path, TextOfLines(lines), true, nullptr, appended_at), error);
}

bool AppendLinesUnflushed(const OwnFolder& from, const std::filesystem::path& path, std::span<const std::string> lines,
                          std::error_code* error) {
  return Report(AppendDurably(from, path, TextOfLines(lines), false), error);
}

bool AppendLinesLeavingFolder(const std::filesystem::path& path, std::span<const std::string> lines, bool& made,
                              std::error_code* error) {
  return Report(AppendDurably(OwnFolder(), path, TextOfLines(lines), true, &made), error);
}

std::string TextOfLines(std::span<const std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  return bytes;
}

bool CutFileBack(const std::filesystem::path& path, std::uintmax_t length, std::error_code* error) {
  return Report(CutBackTo(path, length), error);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::error_code* error) {
  if (!path.has_filename()) {
    return Report(std::make_error_code(std::errc::invalid_argument), error);
  }
  return Report(WriteTemporaryThenRename(OwnFolder(), path, content, Flush::kFileAndFolder, {}), error);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const TemporaryFileHook& before_rename, std::error_code* error) {
  if (!path.has_filename()) {
    return Report(std::make_error_code(std::errc::invalid_argument), error);
  }
  return Report(WriteTemporaryThenRename(OwnFolder(), path, content, Flush::kFileAndFolder, before_rename), error);
}

bool WriteFileLeavingFolderUnflushed(const std::filesystem::path& path, std::string_view content,
                                     std::error_code* error) {
  if (!path.has_filename()) {
    return Report(std::make_error_code(std::errc::invalid_argument), error);
  }
  return Report(WriteTemporaryThenRename(OwnFolder(), path, content, Flush::kFile, {}), error);
}

bool WriteFileLeavingFolderUnflushed(const OwnFolder& from, const std::filesystem::path& path, std::string_view content,
                                     std::error_code* error) {
  if (!path.has_filename()) {
    return Report(std::make_error_code(std::errc::invalid_argument), error);
  }
  return Report(WriteTemporaryThenRename(from, path, content, Flush::kFile, {}), error);
}

bool WriteFileUnflushed(const std::filesystem::path& path, std::string_view content, std::error_code* error) {
  if (!path.has_filename()) {
    return Report(std::make_error_code(std::errc::invalid_argument), error);
  }
  if (const std::optional<std::error_code> rewritten = RewriteInPlace(path, content)) return Report(*rewritten, error);
  return Report(WriteTemporaryThenRename(OwnFolder(), path, content, Flush::kNothing, {}), error);
}

}  // namespace files

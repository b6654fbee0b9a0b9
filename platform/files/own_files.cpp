#include "platform/files/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files/file_modes.h"

namespace files {

OwnEntry OwnEntryAt(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? OwnEntry::kNone : OwnEntry::kOther;
  if (S_ISREG(info.st_mode)) return OwnEntry::kFile;
  if (S_ISDIR(info.st_mode)) return OwnEntry::kFolder;
  return OwnEntry::kOther;
}

bool IsOwnFile(const std::filesystem::path& path) { return OwnEntryAt(path) == OwnEntry::kFile; }

bool IsOwnFolder(const std::filesystem::path& path) { return OwnEntryAt(path) == OwnEntry::kFolder; }

FileDescriptor OpenOwnFile(const std::filesystem::path& path, int flags, std::error_code* error) {
  FileDescriptor fd(::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kNewFileMode));
  if (!fd.valid()) {
    if (error) *error = LastError();
    return fd;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = std::make_error_code(std::errc::invalid_argument);
    return FileDescriptor();
  }
  // Reads and writes of a regular file never wait anyway; the flag only kept
  // a pipe planted under the name from holding the open.
  (void)::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace files

#include "platform/files/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace files {

FileDescriptor::~FileDescriptor() { Close(); }

std::error_code FileDescriptor::Close() {
  if (fd_ < 0) return {};
  int result = ::close(fd_);
  fd_ = -1;
  // After close fails with EINTR the descriptor is gone on Linux: do not retry.
  if (result != 0 && errno != EINTR) return LastError();
  return {};
}

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

std::error_code WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
  std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
  FileDescriptor fd(::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return LastError();
  if (::fsync(fd.get()) != 0) return LastError();
  return fd.Close();
}

}  // namespace files

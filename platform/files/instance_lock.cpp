#include "platform/files/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/own_files.h"

namespace files {

namespace {

// The lock file is one of the till's own (own_files.h): a link or a pipe
// under its name is never opened.
int OpenLockFile(const std::filesystem::path& lock_file) {
  std::error_code error;
  FileDescriptor fd = OpenOwnFile(lock_file, O_RDWR | O_CREAT, &error);
  // flock needs no write access, so a lock file made read-only by another
  // user, or on a file system mounted read-only, still serves.
  if (!fd.valid() && (error == std::errc::permission_denied || error == std::errc::read_only_file_system)) {
    fd = OpenOwnFile(lock_file, O_RDONLY, &error);
  }
  if (!fd.valid()) {
    errno = IsNotOwnEntry(error) ? ELOOP : error.value();
    return -1;
  }
  // The lock keeps a descriptor of its own; this one closes.
  return ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0);
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::move(other.error_);
  }
  return *this;
}

InstanceLock::Outcome InstanceLock::Acquire(const std::filesystem::path& lock_file) {
  Release();
  error_.clear();
  const int fd = OpenLockFile(lock_file);
  if (fd < 0) {
    error_ = lock_file.string() + ": " + std::strerror(errno);
    return Outcome::kFailed;
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int lock_error = errno;
    ::close(fd);
    error_ = lock_file.string() + ": " + std::strerror(lock_error);
    return lock_error == EWOULDBLOCK ? Outcome::kHeldElsewhere : Outcome::kFailed;
  }
  fd_ = fd;
  return Outcome::kAcquired;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the last descriptor drops the flock
  fd_ = -1;
}

}  // namespace files

#include "platform/files/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/file_modes.h"

namespace files {

namespace {

int OpenLockFile(const std::filesystem::path& lock_file) {
  int fd;
  do {
    fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kNewFileMode);
  } while (fd < 0 && errno == EINTR);
  // flock needs no write access, so a lock file made read-only by another
  // user, or on a file system mounted read-only, still serves.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    do {
      fd = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
  }
  return fd;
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

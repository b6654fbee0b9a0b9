#include "platform/files/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"

namespace files {

namespace {

// The lock file is one of the till's own (own_files.h): a link or a pipe
// under its name is never opened. `write_refused` is why it could not be
// opened for writing, when it could not.
int OpenLockFile(const std::filesystem::path& lock_file, std::error_code& error, std::error_code& write_refused) {
  FileDescriptor fd = OpenOwnFile(lock_file, O_RDWR | O_CREAT, &error);
  // flock needs no write access, so a lock file made read-only by another
  // user, or on a file system mounted read-only, still serves.
  if (!fd.valid() && (error == std::errc::permission_denied || error == std::errc::read_only_file_system)) {
    write_refused = error;
    std::error_code read_error;
    fd = OpenOwnFile(lock_file, O_RDONLY, &read_error);
    // No lock file to read: the refusal to make one says why.
    if (read_error != std::errc::no_such_file_or_directory) error = read_error;
  }
  if (!fd.valid()) return -1;
  // The lock keeps a descriptor of its own; this one closes.
  const int lock_fd = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0);
  if (lock_fd < 0) error = std::error_code(errno, std::generic_category());
  return lock_fd;
}

// "/srv/shop/orvex.lock: a folder stands at its name", or the system's words.
std::string OpenFailureText(const std::filesystem::path& lock_file, const std::error_code& error) {
  return WhatStandsInTheWay(lock_file.string(), lock_file, error).value_or(lock_file.string());
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)), write_refused_(other.write_refused_) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::move(other.error_);
    write_refused_ = other.write_refused_;
  }
  return *this;
}

InstanceLock::Outcome InstanceLock::Acquire(const std::filesystem::path& lock_file) {
  Release();
  error_.clear();
  write_refused_.clear();
  std::error_code error;
  const int fd = OpenLockFile(lock_file, error, write_refused_);
  if (fd < 0) {
    error_ = OpenFailureText(lock_file, error);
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

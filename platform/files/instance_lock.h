// One running copy per data directory: an advisory lock (flock) on a lock
// file, held for as long as the lock object lives. The kernel drops it when
// the process ends, however it ends, so a crash never leaves a stale lock.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace files {

class InstanceLock {
 public:
  enum class Outcome {
    kAcquired,     // this copy holds the lock now
    kHeldElsewhere,  // another holder (another copy of the program) has it
    kFailed,       // the lock file could not be opened or locked
  };

  // An object that holds nothing.
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Tries to take the lock on `lock_file` (created when missing) without
  // waiting. The lock is per open file, so a second attempt fails even from
  // the same process, as a second copy of the program would.
  Outcome Acquire(const std::filesystem::path& lock_file);

  bool held() const { return fd_ >= 0; }
  // Why the last Acquire failed, for a log or a message.
  const std::string& error() const { return error_; }
  // Why the last Acquire could not open the lock file for writing (a
  // read-only file system, no permission), whether it then took the lock
  // through a read-only descriptor or failed; empty when it could.
  const std::error_code& write_refused() const { return write_refused_; }

  // Lets go of the lock (the file stays, for the next copy to lock).
  void Release();

 private:
  int fd_ = -1;
  std::string error_;
  std::error_code write_refused_;
};

}  // namespace files

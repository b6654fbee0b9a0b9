#include "common/data_directory_lock.h"

#include <system_error>

#include "platform/files/directories.h"

std::optional<DataDirectoryLockFailure> LockDataDirectory(const files::DataDirectory& data,
                                                          files::InstanceLock& lock) {
  if (lock.held()) return std::nullopt;
  std::error_code error;
  if (!files::EnsureDirectory(data.root(), &error)) return DataDirectoryLockFailure{false, error.message()};
  switch (lock.Acquire(data.root() / kInstanceLockFileName)) {
    case files::InstanceLock::Outcome::kAcquired:
      return std::nullopt;
    case files::InstanceLock::Outcome::kHeldElsewhere:
      return DataDirectoryLockFailure{true, lock.error()};
    case files::InstanceLock::Outcome::kFailed:
      break;
  }
  return DataDirectoryLockFailure{false, lock.error()};
}

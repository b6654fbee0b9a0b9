#include "common/data_directory_lock.h"

#include <system_error>

#include "platform/files/directories.h"

namespace {

// A folder mounted read-only, or one its user may not write in: no program
// can keep a sale or a copy there, whether or not the lock can be had.
bool IsReadOnly(const files::DataDirectory& data, const files::InstanceLock& lock) {
  if (lock.write_refused() == std::errc::read_only_file_system) return true;
  return !files::FolderTakesNewFiles(*data.Folder());
}

}  // namespace

std::optional<DataDirectoryLockFailure> LockDataDirectory(const files::DataDirectory& data,
                                                          files::InstanceLock& lock) {
  if (lock.held()) return std::nullopt;
  std::error_code error;
  if (!files::EnsureDirectory(data.root(), &error)) return DataDirectoryLockFailure{false, error.message()};
  const files::InstanceLock::Outcome outcome = lock.Acquire(data.root() / kInstanceLockFileName);
  if (outcome == files::InstanceLock::Outcome::kHeldElsewhere) return DataDirectoryLockFailure{true, lock.error()};
  if (IsReadOnly(data, lock)) {
    lock.Release();
    return DataDirectoryLockFailure{false, kReadOnlyReason, true};
  }
  if (outcome == files::InstanceLock::Outcome::kFailed) return DataDirectoryLockFailure{false, lock.error()};
  return std::nullopt;
}

#include "common/data_directory_lock.h"

#include "platform/files/directories.h"

bool LockDataDirectory(const files::DataDirectory& data, files::InstanceLock& lock) {
  if (lock.held()) return true;
  (void)files::EnsureDirectory(data.root());
  return lock.Acquire(data.root() / kInstanceLockFileName) != files::InstanceLock::Outcome::kHeldElsewhere;
}

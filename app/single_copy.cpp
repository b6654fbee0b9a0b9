#include "app/single_copy.h"

#include "platform/files/directories.h"

bool LockDataDirectory(Till& till) {
  if (till.instance_lock.held()) return true;
  (void)files::EnsureDirectory(till.data.root());
  return till.instance_lock.Acquire(till.data.root() / kInstanceLockFileName) !=
         files::InstanceLock::Outcome::kHeldElsewhere;
}

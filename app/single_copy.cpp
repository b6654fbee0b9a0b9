#include "app/single_copy.h"

#include <system_error>

#include "platform/files/directories.h"
#include "platform/forms/dialog_constants.h"

namespace {

LockRefusal CannotLock(const Till& till, const std::string& reason) {
  return {"The data directory " + till.data.root().string() + " cannot be locked for this till (" + reason +
              ").\nThe program cannot start.",
          forms::vbCritical};
}

}  // namespace

std::optional<LockRefusal> LockDataDirectory(Till& till) {
  if (till.instance_lock.held()) return std::nullopt;
  std::error_code error;
  if (!files::EnsureDirectory(till.data.root(), &error)) return CannotLock(till, error.message());
  switch (till.instance_lock.Acquire(till.data.root() / kInstanceLockFileName)) {
    case files::InstanceLock::Outcome::kAcquired:
      return std::nullopt;
    case files::InstanceLock::Outcome::kHeldElsewhere:
      return LockRefusal{"Aplication is already running....", forms::vbOKOnly};
    case files::InstanceLock::Outcome::kFailed:
      break;
  }
  return CannotLock(till, till.instance_lock.error());
}

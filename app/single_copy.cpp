#include "app/single_copy.h"

#include "platform/forms/dialog_constants.h"

std::optional<LockRefusal> LockDataDirectory(Till& till) {
  const std::optional<DataDirectoryLockFailure> failure = LockDataDirectory(till.data, till.instance_lock);
  if (!failure) return std::nullopt;
  if (failure->held_elsewhere) return LockRefusal{"Aplication is already running....", forms::vbOKOnly};
  return LockRefusal{"The data directory " + till.data.root().string() + " cannot be locked for this till (" +
                         failure->reason + ").\nThe program cannot start.",
                     forms::vbCritical};
}

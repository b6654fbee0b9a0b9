/*
 * Turns a failed data directory lock into the message and MsgBox buttons the start shows. A lock
 * held elsewhere is tested first, then a read-only directory, and any other failure names its
 * reason.
 */
#include "app/single_copy.h"

#include "platform/forms/dialog_constants.h"

std::optional<LockRefusal> LockDataDirectory(Till& till) {
  const std::optional<DataDirectoryLockFailure> failure = LockDataDirectory(till.data, till.instance_lock);
  if (!failure) return std::nullopt;
  // When both are set, held elsewhere wins, since it is tested before read-only.
  if (failure->held_elsewhere) return LockRefusal{"Aplication is already running....", forms::vbOKOnly};
  if (failure->read_only) {
    return LockRefusal{"The data directory " + till.data.root().string() +
                           " is read-only: the till cannot write its files there.\nThe program cannot start.",
                       forms::vbCritical};
  }
  return LockRefusal{"The data directory " + till.data.root().string() + " cannot be locked for this till (" +
                         failure->reason + ").\nThe program cannot start.",
                     forms::vbCritical};
}

// The data directory's lock: a lock file in the data directory that the till
// holds for as long as it runs and the maintenance program for as long as
// it runs, so a second till, or the two programs, never work on the files
// at once. Both programs take it through this one routine.
#pragma once

#include <optional>
#include <string>

#include "platform/files/data_directory.h"
#include "platform/files/instance_lock.h"

inline constexpr const char* kInstanceLockFileName = "orvex.lock";
// The reason given for a data directory that is read-only.
inline constexpr const char* kReadOnlyReason = "it is read-only";

// Why the lock was not taken.
struct DataDirectoryLockFailure {
  // Another program (a till or the maintenance program) holds it.
  bool held_elsewhere = false;
  // Otherwise what kept it from being made or taken (a folder in the lock
  // file's place), for the message.
  std::string reason;
  // The data directory is read-only (a file system mounted read-only, a
  // folder its user may not write in), whether the lock could be had or not.
  bool read_only = false;
};

// Takes the data directory's lock into `lock` (the data directory is made
// first when missing). Nothing when `lock` holds it (at once when it already
// did). A lock that cannot be made is a refusal like a lock held elsewhere:
// without it nothing keeps a second program out. So is a read-only data
// directory, where neither program could write what it must.
std::optional<DataDirectoryLockFailure> LockDataDirectory(const files::DataDirectory& data, files::InstanceLock& lock);

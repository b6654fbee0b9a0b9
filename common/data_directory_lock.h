// The data directory's lock: a lock file in the data directory that the till
// holds for as long as it runs and the maintenance program for as long as
// it runs, so a second till, or the two programs, never work on the files
// at once.
#pragma once

#include "platform/files/data_directory.h"
#include "platform/files/instance_lock.h"

inline constexpr const char* kInstanceLockFileName = "orvex.lock";

// Takes the data directory's lock into `lock` (the data directory is made
// first when missing). False only when another program holds it; a lock that
// cannot be made for another reason refuses nothing: what is wrong with the
// data directory shows in the steps after. True at once when `lock` holds it.
bool LockDataDirectory(const files::DataDirectory& data, files::InstanceLock& lock);

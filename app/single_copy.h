// One running till per data directory: a lock file in the data directory,
// held by the till for as long as it runs. It is taken before the start-up
// touches any file, so a second copy ends without disturbing the first.
#pragma once

#include "app/till.h"

inline constexpr const char* kInstanceLockFileName = "orvex.lock";

// Takes the till's lock (the data directory is made first when missing).
// False only when another copy holds it; a lock that cannot be made for
// another reason refuses nothing: the start-up steps after it report what
// is wrong with the data directory. True at once when the till holds it.
bool LockDataDirectory(Till& till);

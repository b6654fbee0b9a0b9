// One running till per data directory: a lock file in the data directory,
// held by the till for as long as it runs. It is taken before the start-up
// touches any file, so a second copy ends without disturbing the first.
#pragma once

#include <optional>
#include <string>

#include "app/till.h"
#include "common/data_directory_lock.h"

// What the user is told when the till may not run on its data directory.
struct LockRefusal {
  std::string prompt;
  int buttons = 0;  // MsgBox buttons and icon
};

// Takes the till's lock (the data directory is made first when missing).
// Nothing when the till holds it (at once when it already did). Another copy,
// or the maintenance program, holding it gets "Aplication is already
// running...."; a read-only data directory is called read-only; a lock that
// cannot be made or taken for any other reason (a folder in its place)
// refuses the start as well, naming the data directory and what stands in
// the way, since without the lock nothing keeps a second copy out.
std::optional<LockRefusal> LockDataDirectory(Till& till);

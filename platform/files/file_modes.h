// The permissions of what the till makes in its data directory: its user's
// alone, as the databases hold password hashes and the sale files and logs
// what was sold. Files and folders that exist keep theirs.
#pragma once

#include <sys/types.h>

namespace files {

inline constexpr mode_t kNewFileMode = 0600;
inline constexpr mode_t kNewFolderMode = 0700;

}  // namespace files

// The error the till's files give when a name under the data directory, a
// share, the backup or the upgrade folder is not what the till makes there:
// a link at any part of the path, a pipe, a device, a file where a folder
// belongs. Such a name is left alone; the work that needed it fails as it
// would on a full disk, and the message says why, for the log.
#pragma once

#include <system_error>

namespace files {

// "not the till's own file or folder (a link, a pipe or a device), left alone"
std::error_code NotOwnEntry();

// Whether `error` is NotOwnEntry().
bool IsNotOwnEntry(const std::error_code& error);

}  // namespace files

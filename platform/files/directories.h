// Folders the system writes into are created when they are missing, so no
// close or report fails for want of a folder.
#pragma once

#include <filesystem>
#include <system_error>

#include "platform/files/own_folder.h"

namespace files {

// Creates `path` with any missing parents (mode 0700; folders that exist keep
// theirs), through the door (own_folder.h). True when it is a real folder
// afterwards; false (with the reason in *error when given) when it could not
// be created, or a link, a file or anything else is in the way of a part
// (NotOwnEntry()), which is left alone.
[[nodiscard]] bool EnsureDirectory(const std::filesystem::path& path,
                                   std::error_code* error = nullptr);

// Whether this program may make files in the real folder `folder` held open:
// false on a file system mounted read-only and in a folder its user may not
// write; true when the question itself cannot be answered.
bool FolderTakesNewFiles(const OwnFolder& folder);

}  // namespace files

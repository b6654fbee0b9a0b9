// Folders the system writes into are created when they are missing, so no
// close or report fails for want of a folder.
#pragma once

#include <filesystem>
#include <system_error>

namespace files {

// Creates `path` with any missing parents (mode 0700; folders that exist keep
// theirs). True when it exists as a folder afterwards; false (with the reason
// in *error when given) when it could not be created or a file of that name
// is in the way.
[[nodiscard]] bool EnsureDirectory(const std::filesystem::path& path,
                                   std::error_code* error = nullptr);

}  // namespace files

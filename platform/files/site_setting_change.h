// Changing one setting of SITE.INI, keeping every other line as it is.
#pragma once

#include <string_view>
#include <system_error>

#include "platform/files/data_directory.h"

namespace files {

// Sets `key` to `value` in SITE.INI of the data directory (found without
// regard to case; made when missing): every line that sets the key
// (compared without regard to case, blanks around it ignored) is dropped,
// and KEY=VALUE is added at the end. The file is replaced atomically, so a
// crash leaves the old settings or the new ones. False, with the reason in
// *error when given, when the file could not be written; a key or value
// holding '=' (in the key), CR, LF or NUL is refused the same way.
[[nodiscard]] bool ChangeSiteSetting(const DataDirectory& data, std::string_view key, std::string_view value,
                                     std::error_code* error = nullptr);

}  // namespace files

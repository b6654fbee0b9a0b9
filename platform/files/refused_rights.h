// A file of the till's that its own user may not open (another user's, or
// with its rights taken away), in the words every message about one uses:
// its owner and mode, and the commands that give it back.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/own_folder.h"

namespace files {

// The user's name where the machine knows one, else the number.
std::string UserName(uid_t uid);

// "owner alice, mode 0000".
std::string OwnerAndMode(uid_t owner, mode_t mode);

// "chown <the till's user> <file> and chmod 600 <file>".
std::string GiveBackCommands(std::string_view file);

// For the regular file `entry` of `folder` that the till's user may not
// both read and write: "permission denied (owner alice, mode 0000)";
// nothing for anything else. Nothing is followed.
std::optional<std::string> RightsRefused(const OwnFolder& folder, std::string_view entry);

}  // namespace files

// A second name for a regular file in the same folder, for a file that must
// keep its own name meanwhile (a damaged database kept beside its repair).
#pragma once

#include <string_view>
#include <system_error>

#include "platform/files/own_folder.h"

namespace files {

// Gives the regular file `from` of `folder` the new name `to` as well: a hard
// link, or where the file system makes none (CIFS) a flushed copy under `to`.
// EEXIST when something is under `to` already; it is never replaced.
std::error_code AddSecondName(const OwnFolder& folder, std::string_view from, std::string_view to);

// Whether a failed link call (its errno) means the file system makes no hard
// links there, or will not make this one (a share may answer EACCES): the
// caller then does without one.
bool LinksRefused(int error);

}  // namespace files

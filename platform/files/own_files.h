// The till's own files in its data directory (the open sale, the sale that
// left it for storage, the last sale, the storage journals, the STORAGE
// folder) lie where every PC of the shop can write. Each is taken only as
// what the till makes there, a regular file or a real folder, and never
// through a link planted under its name, which could point anywhere on this
// machine: anything else under the name is not the till's to read, write,
// move or remove.
#pragma once

#include <filesystem>
#include <system_error>

#include "platform/files/posix_file.h"

namespace files {

enum class OwnEntry {
  kNone,    // nothing under the name
  kFile,    // a regular file
  kFolder,  // a real folder
  kOther,   // a link (dangling or not), a device, a pipe, ...
};

// What is under `path`, its last part not followed.
OwnEntry OwnEntryAt(const std::filesystem::path& path);
bool IsOwnFile(const std::filesystem::path& path);
bool IsOwnFolder(const std::filesystem::path& path);

// Opens the regular file `path` with `flags` (O_CREAT makes it, mode 0600)
// without following a link at its last part and without waiting on a pipe;
// anything but a regular file is refused (ELOOP for a link, EINVAL else). An
// invalid descriptor, with the reason in *error when given, on failure.
FileDescriptor OpenOwnFile(const std::filesystem::path& path, int flags, std::error_code* error = nullptr);

}  // namespace files

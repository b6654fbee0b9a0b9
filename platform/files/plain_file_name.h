// Names that come from outside input (a picture name from the database, a
// parked sale's name, a journal search key, a name inside a transfer file) may
// only name a file inside one chosen folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files/folder_names.h"

namespace files {

// True for a plain file name: not empty, not "." or "..", at most 255 bytes,
// and without '\', '/', ':' (a drive letter or stream), NUL or other control
// characters. So "..", "a/b", "a\\b", "/etc/x" and "C:x" are refused.
bool IsPlainFileName(std::string_view name);

// The file `name` inside `folder`, matched without regard to case like every
// other path; nothing when `name` is not a plain file name or when the entry
// is a link, a pipe or a device (own_files.h). Callers treat nothing as a
// missing file.
std::optional<std::filesystem::path> ResolvePlainFileName(const std::filesystem::path& folder,
                                                          std::string_view name);
// The same among the names of a folder read once.
std::optional<std::filesystem::path> ResolvePlainFileName(const FolderNames& folder, std::string_view name);

}  // namespace files

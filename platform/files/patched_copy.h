// A durable copy of a file that differs from it in a few bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace files {

// CopyFileDurably (posix_file.h), the copy's bytes at `patch_at` replaced by
// `patch` before it is flushed: a copy that must differ from its source in a
// few bytes (a database copy's own mark) costs no flush of its own for them.
std::error_code CopyFileDurablyWith(const std::filesystem::path& source, const std::filesystem::path& target,
                                    std::uintmax_t patch_at, std::string_view patch);

}  // namespace files

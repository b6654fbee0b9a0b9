// Text files as the system keeps them: lines end in CR LF, and a line that
// must survive a crash is on the disk before the call that writes it returns.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace files {

// Appends `line` and CR LF to the file (created when missing), then flushes
// it to the disk (fsync; for a new file its folder too). True only when all of
// it was written and synced; else false, with the reason in *error when given.
// The folder must exist (EnsureDirectory). `line` is written as given: callers
// drop CR and LF from field values first.
[[nodiscard]] bool AppendLine(const std::filesystem::path& path, std::string_view line,
                              std::error_code* error = nullptr);

// Several lines, each followed by CR LF, in one write and one sync.
[[nodiscard]] bool AppendLines(const std::filesystem::path& path,
                               std::span<const std::string> lines,
                               std::error_code* error = nullptr);

// The lines of a text file as UTF-8 (DecodeTextLine per line). A line ends at
// CR LF, LF or a lone CR (as the line input of the Windows programs read
// them); a last line without an end is kept; a UTF-8 byte order mark at the
// start is dropped. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path,
                                                  std::error_code* error = nullptr);

// The whole file, byte for byte. Nothing when the file cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                   std::error_code* error = nullptr);

// Replaces the file with `content` so that a reader or a crash sees either the
// old file or the whole new one: a temporary file in the same folder (named
// ".<name>.XXXXXX", so readers that skip dot files ignore it) is written and
// synced, renamed over `path`, and the folder is synced. A new file gets mode
// 0644, a replaced one keeps its mode. On failure the old file stays.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                                       std::error_code* error = nullptr);

// Splits file contents into lines as ReadLines does, without decoding.
std::vector<std::string> SplitLines(std::string_view content);

}  // namespace files

// Text files as the system keeps them: lines end in CR LF, and a line that
// must survive a crash is on the disk before the call that writes it returns.
// Every file here is reached through the one door (own_files.h): no part of
// its path is followed as a link, a pipe is never waited on, and anything but
// a regular file in real folders is left alone and refused (NotOwnEntry()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files/own_folder.h"

namespace files {

// Appends `line` and CR LF to the file (created when missing, mode 0600), then
// flushes it to the disk (fsync; for a new file its folder too). True only
// when all of it was written and synced; else false, with the reason in
// *error when given, and the file exactly as before the call (a write cut
// short by a full disk is cut back off; a file it created is removed).
// The folder must exist (EnsureDirectory). `line` is written as given: callers
// drop CR and LF from field values first.
[[nodiscard]] bool AppendLine(const std::filesystem::path& path, std::string_view line,
                              std::error_code* error = nullptr);

// Several lines, each followed by CR LF, in one write and one sync.
[[nodiscard]] bool AppendLines(const std::filesystem::path& path,
                               std::span<const std::string> lines,
                               std::error_code* error = nullptr);
// The same, `path` walked from the folder held open `from` where it lies
// below it (own_files.h).
// Given `appended_at`, the length the file had as they were appended, from
// the handle they were written through.
[[nodiscard]] bool AppendLines(const OwnFolder& from, const std::filesystem::path& path,
                               std::span<const std::string> lines, std::error_code* error = nullptr,
                               std::uintmax_t* appended_at = nullptr);

// The same without a flush of the file or its folder: for lines a commit
// that follows records whole, so that a power cut before it loses nothing
// it booked.
[[nodiscard]] bool AppendLinesUnflushed(const OwnFolder& from, const std::filesystem::path& path,
                                        std::span<const std::string> lines, std::error_code* error = nullptr);

// The lines, each followed by CR LF, as AppendLines writes them.
std::string TextOfLines(std::span<const std::string> lines);

// The lines of a text file as UTF-8 (DecodeTextLine per line). A line ends at
// CR LF, LF or a lone CR (as the line input of the Windows programs read
// them); a last line without an end is kept; a UTF-8 byte order mark at the
// start is dropped. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path,
                                                  std::error_code* error = nullptr);

// The lines of file contents as ReadLines gives them.
std::vector<std::string> DecodeLines(std::string_view content);

// How many bytes of `content` are whole lines, each ended by CR, LF or CR LF;
// what follows is a last line whose end was never written.
std::size_t WholeLinesLength(std::string_view content);

// Where the last line of `content` starts, its line end (if any) not counted
// as a line of its own: 0 for a single line.
std::size_t LastLineStart(std::string_view content);

// Cuts the file back to its first `length` bytes and flushes it to the disk.
[[nodiscard]] bool CutFileBack(const std::filesystem::path& path, std::uintmax_t length,
                               std::error_code* error = nullptr);

// The whole file, byte for byte. Nothing when the file cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                   std::error_code* error = nullptr);
// The same, `path` walked from the folder held open `from` where it lies
// below it (own_files.h).
std::optional<std::string> ReadAll(const OwnFolder& from, const std::filesystem::path& path,
                                   std::error_code* error = nullptr);
// The file's bytes from `offset` to its end (none when it is shorter).
std::optional<std::string> ReadFrom(const std::filesystem::path& path, std::uintmax_t offset,
                                    std::error_code* error = nullptr);

// Replaces the file with `content` so that a reader or a crash sees either the
// old file or the whole new one: a temporary file in the same folder (named
// by TemporaryFileName, so readers that skip dot files ignore it) is written and
// synced, renamed over `path`, and the folder is synced. Only a regular file
// is replaced: a link or anything else under the name is left alone. A new file gets mode
// 0600, a replaced one keeps its mode; the temporary file is 0600 from its
// creation, whatever the file it replaces. On failure the old file stays.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                                       std::error_code* error = nullptr);

// WriteFileAtomically that calls `before_rename` with the temporary file's
// path once it holds the whole content, before it takes the name (a test
// stops the program there).
using TemporaryFileHook = std::function<void(const std::filesystem::path& temporary)>;
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                                       const TemporaryFileHook& before_rename, std::error_code* error = nullptr);

// Replaces the file's content and flushes nothing: after a power cut the
// file may hold its old content, or none. Only for a file whose loss costs
// nothing the program cannot make good, read by its first line: a file at
// least as long as the new content is written over where it stands (it
// makes no new file), and a stop between that write and the cut of the old
// end leaves the new content first. Any other file is replaced as
// WriteFileAtomically does.
[[nodiscard]] bool WriteFileUnflushed(const std::filesystem::path& path, std::string_view content,
                                      std::error_code* error = nullptr);

// Splits file contents into lines as ReadLines does, without decoding.
std::vector<std::string> SplitLines(std::string_view content);
// The same lines as views into `content`, for files too large to copy twice.
std::vector<std::string_view> SplitLineViews(std::string_view content);
// One line of them at a time, for a reader that keeps none: the line that
// starts at `start` (below content.size()), and `start` moved past its end.
std::string_view NextLine(std::string_view content, std::size_t& start);

// `content` without the UTF-8 byte order mark a file made elsewhere may begin with.
std::string_view WithoutByteOrderMark(std::string_view content);

}  // namespace files

// Replacing or appending to several files of one folder with one flush of
// the folder.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace files {

class OwnFolder;

// WriteFileAtomically (text_file.h) whose folder is left for the caller to
// flush (SyncFolder): until it is, a crash may leave the old file under the
// name. For a caller that replaces or removes several files of one folder
// and needs them all on the disk only at its end.
[[nodiscard]] bool WriteFileLeavingFolderUnflushed(const std::filesystem::path& path, std::string_view content,
                                                   std::error_code* error = nullptr);
// The same, the file's folder reached from `from` where it lies below it
// (FolderOf, own_files.h): a file of `from` itself costs no walk.
[[nodiscard]] bool WriteFileLeavingFolderUnflushed(const OwnFolder& from, const std::filesystem::path& path,
                                                   std::string_view content, std::error_code* error = nullptr);

// AppendLines (text_file.h), but a file it makes leaves its folder
// unflushed: `made` is set, and the caller flushes the folder once for
// every file it made there before anything may rest on their names.
[[nodiscard]] bool AppendLinesLeavingFolder(const std::filesystem::path& path, std::span<const std::string> lines,
                                            bool& made, std::error_code* error = nullptr);

}  // namespace files

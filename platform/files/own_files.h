// The till's files and folders named by path, through the one door
// (own_folder.h): every part of the path a real folder, never a link, and
// the last part a regular file or a real folder as the call needs. Anything
// else under a name is not the till's to read, write, move or remove: it is
// left alone, and the call fails with NotOwnEntry() (not_own_entry.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/not_own_entry.h"
#include "platform/files/own_folder.h"
#include "platform/files/posix_file.h"

namespace files {

// What is under `path`, no part of it followed: kOther also when a folder of
// its path is a link or not a folder; kNone when a folder of it is missing.
OwnEntry OwnEntryAt(const std::filesystem::path& path);
bool IsOwnFile(const std::filesystem::path& path);
bool IsOwnFolder(const std::filesystem::path& path);

// Opens the regular file `path` with `flags` (O_CREAT makes it, mode 0600)
// without following a link at any part and without waiting on a pipe;
// anything but a regular file is refused. An invalid descriptor, with the
// reason in *error when given, on failure.
FileDescriptor OpenOwnFile(const std::filesystem::path& path, int flags, std::error_code* error = nullptr);

// The folder `file` lies in, opened as OwnFolder::Open does; EINVAL when
// the path names no file (empty, or ending in a separator, "." or "..").
OwnFolder FolderOf(const std::filesystem::path& file, std::error_code* error = nullptr);

// The length of the regular file `path`; nothing when there is none.
std::optional<std::uintmax_t> OwnFileSize(const std::filesystem::path& path, std::error_code* error = nullptr);

// The same calls with `path` walked from `from`, a folder held open (the
// data directory), where it lies below it: a file of `from` itself costs no
// walk at all. A path elsewhere, or an invalid `from`, is walked from "/".
// The folder `file` lies in: `from` itself, or a folder opened into `opened`.
const OwnFolder& FolderOf(const OwnFolder& from, const std::filesystem::path& file, OwnFolder& opened,
                          std::error_code* error = nullptr);
OwnEntry OwnEntryAt(const OwnFolder& from, const std::filesystem::path& path);
FileDescriptor OpenOwnFile(const OwnFolder& from, const std::filesystem::path& path, int flags,
                           std::error_code* error = nullptr, struct stat* status = nullptr);
std::optional<std::uintmax_t> OwnFileSize(const OwnFolder& from, const std::filesystem::path& path,
                                          std::error_code* error = nullptr);

// Removes the regular file `path` (OwnFolder::RemoveFile): ENOENT when
// nothing is there, NotOwnEntry() for anything but a regular file.
std::error_code RemoveOwnFile(const std::filesystem::path& path);
// The same, reached from `from` where it lies below it (FolderOf above).
std::error_code RemoveOwnFile(const OwnFolder& from, const std::filesystem::path& path);

// Moves the regular file `from` to `to` (OwnFolder::RenameFile).
std::error_code RenameOwnFile(const std::filesystem::path& from, const std::filesystem::path& to, Replace replace);

// Moves the real folder `from` to `to` (OwnFolder::RenameFolder).
std::error_code RenameOwnFolder(const std::filesystem::path& from, const std::filesystem::path& to, Replace replace);

// Removes the real folder `folder` and all in it (OwnFolder::RemoveFolderTree).
std::error_code RemoveOwnFolderTree(const std::filesystem::path& folder);

// Whether `a` and `b` are one real folder reached by two paths.
bool IsSameOwnFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// The entries of the real folder `folder`, in name order; none, with the
// reason in *error, when it is missing or no real folder.
std::vector<FolderEntry> ListOwnFolder(const std::filesystem::path& folder, std::error_code* error = nullptr);

}  // namespace files

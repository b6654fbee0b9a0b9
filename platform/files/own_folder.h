// The one door to the till's folders and files. The data directory is a
// share other tills write, and so are the folders of another till's share,
// the backup and the upgrade folder: a link planted anywhere in them could
// lead this program, which runs with its user's rights, to any file of the
// machine, and a pipe could hold it for good. So a folder is reached only
// part by part, each part a real folder opened from the one before it
// without following a link, and what is done inside it is done through the
// folder held open, never again by a path that could meanwhile lead
// elsewhere. A file is opened without waiting and checked to be a regular
// file before a byte moves. Anything else under a name is left alone, and
// the caller gets NotOwnEntry(), which it treats as a full disk.
//
// A path's parts above the folder it names are walked from "/" (a relative
// path from the current folder), or from a folder held open that it lies
// below (OpenBelow): the data directory is held open from the start
// (DataDirectory::Folder), so a key's files cost a few calls, not a walk
// from the root.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files/posix_file.h"

namespace files {

enum class OwnEntry {
  kNone,    // nothing under the name
  kFile,    // a regular file
  kFolder,  // a real folder
  kOther,   // a link (dangling or not), a device, a pipe, ...
};

struct FolderEntry {
  std::string name;
  OwnEntry kind = OwnEntry::kNone;
};

// Whether a rename may put its file in place of a regular file under the new name.
enum class Replace { kAllowed, kNever };

class OwnFolder {
 public:
  // A folder that holds nothing open: every call on it fails.
  OwnFolder() = default;

  // The real folder `path`, no part of it a link. Fails with ENOENT when a
  // part is missing, NotOwnEntry() when a part is a link or not a folder.
  static OwnFolder Open(const std::filesystem::path& path, std::error_code* error = nullptr);
  // The same, making each missing part first (mode 0700; folders that exist keep theirs).
  static OwnFolder Make(const std::filesystem::path& path, std::error_code* error = nullptr);

  // The real folder `path` walked from this one where `path` lies below this
  // folder's path (a few calls, however deep this folder is), else as
  // Open(path). Nothing below this folder is followed when it is a link.
  OwnFolder OpenBelow(const std::filesystem::path& path, std::error_code* error = nullptr) const;
  // The part of the absolute `path` below this folder's path, "" for this
  // folder itself; nothing when it lies elsewhere or climbs out ("..").
  std::optional<std::filesystem::path> PathBelow(const std::filesystem::path& path) const;

  bool valid() const { return fd_.valid(); }
  const std::filesystem::path& path() const { return path_; }
  int fd() const { return fd_.get(); }

  // What is under `name` (one part, no '/'), not followed; its status in
  // *status when there is an entry.
  OwnEntry EntryAt(std::string_view name, struct stat* status = nullptr) const;
  // The status of the regular file `name`; nothing for anything else.
  std::optional<struct stat> FileStatus(std::string_view name) const;

  // Opens the regular file `name` with `flags` (O_CREAT makes it, mode 0600;
  // O_TRUNC cuts it only once it shows to be a regular file). An invalid
  // descriptor, the reason in *error, when it is missing or not a regular file,
  // or when it is to be written and has another name too (NotOwnEntry()).
  // The file's status as opened goes to *status when given.
  FileDescriptor OpenFile(std::string_view name, int flags, std::error_code* error = nullptr,
                          struct stat* status = nullptr) const;
  // Makes the regular file `name` (mode 0600) and opens it to write. Any
  // entry under the name, a link or a pipe too, refuses it with EEXIST, so
  // nothing is looked at first and nothing but the new file is opened.
  FileDescriptor MakeFile(std::string_view name, std::error_code* error = nullptr) const;
  // The real folder `name` inside this one.
  OwnFolder OpenFolder(std::string_view name, std::error_code* error = nullptr) const;

  // Removes the regular file `name`: ENOENT when there is none, NotOwnEntry()
  // for anything else, which stays.
  std::error_code RemoveFile(std::string_view name) const;
  // Moves the regular file `from` to `to` in `to_folder` (this folder or
  // another on the same disk). What is under `to` may be nothing, or with
  // Replace::kAllowed a regular file; else EEXIST (a file) or NotOwnEntry().
  std::error_code RenameFile(std::string_view from, const OwnFolder& to_folder, std::string_view to,
                             Replace replace) const;

  // Moves the real folder `from` to `to` in `to_folder`. What is under `to`
  // may be nothing, or with Replace::kAllowed an empty real folder.
  std::error_code RenameFolder(std::string_view from, const OwnFolder& to_folder, std::string_view to,
                               Replace replace) const;
  // Swaps the real folders `a` and `b` of this folder in one step: each
  // takes the other's name, so neither name is ever without a folder.
  // operation_not_supported where the kernel or the file system cannot swap
  // two names; the caller then moves them one at a time.
  std::error_code ExchangeFolders(std::string_view a, std::string_view b) const;
  // Removes the real folder `name` with every regular file and real folder
  // in it. A link, a pipe or a device found in it is left alone, and so is
  // the folder that holds it: NotOwnEntry() then, the rest removed. ENOENT
  // when nothing is under the name.
  std::error_code RemoveFolderTree(std::string_view name) const;

  // Whether `other` is this very folder (the same one reached by two paths).
  bool IsSameFolder(const OwnFolder& other) const;

  // The entries, in name order, "." and ".." left out.
  std::vector<FolderEntry> List(std::error_code* error = nullptr) const;
  // Flushes the folder, so files made, renamed or removed in it stay so after a crash.
  std::error_code Sync() const;

 private:
  OwnFolder(FileDescriptor fd, std::filesystem::path path) : fd_(std::move(fd)), path_(std::move(path)) {}

  FileDescriptor fd_;
  std::filesystem::path path_;
};

// Whether `name` is one part of a path: not empty, ".", ".." or holding '/' or NUL.
bool IsOnePart(std::string_view name);

}  // namespace files

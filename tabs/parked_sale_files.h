// The files of parked sales: a sale parked under a name is the file
// <name>.txt in the storage folder (the STORAGE folder of the storage host's
// data directory) with a copy in this till's own STORAGE folder. Names are
// digits only, so a name typed or scanned at the till can never reach
// outside its folder. A parked sale is never overwritten, and a recall takes
// it out of the storage folder at once, so only one till gets it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/data_directory.h"

struct Till;

// Anything under this name, a dangling link too.
bool IsFileThere(const std::filesystem::path& file);

// Digits only, at most nine of them.
bool IsParkedSaleName(std::string_view name);

// <name>.txt in `folder`.
std::filesystem::path ParkedSaleFile(const std::filesystem::path& folder, const std::string& name);

// Whether both name one folder (false when either is not there).
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// This till's own copies: C:\VELDO\STORAGE\.
std::filesystem::path LocalStorageFolder(const files::DataDirectory& data);

// Where the storage folder of `host` is, reachable or not: this till's own
// STORAGE folder for "localhost", else the STORAGE folder of the host's
// data directory; empty for a host that names no till.
std::filesystem::path StorageFolderOf(const Till& till, std::string_view host);

// The storage folder of `host` when its share can be reached now: this
// till's own STORAGE folder for "localhost" (made when missing), else the
// STORAGE folder of the host's data directory when that share is reachable
// as the exchange's deliveries decide it (ShareReachable). Empty otherwise:
// an unmounted mount point is no storage folder, nor is a link planted as
// STORAGE (only a real folder is, files::IsOwnFolder).
std::filesystem::path ReachableStorageFolder(const Till& till, std::string_view host);

// The content of <name>.txt in the storage folder, for a look before it is
// recalled; nothing when there is no such parked sale (a regular file, never
// read through a link) or it cannot be read.
std::optional<std::string> ReadParkedSale(const std::filesystem::path& storage_folder, const std::string& name);

// The names of the files in the storage folder, sorted; temporary names
// (starting with ".") and folders are left out.
std::vector<std::string> ParkedSaleFileNames(const std::filesystem::path& storage_folder);

// The file operations a park and a recall are made of, each flushed to the
// disk before the next; `after_step` runs after every write, flush, rename
// and unlink (tests stop the program there, or make the step report an I/O
// error by throwing std::system_error once it is done: a failure that
// happened all the same, as a sync failing after a rename). The files they
// write, move or remove are the till's own (files::OwnEntryAt): a link or
// anything but a regular file found under a name is never written through,
// replaced, moved or removed; the step fails instead.
class StorageFileSteps {
 public:
  explicit StorageFileSteps(std::function<void()> after_step = {}) : after_step_(std::move(after_step)) {}

  // A new file under a temporary name nobody else uses, written, flushed
  // and read back whole; false (nothing left) when that fails.
  bool Stage(std::string_view content, const std::filesystem::path& staged) const;
  // Replaces `file` by `content` whole (a temporary file renamed over it).
  bool WriteWhole(const std::filesystem::path& file, std::string_view content) const;
  // Renames; `replace` false never replaces a file under the new name.
  // 0, or the error number.
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) const;
  // Renames over `to`: true when the file is under its new name, as the
  // disk shows it whatever the rename reported.
  bool Move(const std::filesystem::path& from, const std::filesystem::path& to) const;
  // Removes the file, if there; false when it stays.
  bool Remove(const std::filesystem::path& file) const;
  // False when the step is to count as failed.
  bool Step() const;

 private:
  std::function<void()> after_step_;
};

#include "platform/db/sqlite_file_calls.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/file_modes.h"
#include "platform/files/own_files.h"

namespace db {
namespace {

namespace fs = std::filesystem;

// The data directories whose SQLite files are walked from their folder held
// open, each with the number of its holders. One for the process, as
// SQLite's table of calls is.
struct HeldDataDirectories {
  std::mutex mutex;
  std::vector<std::pair<files::DataDirectory, int>> entries;
};

HeldDataDirectories& Held() {
  static HeldDataDirectories held;
  return held;
}

// Opens SQLite makes of its own temporary files on this thread.
thread_local int temporary_opens = 0;

bool LiesBelow(const fs::path& root, std::string_view path) {
  const std::string& folder = root.native();
  if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
  return folder.back() == '/' || path[folder.size()] == '/';
}

// The folder `path` is walked from: its data directory's, held open; an
// invalid folder (a walk from "/") for a path elsewhere.
std::shared_ptr<const files::OwnFolder> FolderHolding(std::string_view path) {
  std::optional<files::DataDirectory> data;
  {
    HeldDataDirectories& held = Held();
    const std::lock_guard<std::mutex> lock(held.mutex);
    for (const auto& [entry, holders] : held.entries) {
      if (LiesBelow(entry.root(), path)) {
        data = entry;
        break;
      }
    }
  }
  return data ? data->Folder() : std::make_shared<const files::OwnFolder>();
}

// The devices SQLite reads for random bytes and to fill the lowest
// descriptors: the system's, never under the data directory.
bool IsSystemDevice(std::string_view path) { return path == "/dev/urandom" || path == "/dev/null"; }

// SQLite tells a failed call by errno; what is not the till's own file is
// told as a link an open would not follow.
int ErrnoOf(const std::error_code& error) {
  if (error.category() == std::generic_category() || error.category() == std::system_category()) {
    return error.value() != 0 ? error.value() : EIO;
  }
  return ELOOP;
}

int Failed(const std::error_code& error) {
  errno = ErrnoOf(error);
  return -1;
}

// The name of a database's journal, log or shared memory: SQLite opens a
// folder there read-only as shared memory it may not write, or reads it as
// a log, so none is ever opened as a folder.
bool IsSideFileName(std::string_view path) {
  return path.ends_with("-journal") || path.ends_with("-wal") || path.ends_with("-shm");
}

// SQLite's "open": a regular file, or a real folder it opens read-only to
// flush it after a file in it was made or removed. Made files are 0600.
int OpenThroughTheDoor(const char* path, int flags, int mode) {
  if (temporary_opens > 0 || IsSystemDevice(path)) return ::open(path, flags, static_cast<mode_t>(mode));
  const std::shared_ptr<const files::OwnFolder> from = FolderHolding(path);
  std::error_code error;
  files::FileDescriptor file = files::OpenOwnFile(*from, path, flags, &error);
  if (file.valid()) return file.Release();
  const bool reads_only = (flags & O_ACCMODE) == O_RDONLY && (flags & O_CREAT) == 0;
  if (error != std::errc::is_a_directory || !reads_only || IsSideFileName(path)) return Failed(error);
  const files::OwnFolder folder = from->OpenBelow(path, &error);
  if (!folder.valid()) return Failed(error);
  const int kept = ::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0);
  return kept >= 0 ? kept : Failed(files::LastError());
}

// SQLite's "unlink": a journal, a log or a super-journal, only when it is a
// regular file.
int RemoveThroughTheDoor(const char* path) {
  if (temporary_opens > 0) return ::unlink(path);
  const std::shared_ptr<const files::OwnFolder> from = FolderHolding(path);
  std::error_code error;
  files::OwnFolder opened;
  const files::OwnFolder& folder = files::FolderOf(*from, path, opened, &error);
  if (folder.valid()) error = folder.RemoveFile(fs::path(path).filename().string());
  return error ? Failed(error) : 0;
}

// SQLite's "fchmod": it gives a file it makes its database's mode, or 0644
// to a database; the till's files are their owner's alone.
int OwnerOnlyMode(int fd, mode_t mode) { return ::fchmod(fd, mode & files::kNewFileMode); }

}  // namespace

void UseDoorForSqliteFiles() {
  static std::once_flag replaced;
  std::call_once(replaced, [] {
    sqlite3_initialize();
    sqlite3_vfs* unix_files = sqlite3_vfs_find("unix");
    if (unix_files == nullptr || unix_files->iVersion < 3 || unix_files->xSetSystemCall == nullptr) return;
    // The table of calls is shared by every variant of SQLite's unix file system.
    (void)unix_files->xSetSystemCall(unix_files, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenThroughTheDoor));
    (void)unix_files->xSetSystemCall(unix_files, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&RemoveThroughTheDoor));
    (void)unix_files->xSetSystemCall(unix_files, "fchmod", reinterpret_cast<sqlite3_syscall_ptr>(&OwnerOnlyMode));
  });
}

SqliteFilesBelow::SqliteFilesBelow(const files::DataDirectory& data) : root_(data.root()) {
  HeldDataDirectories& held = Held();
  const std::lock_guard<std::mutex> lock(held.mutex);
  for (auto& [entry, holders] : held.entries) {
    if (entry.root() == root_) {
      ++holders;
      return;
    }
  }
  held.entries.emplace_back(data, 1);
}

SqliteFilesBelow::~SqliteFilesBelow() {
  HeldDataDirectories& held = Held();
  const std::lock_guard<std::mutex> lock(held.mutex);
  for (auto entry = held.entries.begin(); entry != held.entries.end(); ++entry) {
    if (entry->first.root() != root_) continue;
    if (--entry->second == 0) held.entries.erase(entry);
    return;
  }
}

SqliteTemporaryFileOpen::SqliteTemporaryFileOpen() { ++temporary_opens; }
SqliteTemporaryFileOpen::~SqliteTemporaryFileOpen() { --temporary_opens; }

}  // namespace db

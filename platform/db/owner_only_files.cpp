#include "platform/db/owner_only_files.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/files/file_modes.h"
#include "platform/files/own_files.h"

namespace db {
namespace {

// Journals and write-ahead logs already take their database's mode.
constexpr int kFilesMadeWithDefaultMode = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_SUPER_JOURNAL;

sqlite3_vfs* BaseFileSystem(sqlite3_vfs* wrapper) { return static_cast<sqlite3_vfs*>(wrapper->pAppData); }

// The file is made here first, owner-only, and SQLite then opens it: it is
// never readable by others, not even for the moment before a chmod.
// A database, a journal or a log is the till's own file (own_files.h): a
// link at any part of its path, a pipe or a device under its name is never
// opened nor removed. (SQLite opens it by its path after this look; its own
// SQLITE_OPEN_NOFOLLOW covers the last part.)
bool IsOwnFileOrNone(const char* name) {
  if (name == nullptr) return true;
  const files::OwnEntry entry = files::OwnEntryAt(name);
  return entry == files::OwnEntry::kNone || entry == files::OwnEntry::kFile;
}

int OpenOwnerOnly(sqlite3_vfs* wrapper, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  sqlite3_vfs* base = BaseFileSystem(wrapper);
  // A refused open leaves the file's methods unset, as SQLite expects.
  if (!IsOwnFileOrNone(name)) {
    file->pMethods = nullptr;
    return SQLITE_CANTOPEN;
  }
  flags |= SQLITE_OPEN_NOFOLLOW;
  const bool may_make = name != nullptr && (flags & kFilesMadeWithDefaultMode) != 0 && (flags & SQLITE_OPEN_CREATE) != 0;
  if (!may_make) return base->xOpen(base, name, file, flags, out_flags);
  std::error_code error;
  files::FileDescriptor made = files::OpenOwnFile(name, O_WRONLY | O_CREAT | O_EXCL, &error);
  if (!made.valid()) {
    // One that was there keeps its mode; an exclusive open of it fails, as SQLite's own would.
    if (error == std::errc::file_exists && (flags & SQLITE_OPEN_EXCLUSIVE) != 0) return SQLITE_CANTOPEN;
    if (files::IsNotOwnEntry(error)) {
      file->pMethods = nullptr;
      return SQLITE_CANTOPEN;
    }
    return base->xOpen(base, name, file, flags, out_flags);
  }
  made.Close();
  // Made exclusively above: SQLite opens the file this call made.
  const int rc = base->xOpen(base, name, file, flags & ~SQLITE_OPEN_EXCLUSIVE, out_flags);
  if (rc != SQLITE_OK) (void)files::RemoveOwnFile(name);
  return rc;
}

int DeleteOwnFile(sqlite3_vfs* wrapper, const char* name, int sync_folder) {
  sqlite3_vfs* base = BaseFileSystem(wrapper);
  if (!IsOwnFileOrNone(name)) return SQLITE_IOERR_DELETE;
  return base->xDelete(base, name, sync_folder);
}

}  // namespace

void UseOwnerOnlyFiles() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    sqlite3_initialize();
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    if (base == nullptr) return;
    // Lives as long as the process: SQLite keeps a pointer to it.
    static sqlite3_vfs wrapper = *base;
    wrapper.zName = "orvex-owner-only";
    wrapper.pAppData = base;
    wrapper.xOpen = OpenOwnerOnly;
    wrapper.xDelete = DeleteOwnFile;
    (void)sqlite3_vfs_register(&wrapper, 1);
  });
}

}  // namespace db

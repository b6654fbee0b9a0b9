#include "platform/db/owner_only_files.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/files/file_modes.h"

namespace db {
namespace {

// Journals and write-ahead logs already take their database's mode.
constexpr int kFilesMadeWithDefaultMode = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_SUPER_JOURNAL;

sqlite3_vfs* BaseFileSystem(sqlite3_vfs* wrapper) { return static_cast<sqlite3_vfs*>(wrapper->pAppData); }

// The file is made here first, owner-only, and SQLite then opens it: it is
// never readable by others, not even for the moment before a chmod.
int OpenOwnerOnly(sqlite3_vfs* wrapper, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  sqlite3_vfs* base = BaseFileSystem(wrapper);
  const bool may_make = name != nullptr && (flags & kFilesMadeWithDefaultMode) != 0 && (flags & SQLITE_OPEN_CREATE) != 0;
  if (!may_make) return base->xOpen(base, name, file, flags, out_flags);
  const int made = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, files::kNewFileMode);
  if (made < 0) {
    // One that was there keeps its mode; an exclusive open of it fails, as SQLite's own would.
    if (errno == EEXIST && (flags & SQLITE_OPEN_EXCLUSIVE) != 0) return SQLITE_CANTOPEN;
    return base->xOpen(base, name, file, flags, out_flags);
  }
  ::close(made);
  // Made exclusively above: SQLite opens the file this call made.
  const int rc = base->xOpen(base, name, file, flags & ~SQLITE_OPEN_EXCLUSIVE, out_flags);
  if (rc != SQLITE_OK) (void)::unlink(name);
  return rc;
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
    (void)sqlite3_vfs_register(&wrapper, 1);
  });
}

}  // namespace db

#include "platform/db/owner_only_files.h"

#include <sqlite3.h>

#include <mutex>

#include "platform/db/sqlite_file_calls.h"

namespace db {
namespace {

sqlite3_vfs* BaseFileSystem(sqlite3_vfs* wrapper) { return static_cast<sqlite3_vfs*>(wrapper->pAppData); }

// A file SQLite names itself (no name given) is a temporary file of its own
// in the system's temporary folder; every other file is the till's and goes
// through the door (sqlite_file_calls.h), never through a link at its name.
int OpenOwnerOnly(sqlite3_vfs* wrapper, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  sqlite3_vfs* base = BaseFileSystem(wrapper);
  if (name == nullptr) {
    const SqliteTemporaryFileOpen its_own;
    return base->xOpen(base, name, file, flags, out_flags);
  }
  return base->xOpen(base, name, file, flags | SQLITE_OPEN_NOFOLLOW, out_flags);
}

}  // namespace

void UseOwnerOnlyFiles() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    sqlite3_initialize();
    UseDoorForSqliteFiles();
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

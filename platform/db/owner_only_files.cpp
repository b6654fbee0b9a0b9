#include "platform/db/owner_only_files.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include "platform/files/file_modes.h"

namespace db {
namespace {

// Journals and write-ahead logs already take their database's mode.
constexpr int kFilesMadeWithDefaultMode = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_SUPER_JOURNAL;

sqlite3_vfs* BaseFileSystem(sqlite3_vfs* wrapper) { return static_cast<sqlite3_vfs*>(wrapper->pAppData); }

int OpenOwnerOnly(sqlite3_vfs* wrapper, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  sqlite3_vfs* base = BaseFileSystem(wrapper);
  const bool may_make = name != nullptr && (flags & kFilesMadeWithDefaultMode) != 0 && (flags & SQLITE_OPEN_CREATE) != 0;
  const bool made = may_make && ::access(name, F_OK) != 0;
  const int rc = base->xOpen(base, name, file, flags, out_flags);
  if (rc == SQLITE_OK && made) (void)::chmod(name, files::kNewFileMode);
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

// The run's marks reach the disk before the first commit of their files:
// the marks kept beside each file, then the file's own header, flushed
// through SQLite's own handle of the file (another descriptor of it,
// closed, would drop the locks SQLite holds on it).
#include <sqlite3.h>

#include "platform/db/database_state.h"
#include "platform/db/db_error.h"

namespace db {
namespace {

bool FlushFileOf(sqlite3* handle, const std::string& schema) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(handle, schema.c_str(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr) {
    return false;
  }
  return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

}  // namespace

bool KeepRunMarksOfFilesWritten(DatabaseState& state) {
  sqlite3* handle = state.connection.handle();
  // A transaction that wrote nothing (a check that found nothing to change)
  // commits nothing a log could hold. A statement outside a transaction
  // counts its rows only after its commit: the hooks on rows and on the
  // statements that write tell it.
  const bool written = state.row_written || sqlite3_total_changes64(handle) != state.rows_written_at_open;
  if (state.run_marks_to_keep.empty() || !written) return true;
  for (auto mark = state.run_marks_to_keep.begin(); mark != state.run_marks_to_keep.end();) {
    if (sqlite3_txn_state(handle, mark->first.c_str()) != SQLITE_TXN_WRITE) {
      ++mark;
      continue;
    }
    try {
      KeepRunMark(mark->second);
    } catch (const DbError&) {
      return false;
    }
    if (!FlushFileOf(handle, mark->first)) return false;
    mark = state.run_marks_to_keep.erase(mark);
  }
  return true;
}

}  // namespace db

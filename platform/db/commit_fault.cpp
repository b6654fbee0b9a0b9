// SQLite's hooks of a connection. Before each commit the run's marks of the
// files it writes reach the disk (log_marks.h). Database::FailNextCommit:
// the hooks watch what each transaction writes, and turn the commit of the
// one named into a rollback, which the connection reports as a write error
// of the disk. AfterEachCommit: what a test runs once a commit has gone
// through.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/db/database.h"
#include "platform/db/database_state.h"

namespace db {
namespace {

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

void RowWritten(void* data, int operation, const char* /*schema*/, const char* table, sqlite3_int64 /*rowid*/) {
  static_cast<DatabaseState*>(data)->row_written = true;
  DatabaseState::CommitFault& fault = static_cast<DatabaseState*>(data)->commit_fault;
  if (fault.armed && operation == fault.operation && LowerCase(table) == fault.table) fault.written = true;
}

// Whether a statement may write pages of a file. Taking the write lock,
// choosing the journal or writing a log back writes none a log keeps;
// of the settings only the header's numbers are pages of the file.
bool MayWritePages(sqlite3_stmt* statement) {
  if (sqlite3_stmt_readonly(statement)) return false;
  const char* sql = sqlite3_sql(statement);
  std::string_view text = sql != nullptr ? sql : "";
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
  const std::string start = LowerCase(text.substr(0, 80));
  if (start.starts_with("begin")) return false;
  if (start.starts_with("pragma")) {
    return start.find("user_version") != std::string::npos || start.find("application_id") != std::string::npos;
  }
  return true;
}

// A statement that writes without a row hook (a DELETE of a whole table,
// a change of the schema) writes pages all the same.
int StatementStarted(unsigned /*event*/, void* data, void* statement, void* /*sql*/) {
  if (MayWritePages(static_cast<sqlite3_stmt*>(statement))) static_cast<DatabaseState*>(data)->row_written = true;
  return 0;
}

int Committing(void* data) {
  auto* state = static_cast<DatabaseState*>(data);
  const bool marks_kept = KeepRunMarksOfFilesWritten(*state);
  state->row_written = false;
  if (!marks_kept) return 1;
  DatabaseState::CommitFault& fault = state->commit_fault;
  const bool fail = fault.armed && fault.written;
  fault.written = false;
  if (fail) fault.armed = false;
  return fail ? 1 : 0;
}

void RolledBack(void* data) {
  static_cast<DatabaseState*>(data)->commit_fault.written = false;
  static_cast<DatabaseState*>(data)->row_written = false;
}

}  // namespace

void Database::FailNextCommit(std::string_view table, RowWrite write) {
  DatabaseState::CommitFault& fault = state_->commit_fault;
  fault.armed = true;
  fault.table = LowerCase(table);
  fault.operation = write == RowWrite::kAdd ? SQLITE_INSERT : write == RowWrite::kChange ? SQLITE_UPDATE : SQLITE_DELETE;
  fault.written = false;
  WatchCommits(*state_);
}

void WatchCommits(DatabaseState& state) {
  sqlite3* handle = state.connection.handle();
  sqlite3_update_hook(handle, RowWritten, &state);
  sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, StatementStarted, &state);
  sqlite3_commit_hook(handle, Committing, &state);
  sqlite3_rollback_hook(handle, RolledBack, &state);
}

void Database::AfterEachCommit(std::function<void()> observer) { state_->after_commit = std::move(observer); }

}  // namespace db

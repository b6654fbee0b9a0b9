// Database::FailNextCommit: SQLite's hooks watch what each transaction
// writes, and turn the commit of the one named into a rollback, which the
// connection reports as a write error of the disk. AfterEachCommit: what a
// test runs once a commit has gone through.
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
  DatabaseState::CommitFault& fault = static_cast<DatabaseState*>(data)->commit_fault;
  if (fault.armed && operation == fault.operation && LowerCase(table) == fault.table) fault.written = true;
}

int Committing(void* data) {
  DatabaseState::CommitFault& fault = static_cast<DatabaseState*>(data)->commit_fault;
  const bool fail = fault.armed && fault.written;
  fault.written = false;
  if (fail) fault.armed = false;
  return fail ? 1 : 0;
}

void RolledBack(void* data) { static_cast<DatabaseState*>(data)->commit_fault.written = false; }

}  // namespace

void Database::FailNextCommit(std::string_view table, RowWrite write) {
  DatabaseState::CommitFault& fault = state_->commit_fault;
  fault.armed = true;
  fault.table = LowerCase(table);
  fault.operation = write == RowWrite::kAdd ? SQLITE_INSERT : write == RowWrite::kChange ? SQLITE_UPDATE : SQLITE_DELETE;
  fault.written = false;
  sqlite3* handle = state_->connection.handle();
  sqlite3_update_hook(handle, RowWritten, state_.get());
  sqlite3_commit_hook(handle, Committing, state_.get());
  sqlite3_rollback_hook(handle, RolledBack, state_.get());
}

void Database::AfterEachCommit(std::function<void()> observer) { state_->after_commit = std::move(observer); }

}  // namespace db

// What a Database and the record sets opened on it share: the connection and
// the table layouts read from it. Internal to the database layer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <set>
#include <unordered_map>

#include "platform/db/database.h"
#include "platform/db/closed_marks.h"
#include "platform/db/db_error.h"
#include "platform/db/log_marks.h"
#include "platform/db/sqlite_connection.h"
#include "platform/db/sqlite_file_calls.h"
#include "platform/db/table_info.h"

namespace db {

struct DatabaseState {
  DatabaseState(const std::filesystem::path& file, bool create, const OpenOptions& opened_with)
      : files_below(opened_with.data_directory ? std::make_unique<SqliteFilesBelow>(*opened_with.data_directory) : nullptr),
        connection(file, create, opened_with.busy_timeout_ms),
        identity(NewIdentity()) {}

  // The layout of `table`, read once until a definition changes.
  std::shared_ptr<const TableInfo> Table(std::string_view table);
  // After any change of a table definition: layouts and statements are read again.
  void SchemaChanged();
  // Changes whenever a row is written through this connection or a
  // transaction is rolled back: what record sets read before is then stale.
  std::int64_t ChangeStamp() const {
    return connection.TotalChanges() + static_cast<std::int64_t>(rollback_generation << 40);
  }

  static std::uint64_t NewIdentity() {
    std::random_device source;
    return (static_cast<std::uint64_t>(source()) << 32) ^ source();
  }

  // Before the connection: its files are opened through the folder held from the start.
  std::unique_ptr<SqliteFilesBelow> files_below;
  // Before the connection: its files' marks are closed once it has closed them.
  MarksClosedAtEnd marks_closed_at_end;
  Connection connection;
  // Tells this opening from any other, so a cache never takes a stamp of a
  // file opened again for one of the old opening.
  std::uint64_t identity = 0;
  std::unordered_map<std::string, std::shared_ptr<const TableInfo>> tables;  // by lower-case name
  // The same layouts by the names the code asked for them: found without a
  // change of case, for every record set opened.
  std::unordered_map<std::string, std::shared_ptr<const TableInfo>, NameHash, std::equal_to<>> tables_as_named;
  std::uint64_t schema_generation = 1;
  std::uint64_t rollback_generation = 0;  // row counts kept by record sets are stale after a rollback
  int transaction_depth = 0;
  // The outermost transaction promised to write one file; its commit checks it.
  bool one_file_transaction = false;
  // The journal the files keep now: a write-ahead-log connection switches
  // to the rollback journal for an all-files transaction (TransactionSpan).
  JournalMode journal_now = JournalMode::Rollback;
  // The files' commits are not flushed now (CommitFlush): put back to
  // flushed as the transaction ends, or else before the next one begins.
  bool commit_unflushed = false;
  // The files (by schema) set so; the put-back sets every file flushed.
  std::vector<std::string> unflushed_files;
  // Pages in each file's write-ahead log (by schema), as its last commit left it.
  std::unordered_map<std::string, int> log_pages;
  OpenOptions options;  // as the main file was opened; attached files get the same
  // The commit Database::FailNextCommit makes fail.
  struct CommitFault {
    bool armed = false;
    std::string table;    // lower case
    int operation = 0;    // SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE
    bool written = false; // the transaction under way did it
  };
  CommitFault commit_fault;
  std::function<void()> after_commit;
  // The files (by schema) opened with a mark for the run, and of those the
  // ones whose mark is not on the disk yet: before their first commit.
  std::set<std::string> run_marked;
  std::unordered_map<std::string, RunMark> run_marks_to_keep;
  std::int64_t rows_written_at_open = 0;  // the connection's count of rows written, once its files are open
  bool row_written = false;  // by the transaction under way, or a statement that writes ran in it
};

// SQLite's hooks of the connection: FailNextCommit's fault and the run's
// marks kept before the first commit of their files.
void WatchCommits(DatabaseState& state);

// Before a commit: the run's marks of the files it writes on the disk.
// False when one could not be flushed (the commit then fails).
bool KeepRunMarksOfFilesWritten(DatabaseState& state);

// Throws DbError naming the file when it is missing, not a regular file or empty.
void CheckExistingDatabaseFile(const std::filesystem::path& file);

// A write to a table of an attached file that failed (a full disk) names
// that file, not the connection's main one.
DbError OfTablesFile(DatabaseState& state, const TableInfo& table, const DbError& error);

}  // namespace db

#include "platform/db/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/basic/text_compare.h"
#include "platform/db/closed_marks.h"
#include "platform/db/copy_mark.h"
#include "platform/db/database_state.h"
#include "platform/db/db_error.h"
#include "platform/db/error_of_file.h"
#include "platform/db/side_files_in_the_way.h"
#include "platform/db/log_marks.h"
#include "platform/db/page_cache.h"
#include "platform/files/patched_copy.h"
#include "platform/files/posix_file.h"

namespace db {

namespace {

// The schema names of the connection's files: "main" and each attached one.
std::vector<std::string> FileSchemas(Connection& connection) {
  Statement files = connection.Prepare("PRAGMA database_list");
  std::vector<std::string> schemas;
  while (files.Step()) {
    const StoredValue value = files.Column(1);
    if (const std::string* schema = std::get_if<std::string>(&value); schema && *schema != "temp") {
      schemas.push_back(*schema);
    }
  }
  return schemas;
}

// SQLite's synchronous setting of every file of the connection.
void SetCommitSync(Connection& connection, std::string_view level);

void PutBackCommitFlushOf(DatabaseState& state) noexcept {
  if (!state.commit_unflushed || state.transaction_depth > 0) return;
  try {
    SetCommitSync(state.connection, "FULL");
    state.commit_unflushed = false;
    state.unflushed_files.clear();
  } catch (const std::exception&) {
  }
}

void SetCommitSyncOf(Connection& connection, std::string_view schema, std::string_view level) {
  connection.Exec("PRAGMA " + QuoteIdentifier(schema) + ".synchronous=" + std::string(level));
}

void SetCommitSync(Connection& connection, std::string_view level) {
  for (int i = 0; const char* schema = sqlite3_db_name(connection.handle(), i); ++i) {
    if (std::string_view(schema) == "temp") continue;
    SetCommitSyncOf(connection, schema, level);
  }
}

// The files a transaction leaves unflushed: the one named, where the
// connection has it, or else every one.
std::vector<std::string> FilesLeftUnflushed(Connection& connection, std::string_view file) {
  if (!file.empty() && sqlite3_db_filename(connection.handle(), std::string(file).c_str()) != nullptr) {
    return {std::string(file)};
  }
  std::vector<std::string> files;
  for (int i = 0; const char* schema = sqlite3_db_name(connection.handle(), i); ++i) {
    if (std::string_view(schema) != "temp") files.emplace_back(schema);
  }
  return files;
}

// The definition counter of each file of the connection: any change of a
// table definition moves its file's counter, and undoing it moves it back.
std::vector<std::int64_t> SchemaVersions(Connection& connection) {
  std::vector<std::int64_t> versions;
  for (const std::string& schema : FileSchemas(connection)) {
    Statement version = connection.Prepare("PRAGMA " + QuoteIdentifier(schema) + ".schema_version");
    version.Step();
    versions.push_back(version.ColumnInt(0));
  }
  return versions;
}

// A log this long goes back into its file inside the commit that grew it.
// Below it the program chooses the moment (CheckpointWhenLogExceeds), so
// that a close, say, does not pay for it.
constexpr int kLogPagesAtMost = 10000;

int OnLogWritten(void* context, sqlite3* handle, const char* schema, int pages) {
  auto& log_pages = static_cast<DatabaseState*>(context)->log_pages;
  log_pages[schema] = pages;
  if (pages >= kLogPagesAtMost &&
      sqlite3_wal_checkpoint_v2(handle, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK) {
    log_pages[schema] = 0;
  }
  return SQLITE_OK;
}

}  // namespace

// --- DatabaseState ---

std::shared_ptr<const TableInfo> DatabaseState::Table(std::string_view table) {
  if (const auto named = tables_as_named.find(table); named != tables_as_named.end()) return named->second;
  const std::string key = basic::LCase(table);
  auto found = tables.find(key);
  if (found == tables.end()) found = tables.emplace(key, LoadTableInfo(connection, table)).first;
  tables_as_named.emplace(std::string(table), found->second);
  return found->second;
}

void DatabaseState::SchemaChanged() {
  tables.clear();
  tables_as_named.clear();
  ++schema_generation;
  connection.ClearStatementCache();
}

// --- Opening ---

Database::Database(std::shared_ptr<DatabaseState> state) : state_(std::move(state)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

namespace {

// A file held locked for as long as it is open, on a write-ahead log, is
// held as the running till holds its files: each such opening is a run,
// with a log mark of its own (log_marks.h), put in before SQLite reads the
// file's header.
std::optional<RunMark> PutMarkForTheRun(const std::filesystem::path& file, const OpenOptions& options) {
  if (!options.exclusive_lock || options.journal != JournalMode::Wal) return std::nullopt;
  CheckExistingDatabaseFile(file);
  (void)SetAsideLogsNotOf(file);
  return PutRunMark(file);
}

// From after the options are applied: choosing the journal the file is on
// already takes a write transaction that writes nothing.
void KeepAtFirstCommit(DatabaseState& state, const std::string& schema, const std::optional<RunMark>& mark) {
  if (!mark) return;
  state.run_marked.insert(schema);
  state.run_marks_to_keep.insert_or_assign(schema, *mark);
  state.rows_written_at_open = sqlite3_total_changes64(state.connection.handle());
  WatchCommits(state);
}

}  // namespace

namespace {

// `error` with what stands at a name beside `file` (its log's, its
// journal's, its shared memory's), where it does not say so already.
DbError WithSideFileInTheWay(const DbError& error, const std::filesystem::path& file) {
  const std::optional<std::string> in_the_way = SideFileInTheWay(file);
  const std::string message = error.what();
  if (!in_the_way || message.find(*in_the_way) != std::string::npos) return error;
  return DbError(error.code(), message + "; " + *in_the_way);
}

// The path of the one file the open transaction writes, when that is an
// attached file: its failure is said of it. Empty otherwise.
std::string OnlyAttachedFileWritten(sqlite3* handle) {
  std::string written;
  for (int i = 0; const char* schema = sqlite3_db_name(handle, i); ++i) {
    if (std::string_view(schema) == "temp" || sqlite3_txn_state(handle, schema) != SQLITE_TXN_WRITE) continue;
    if (!written.empty() || std::string_view(schema) == "main") return {};
    const char* file = sqlite3_db_filename(handle, schema);
    if (file == nullptr || *file == '\0') return {};
    written = file;
  }
  return written;
}

}  // namespace

Database Database::Open(const std::filesystem::path& file, const OpenOptions& options) {
  const std::optional<RunMark> mark = PutMarkForTheRun(file, options);
  Database database(std::make_shared<DatabaseState>(file, false, options));
  database.state_->options = options;
  database.ApplyOptions(options, "main");
  KeepAtFirstCommit(*database.state_, "main", mark);
  if (options.exclusive_lock) database.state_->marks_closed_at_end.Add(file);
  return database;
}

Database Database::Create(const std::filesystem::path& file, const OpenOptions& options) {
  Database database(std::make_shared<DatabaseState>(file, true, options));
  database.state_->options = options;
  database.ApplyOptions(options, "main");
  if (options.exclusive_lock) database.state_->marks_closed_at_end.Add(file);
  return database;
}

const std::filesystem::path& Database::path() const { return state_->connection.path(); }

void Database::ApplyOptions(const OpenOptions& options, std::string_view schema) {
  Connection& connection = state_->connection;
  const std::string prefix = "PRAGMA " + QuoteIdentifier(schema) + ".";
  // Locked before the log is chosen: a write-ahead log then lives without
  // the shared-memory file other connections would need.
  if (options.exclusive_lock) connection.Exec(prefix + "locking_mode=EXCLUSIVE");
  // An attached file joins the journal the connection keeps now.
  if (schema == "main") {
    state_->journal_now = options.journal;
    if (options.journal == JournalMode::Wal) sqlite3_wal_hook(connection.handle(), OnLogWritten, state_.get());
  }
  connection.Exec(prefix + (state_->journal_now == JournalMode::Wal ? "journal_mode=WAL" : "journal_mode=DELETE"));
  connection.Exec(prefix + "synchronous=FULL");
  connection.Exec(prefix + "cache_size=" + std::to_string(-kPageCacheKib));  // negative: in KiB
  connection.Exec("PRAGMA foreign_keys=OFF");  // Jet files have no relations here
  // Taking the write lock once tells now, not at the first sale, that
  // another program holds the file.
  connection.Exec("BEGIN IMMEDIATE");
  connection.Exec("ROLLBACK");
  if (options.check_integrity && !IntegrityOk(schema)) {
    throw DbError(error_code::kCorrupt, path().filename().string() + " is damaged (integrity check failed); it was left as it is");
  }
}

void Database::Attach(const std::filesystem::path& file, std::string_view alias) {
  CheckExistingDatabaseFile(file);
  (void)SetAsideLogsNotOf(file);
  const std::optional<RunMark> mark = PutMarkForTheRun(file, state_->options);
  ReopenMarks(file);  // as an opening does (Connection)
  Connection& connection = state_->connection;
  try {
    connection.Run("ATTACH DATABASE ?1 AS " + QuoteIdentifier(alias), {StoredValue{file.string()}});
  } catch (const DbError& error) {
    // Not attached, the file is not among the connection's: what stands
    // beside it is said here.
    throw WithSideFileInTheWay(ErrorOfFile(error, path().string(), file.string()), file);
  }
  try {
    connection.Exec("SELECT count(*) FROM " + QuoteIdentifier(alias) + ".sqlite_schema");
    ApplyOptions(state_->options, alias);
    KeepAtFirstCommit(*state_, std::string(alias), mark);
    if (state_->options.exclusive_lock) state_->marks_closed_at_end.Add(file);
  } catch (const DbError& error) {
    state_->run_marked.erase(std::string(alias));
    state_->run_marks_to_keep.erase(std::string(alias));
    connection.Exec("DETACH DATABASE " + QuoteIdentifier(alias));
    throw WithSideFileInTheWay(ErrorOfFile(error, path().string(), file.string()), file);
  }
  state_->SchemaChanged();
}

void Database::Detach(std::string_view alias) {
  state_->run_marked.erase(std::string(alias));
  state_->run_marks_to_keep.erase(std::string(alias));
  state_->SchemaChanged();
  const char* name = sqlite3_db_filename(state_->connection.handle(), std::string(alias).c_str());
  const std::filesystem::path file(name != nullptr ? name : "");
  state_->connection.Exec("DETACH DATABASE " + QuoteIdentifier(alias));
  if (state_->marks_closed_at_end.Remove(file)) CloseMarks(file);
}

// --- Record sets ---

Recordset Database::OpenRecordset(std::string_view table) { return Recordset(state_, table, {}); }

Recordset Database::OpenRecordset(std::string_view table, const Criteria& filter) {
  return Recordset(state_, table, filter);
}

Recordset Database::OpenRecordset(std::string_view table, RowFields row_fields) {
  return Recordset(state_, table, {}, row_fields);
}

RowFinder Database::OpenRowFinder(std::string_view table, std::string_view key,
                                  std::span<const std::string_view> fields) {
  return RowFinder(state_, table, key, fields);
}

// --- Transactions ---

void Database::BeginTrans(TransactionSpan span, CommitFlush flush, std::string_view file) {
  const int depth = state_->transaction_depth;
  if (depth > 0) {
    state_->connection.Exec("SAVEPOINT level" + std::to_string(depth));
    ++state_->transaction_depth;
    return;
  }
  // Over a connection of one file every transaction is whole in the log;
  // only one that can write two files needs the rollback journal.
  const bool several_files = FileCount() > 1;
  const bool all_files = span == TransactionSpan::kAllFiles && several_files;
  const JournalMode journal = state_->options.journal == JournalMode::Wal
                                  ? (all_files ? JournalMode::Rollback : JournalMode::Wal)
                                  : state_->journal_now;
  const bool leave_unflushed = flush == CommitFlush::kLeftToTheNextFlush && journal == JournalMode::Wal;
  // Commits left unflushed by the transaction before are flushed again
  // before any other work, unless this one leaves its own so as well.
  if (state_->commit_unflushed && !leave_unflushed) {
    PutBackCommitFlush();
    if (state_->commit_unflushed) {
      throw DbError(error_code::kInvalidOperation, path().filename().string() + ": its commits could not be made flushed again");
    }
  }
  if (state_->options.journal == JournalMode::Wal) UseJournal(journal);
  // A deferred begin takes the write lock of a file only when it is written,
  // which is how the commit tells the files written; the till holds its file
  // locks anyway, so nothing can come between.
  state_->one_file_transaction =
      span == TransactionSpan::kOneFile && several_files && state_->journal_now == JournalMode::Wal;
  // SQLite takes the setting only between transactions.
  if (leave_unflushed) LeaveCommitUnflushed(file);
  try {
    state_->connection.ExecKept(state_->one_file_transaction ? "BEGIN" : "BEGIN IMMEDIATE");
  } catch (const DbError&) {
    PutBackCommitFlush();
    throw;
  }
  ++state_->transaction_depth;
}

// The log keeps each commit whole without a flush (synchronous=NORMAL);
// only the commit goes unflushed: a write-back of the log still flushes it
// first.
void Database::LeaveCommitUnflushed(std::string_view file) {
  state_->connection.BeforeNextLoneWrite(nullptr);
  state_->commit_unflushed = true;
  std::vector<std::string>& set = state_->unflushed_files;
  try {
    for (std::string& schema : FilesLeftUnflushed(state_->connection, file)) {
      // Still so from the transaction before: nothing to set.
      if (std::find(set.begin(), set.end(), schema) != set.end()) continue;
      // Noted first, so that a failure puts back what it half set.
      set.push_back(schema);
      SetCommitSyncOf(state_->connection, schema, "NORMAL");
    }
  } catch (const DbError&) {
    PutBackCommitFlush();
    throw;
  }
}

// Every commit flushed again, as the files were opened; a failure leaves
// it recorded, and the next transaction puts it back before it begins.
void Database::PutBackCommitFlush() noexcept { PutBackCommitFlushOf(*state_); }

// As a transaction that left its commit unflushed ends, the setting stays
// for the next such transaction (a VOID after a REFUND sets nothing), and
// goes back before any other: the next transaction's begin puts it back,
// and so does the next write outside a transaction, which is refused when
// it cannot be.
void Database::PutBackCommitFlushBeforeOtherWork() noexcept {
  if (!state_->commit_unflushed || state_->transaction_depth > 0) return;
  DatabaseState* state = state_.get();
  state_->connection.BeforeNextLoneWrite([state] {
    PutBackCommitFlushOf(*state);
    if (state->commit_unflushed) {
      throw DbError(error_code::kInvalidOperation,
                    state->connection.path().filename().string() + ": its commits could not be made flushed again");
    }
  });
}

void Database::UseOpenedJournal() {
  if (state_->transaction_depth > 0 || state_->options.journal != JournalMode::Wal) return;
  UseJournal(JournalMode::Wal);
}

void Database::Checkpoint() {
  if (state_->journal_now != JournalMode::Wal) return;
  for (const std::string& schema : FileSchemas(state_->connection)) {
    state_->connection.Exec("PRAGMA " + QuoteIdentifier(schema) + ".wal_checkpoint(TRUNCATE)");
    state_->log_pages[schema] = 0;
  }
}

void Database::CheckpointWhenLogExceeds(int pages) {
  if (state_->transaction_depth > 0 || state_->journal_now != JournalMode::Wal) return;
  for (auto& [schema, logged] : state_->log_pages) {
    if (logged <= pages) continue;
    const std::string prefix = "PRAGMA " + QuoteIdentifier(schema) + ".";
    state_->connection.Exec(prefix + "wal_checkpoint(PASSIVE)");
    // The first commit into the emptied log also flushes the log's new
    // header: a write of nothing (the file's own version number again)
    // pays for it now instead of the next commit.
    Statement version = state_->connection.Prepare(prefix + "user_version");
    version.Step();
    state_->connection.Exec(prefix + "user_version = " + std::to_string(version.ColumnInt(0)));
    logged = 1;
  }
}

// Every file of the connection on `mode`, when it is not yet; only a
// write-ahead-log connection changes, and only between transactions.
void Database::UseJournal(JournalMode mode) {
  if (state_->journal_now == mode) return;
  Connection& connection = state_->connection;
  const char* name = mode == JournalMode::Wal ? "wal" : "delete";
  for (const std::string& schema : FileSchemas(connection)) {
    Statement change = connection.Prepare("PRAGMA " + QuoteIdentifier(schema) + ".journal_mode=" + name);
    change.Step();
    const StoredValue value = change.Column(0);
    const std::string* now = std::get_if<std::string>(&value);
    if (!now || *now != name) {
      throw DbError(error_code::kInvalidOperation,
                    path().filename().string() + ": the journal of " + schema + " could not be changed to " + name);
    }
  }
  state_->journal_now = mode;
  state_->log_pages.clear();  // leaving a log writes it back; a new one starts empty
}

int Database::FileCount() const {
  sqlite3* handle = state_->connection.handle();
  int files = 0;
  for (int i = 0; const char* schema = sqlite3_db_name(handle, i); ++i) {
    if (std::string_view(schema) != "temp") ++files;
  }
  return files;
}

int Database::FilesWritten() const {
  sqlite3* handle = state_->connection.handle();
  int written = 0;
  for (int i = 0; const char* schema = sqlite3_db_name(handle, i); ++i) {
    if (std::string_view(schema) != "temp" && sqlite3_txn_state(handle, schema) == SQLITE_TXN_WRITE) ++written;
  }
  return written;
}


void Database::CommitTrans() {
  const CommitFlushPutBack put_back{*this};
  Connection& connection = state_->connection;
  if (state_->transaction_depth == 0) {
    throw DbError(error_code::kInvalidOperation, "CommitTrans without BeginTrans");
  }
  if (connection.InAutocommit()) {
    // SQLite ended the transaction itself after a failed write (disk full,
    // I/O error): the work is gone and must not be taken for committed.
    state_->transaction_depth = 0;
    ++state_->rollback_generation;
    state_->SchemaChanged();
    throw DbError(error_code::kDiskError, path().filename().string() + ": the transaction was rolled back by the database");
  }
  const int depth = --state_->transaction_depth;
  if (depth > 0) {
    connection.Exec("RELEASE level" + std::to_string(depth));
    return;
  }
  if (state_->one_file_transaction && FilesWritten() > 1) {
    connection.Exec("ROLLBACK");
    ++state_->rollback_generation;
    state_->SchemaChanged();
    throw DbError(error_code::kInvalidOperation,
                  path().filename().string() + ": a one-file transaction wrote to more than one file; it was rolled back");
  }
  const std::string only_file = OnlyAttachedFileWritten(connection.handle());
  try {
    connection.ExecKept("COMMIT");
  } catch (const DbError& error) {
    if (!connection.InAutocommit()) connection.Exec("ROLLBACK");
    ++state_->rollback_generation;
    state_->SchemaChanged();
    if (!only_file.empty()) throw ErrorOfFile(error, path().string(), only_file);
    throw;
  }
  if (state_->after_commit) state_->after_commit();
}

void Database::Rollback() {
  const CommitFlushPutBack put_back{*this};
  Connection& connection = state_->connection;
  if (state_->transaction_depth == 0) {
    throw DbError(error_code::kInvalidOperation, "Rollback without BeginTrans");
  }
  const int depth = --state_->transaction_depth;
  ++state_->rollback_generation;
  if (connection.InAutocommit()) {
    state_->transaction_depth = 0;
    state_->SchemaChanged();  // SQLite ended it: what it undid is not known
    return;
  }
  // A rolled-back definition change is undone too; layouts and statements
  // are kept otherwise (a close tries its posting and rolls it back first).
  const std::vector<std::int64_t> versions_before = SchemaVersions(connection);
  if (depth == 0) {
    connection.Exec("ROLLBACK");
  } else {
    connection.Exec("ROLLBACK TO level" + std::to_string(depth));
    connection.Exec("RELEASE level" + std::to_string(depth));
  }
  if (SchemaVersions(connection) != versions_before) state_->SchemaChanged();
}

int Database::TransactionDepth() const { return state_->transaction_depth; }

std::int64_t Database::Execute(const std::string& sql, const std::vector<basic::Variant>& values) {
  std::vector<StoredValue> stored;
  stored.reserve(values.size());
  for (const auto& value : values) stored.push_back(StoredOfVariant(value));
  Connection& connection = state_->connection;
  const auto schema_version = [&] {
    Statement version = connection.Prepare("PRAGMA schema_version");
    version.Step();
    return version.ColumnInt(0);
  };
  const std::int64_t before = schema_version();
  const std::int64_t changed = connection.Run(sql, stored);
  if (schema_version() != before) state_->SchemaChanged();
  return changed;
}

std::int64_t Database::UserVersion() {
  Statement version = state_->connection.Prepare("PRAGMA main.user_version");
  version.Step();
  return version.ColumnInt(0);
}

void Database::SetUserVersion(std::int64_t version) {
  state_->connection.Exec("PRAGMA main.user_version = " + std::to_string(version));
}

std::int64_t Database::ExecuteStored(const std::string& sql, const std::vector<StoredValue>& values) {
  return state_->connection.Run(sql, values);
}

// --- Table definitions ---

bool Database::HasTable(std::string_view table) const {
  try {
    state_->Table(table);
    return true;
  } catch (const DbError& error) {
    if (error.code() == error_code::kTableNotFound) return false;
    throw;
  }
}

std::vector<std::string> Database::TableNames() const {
  std::vector<std::string> names;
  Statement list = state_->connection.Prepare(
      "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
      "ORDER BY rowid");
  while (list.Step()) names.push_back(std::get<std::string>(list.Column(0)));
  return names;
}

FieldRows Database::ReadFields(std::string_view table, const std::vector<std::string>& fields) {
  FieldRows rows(fields.size());
  ForEachRow(table, fields, [&rows](FieldRow row) {
    for (const basic::Variant& value : row) rows.Add(value);
  });
  return rows;
}

void Database::ForEachRow(std::string_view table, const std::vector<std::string>& fields,
                          const std::function<void(FieldRow)>& row) {
  ForEachSelected(state_->Table(table)->qualified, {}, table, fields, row);
}

void Database::ForEachRow(std::string_view table, const IndexDef& index, const std::vector<std::string>& fields,
                          const std::function<void(FieldRow)>& row) {
  const IndexedRows rows = RowsOf(table, index);
  ForEachSelected(rows.table + " WHERE " + rows.condition, {}, table, fields, row);
}

void Database::ForEachRowBetween(std::string_view table, std::string_view field, double low, double high,
                                 const std::vector<std::string>& fields, const std::function<void(FieldRow)>& row) {
  const std::shared_ptr<const TableInfo> info = state_->Table(table);
  const std::string column = QuoteIdentifier(info->Require(field).name);
  ForEachSelected(info->qualified + " WHERE " + column + " BETWEEN ? AND ?", {low, high}, table, fields, row);
}

Database::IndexedRows Database::RowsOf(std::string_view table, const IndexDef& index) {
  IndexedRows rows{state_->Table(table)->qualified, "(" + (index.where.empty() ? "1" : index.where) + ")"};
  // Named, because the planner would rather read the table in rowid order
  // than sort the index's few rows into it.
  if (HasIndex(index.name)) rows.table += " INDEXED BY " + QuoteIdentifier(index.name);
  return rows;
}

// `rows_sql`: the table, and the condition its rows meet, as FROM takes them;
// `values` go to the condition's marks.
void Database::ForEachRowFrom(std::string_view table, std::int64_t bookmark, int count,
                              const std::vector<std::string>& fields, const std::function<void(FieldRow)>& row) {
  ForEachSelected(state_->Table(table)->qualified + " WHERE rowid >= ?", {bookmark}, table, fields, row, count);
}

void Database::ForEachSelected(const std::string& rows_sql, const std::vector<StoredValue>& values, std::string_view table,
                               const std::vector<std::string>& fields, const std::function<void(FieldRow)>& row,
                               std::optional<int> limit) {
  if (fields.empty()) return;
  const std::shared_ptr<const TableInfo> info = state_->Table(table);
  std::vector<const FieldInfo*> columns;
  std::string sql = "SELECT ";
  for (const std::string& name : fields) {
    columns.push_back(&info->Require(name));
    sql += (columns.size() > 1 ? ", " : "") + QuoteIdentifier(columns.back()->name);
  }
  sql += " FROM " + rows_sql + " ORDER BY rowid";
  if (limit) sql += " LIMIT " + std::to_string(*limit);
  Statement query = state_->connection.Prepare(sql);
  query.BindAll(values);
  std::vector<basic::Variant> read(columns.size());
  while (query.Step()) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      read[i] = FromStored(*columns[i], query.Column(static_cast<int>(i)));
    }
    row(FieldRow(read));
  }
}

bool Database::AnyRow(std::string_view table, const std::string& condition) {
  Statement query = state_->connection.Prepare("SELECT 1 FROM " + state_->Table(table)->qualified + " WHERE " +
                                               condition + " LIMIT 1");
  return query.Step();
}

std::vector<FieldInfo> Database::Fields(std::string_view table) const { return state_->Table(table)->fields; }

bool Database::HasField(std::string_view table, std::string_view field) const {
  return state_->Table(table)->Find(field).has_value();
}

bool Database::HasIndex(std::string_view index_name) const {
  for (const auto& schema : SchemaNames(state_->connection)) {
    Statement find = state_->connection.Prepare("SELECT 1 FROM " + QuoteIdentifier(schema) +
                                                ".sqlite_schema WHERE type = 'index' AND name = ?1 COLLATE NOCASE");
    find.Bind(1, std::string(index_name));
    if (find.Step()) return true;
  }
  return false;
}

DataStamp Database::Stamp(std::string_view schema) {
  Statement version = state_->connection.Prepare("PRAGMA " + QuoteIdentifier(schema) + ".data_version");
  version.Step();
  const StoredValue value = version.Column(0);
  const std::int64_t* others = std::get_if<std::int64_t>(&value);
  return DataStamp{.connection = state_->identity,
                   .own_changes = state_->ChangeStamp(),
                   .others = others ? *others : -1};
}

std::optional<ContentVersion> Database::Version(std::string_view schema) {
  if (TransactionDepth() > 0 || !state_->connection.InAutocommit()) return std::nullopt;
  // A read of the file first: SQLite learns of other connections' commits
  // only as a read begins.
  {
    Statement others = state_->connection.Prepare("PRAGMA " + QuoteIdentifier(schema) + ".data_version");
    others.Step();
  }
  unsigned int version = 0;
  const std::string name(schema);
  if (sqlite3_file_control(state_->connection.handle(), name.c_str(), SQLITE_FCNTL_DATA_VERSION, &version) !=
      SQLITE_OK) {
    return std::nullopt;
  }
  return ContentVersion{.connection = state_->identity, .version = version};
}

bool Database::DamageSeen() const { return state_->connection.DamageSeen(); }

void Database::BackupInto(std::string_view schema, const std::filesystem::path& target) {
  if (TransactionDepth() > 0) {
    throw DbError(error_code::kInvalidOperation, "a database is not copied inside a transaction");
  }
  BackupSchemaInto(state_->connection.handle(), std::string(schema), target);
  const char* file = sqlite3_db_filename(state_->connection.handle(), std::string(schema).c_str());
  if (file != nullptr && *file != '\0') RenewLogMark(state_->connection, std::string(schema), file);
}

void Database::CopyFileInto(std::string_view schema, const std::filesystem::path& target) {
  if (TransactionDepth() > 0) {
    throw DbError(error_code::kInvalidOperation, "a database is not copied inside a transaction");
  }
  Connection& connection = state_->connection;
  connection.Exec("PRAGMA " + QuoteIdentifier(schema) + ".wal_checkpoint(TRUNCATE)");
  const char* file = sqlite3_db_filename(connection.handle(), std::string(schema).c_str());
  if (file == nullptr || *file == '\0') {
    throw DbError(error_code::kInvalidOperation, "no file to copy under " + std::string(schema));
  }
  connection.Exec("BEGIN IMMEDIATE");
  // The copy gets a mark of its own: put back, its file's log is not its.
  const CopyMark mark = MarkForACopyOf(file);
  const std::error_code error = files::CopyFileDurablyWith(file, target, mark.at, mark.bytes);
  connection.Exec("ROLLBACK");
  if (error) {
    throw DbError(error_code::kDiskError,
                  std::string("copying ") + file + " to " + target.string() + " failed: " + error.message());
  }
}

void Database::RenewLogMarks() {
  if (TransactionDepth() > 0) {
    throw DbError(error_code::kInvalidOperation, "a log mark is not renewed inside a transaction");
  }
  Connection& connection = state_->connection;
  for (const std::string& schema : FileSchemas(connection)) {
    if (state_->run_marked.contains(schema)) continue;  // its run's mark is in it already
    const char* file = sqlite3_db_filename(connection.handle(), schema.c_str());
    if (file != nullptr && *file != '\0') RenewLogMark(connection, schema, file);
  }
}

bool Database::IntegrityOk(std::string_view schema) { return QuickCheck(schema).empty(); }

std::vector<std::string> Database::QuickCheck(std::string_view schema) {
  constexpr int kMostFindings = 10;
  std::vector<std::string> findings;
  try {
    Statement check = state_->connection.Prepare("PRAGMA " + QuoteIdentifier(schema) + ".quick_check(" +
                                                 std::to_string(kMostFindings) + ")");
    while (check.Step()) {
      const StoredValue value = check.Column(0);
      const std::string* text = std::get_if<std::string>(&value);
      if (!text || *text != "ok") findings.push_back(text ? *text : "no answer");
    }
  } catch (const DbError& error) {
    findings.push_back(error.what());
  }
  return findings;
}

void Database::SchemaChanged() { state_->SchemaChanged(); }

// --- Transaction ---

Transaction::Transaction(Database& database, TransactionSpan span, CommitFlush flush, std::string_view file)
    : database_(&database) {
  database_->BeginTrans(span, flush, file);
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    database_->Rollback();
  } catch (const DbError&) {
    // Rolling back during unwinding: SQLite undoes the work when the
    // connection closes, and a second exception here would end the program.
  }
}

void Transaction::Commit() {
  open_ = false;
  database_->CommitTrans();
}

}  // namespace db

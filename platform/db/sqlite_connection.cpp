#include "platform/db/sqlite_connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/db/database_state.h"
#include "platform/db/db_error.h"
#include "platform/db/closed_marks.h"
#include "platform/db/log_marks.h"
#include "platform/db/owner_only_files.h"
#include "platform/db/side_files_in_the_way.h"
#include "platform/files/file_modes.h"
#include "platform/files/own_files.h"

namespace db {
namespace {

// What a failure to open or read the file means to the person at the till,
// who knows it by its own name ("media.mdb"), never by where it lies.
std::string OpenFailureText(const std::filesystem::path& file, int rc, const char* detail) {
  const std::string name = file.filename().string();
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
      return name + " is not a database file; it was left as it is";
    case SQLITE_CORRUPT:
      return name + " is damaged (" + detail + "); it was left as it is";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return name + " is locked by another program";
    case SQLITE_CANTOPEN:
      return name + " cannot be opened (" + detail + ")";
    default:
      return name + ": " + detail;
  }
}

// A file the door would not open beside one of the connection's databases
// (its journal's, log's or shared memory's name), or one the till's user
// may not open, said after a failure to open or write: SQLite's own words
// tell nothing of it.
std::optional<std::string> SideFileNamed(sqlite3* db, const std::filesystem::path& main, int rc) {
  const int primary = rc & 0xff;
  if (primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR) return std::nullopt;
  std::vector<std::filesystem::path> databases = {main};
  for (int i = 0; db != nullptr && sqlite3_db_name(db, i) != nullptr; ++i) {
    const char* file = sqlite3_db_filename(db, sqlite3_db_name(db, i));
    if (file != nullptr && *file != '\0' && std::filesystem::path(file) != main) databases.emplace_back(file);
  }
  for (const std::filesystem::path& database : databases) {
    if (std::optional<std::string> in_the_way = SideFileInTheWay(database)) return in_the_way;
  }
  return std::nullopt;
}

std::string WhatStandsInTheWay(sqlite3* db, const std::filesystem::path& main, int rc) {
  const std::optional<std::string> side = SideFileNamed(db, main, rc);
  return side ? "; " + *side : std::string();
}

// An open that fails on a file beside the database says that file and its
// cause alone: the database itself is sound.
[[noreturn]] void OpenFailed(sqlite3*& db, const std::filesystem::path& file, int rc, std::string detail) {
  const std::optional<std::string> side = SideFileNamed(db, file, rc);
  sqlite3_close(db);
  db = nullptr;
  throw DbError(ErrorCodeOf(rc), side ? *side : OpenFailureText(file, rc, detail.c_str()));
}

}  // namespace

void CheckExistingDatabaseFile(const std::filesystem::path& file) {
  const files::OwnEntry entry = files::OwnEntryAt(file);
  if (entry == files::OwnEntry::kNone) {
    throw DbError(error_code::kFileNotFound, file.string() + " does not exist");
  }
  if (entry != files::OwnEntry::kFile) {
    throw DbError(error_code::kNotADatabase, file.string() + " is not a database file: " + files::NotOwnEntry().message());
  }
  // SQLite takes an empty file for an empty database and would write its
  // tables into it; an empty file here is a copy that went wrong. Asked of
  // the folder: a descriptor of the file closed here would drop the locks
  // this program's connections hold on it.
  const std::optional<struct stat> status = files::FolderOf(file).FileStatus(file.filename().string());
  if (!status || status->st_size == 0) {
    throw DbError(error_code::kNotADatabase, file.string() + " is empty, not a database; it was left as it is");
  }
}

int ErrorCodeOf(int sqlite_rc) {
  // Only a commit made to fail on purpose (Database::FailNextCommit) meets the hook.
  if (sqlite_rc == SQLITE_CONSTRAINT_COMMITHOOK) return error_code::kDiskError;
  if (sqlite_rc == SQLITE_CONSTRAINT_UNIQUE || sqlite_rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
    return error_code::kDuplicateKey;
  }
  switch (sqlite_rc & 0xff) {
    case SQLITE_NOTADB: return error_code::kNotADatabase;
    case SQLITE_CORRUPT: return error_code::kCorrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return error_code::kLocked;
    case SQLITE_CANTOPEN: return error_code::kFileNotFound;
    case SQLITE_IOERR:
    case SQLITE_FULL: return error_code::kDiskError;
    default: return error_code::kGeneral;
  }
}

std::string QuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// --- Statement ---

Statement::Statement(Connection& connection, sqlite3_stmt* stmt, void* entry)
    : connection_(&connection), stmt_(stmt), entry_(entry) {}

Statement::~Statement() { connection_->Release(stmt_, entry_); }

void Statement::Bind(int index, const StoredValue& value) {
  int rc = SQLITE_OK;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    rc = sqlite3_bind_int64(stmt_, index, *whole);
  } else if (const auto* real = std::get_if<double>(&value)) {
    rc = sqlite3_bind_double(stmt_, index, *real);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    rc = sqlite3_bind_text(stmt_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  } else {
    rc = sqlite3_bind_null(stmt_, index);
  }
  if (rc != SQLITE_OK) connection_->Fail(rc, "binding a value");
}

void Statement::BindAll(const std::vector<StoredValue>& values, int first_index) {
  for (std::size_t i = 0; i < values.size(); ++i) Bind(first_index + static_cast<int>(i), values[i]);
}

bool Statement::Step() {
  connection_->RestoreBeforeLoneWrite(stmt_);
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  connection_->Fail(rc, sqlite3_sql(stmt_));
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

StoredValue Statement::Column(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(stmt_, index);
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, index);
    case SQLITE_NULL: return std::monostate{};
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
      const int bytes = sqlite3_column_bytes(stmt_, index);
      return std::string(text ? text : "", static_cast<std::size_t>(bytes));
    }
  }
}

std::int64_t Statement::ColumnInt(int index) const { return sqlite3_column_int64(stmt_, index); }

namespace {

// The file is made empty (an empty file is a database without tables) with
// the mode of the till's own files before SQLite opens it: SQLite would give
// it 0644, and its journals take the mode of their database.
void MakeEmptyFile(const std::filesystem::path& file) {
  std::error_code reason;
  const files::FileDescriptor made = files::OpenOwnFile(file, O_WRONLY | O_CREAT | O_EXCL, &reason);
  if (!made.valid()) {
    throw DbError(reason == std::errc::file_exists ? error_code::kInvalidOperation : error_code::kGeneral,
                  file.string() + " cannot be made: " + reason.message());
  }
}

}  // namespace

// --- Connection ---

Connection::Connection(const std::filesystem::path& file, bool create, int busy_timeout_ms) : path_(file) {
  if (create) {
    if (files::OwnEntryAt(file) != files::OwnEntry::kNone) {
      throw DbError(error_code::kInvalidOperation, file.string() + " already exists; it was left as it is");
    }
    MakeEmptyFile(file);
  } else {
    CheckExistingDatabaseFile(file);
    (void)SetAsideLogsNotOf(file);
    ReopenMarks(file);
  }
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW | (create ? SQLITE_OPEN_CREATE : 0);
  UseOwnerOnlyFiles();
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) OpenFailed(db_, file, rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busy_timeout_ms);
  // Reading the schema reads the file's header: a file that is no database
  // or is damaged there fails here, before anything is written.
  rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) OpenFailed(db_, file, rc, sqlite3_errmsg(db_));
}

Connection::~Connection() {
  for (auto& [sql, entry] : cache_) sqlite3_finalize(entry.stmt);
  sqlite3_close(db_);
}

Statement Connection::Prepare(const std::string& sql) {
  auto found = cache_.find(sql);
  if (found != cache_.end() && !found->second.in_use) {
    found->second.in_use = true;
    return Statement(*this, found->second.stmt, &found->second);
  }
  sqlite3_stmt* stmt = nullptr;
  const bool cache_it = found == cache_.end();
  const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                    cache_it ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    Fail(rc, sql);
  }
  // A statement already lent out (a nested use of the same SQL) gets a
  // private copy that is finalized after use.
  if (!cache_it) return Statement(*this, stmt, nullptr);
  auto& entry = cache_.emplace(sql, CachedStatement{stmt, true}).first->second;
  return Statement(*this, stmt, &entry);
}

// Elements of an unordered_map keep their address, and ClearStatementCache
// keeps the entries that are lent out, so `entry` is still valid here.
void Connection::Release(sqlite3_stmt* stmt, void* entry) {
  if (entry == nullptr) {
    sqlite3_finalize(stmt);
    return;
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  static_cast<CachedStatement*>(entry)->in_use = false;
}

void Connection::BeforeNextLoneWrite(std::function<void()> restore) { before_lone_write_ = std::move(restore); }

void Connection::RestoreBeforeLoneWrite(sqlite3_stmt* stmt) {
  if (!before_lone_write_ || sqlite3_stmt_busy(stmt) || sqlite3_stmt_readonly(stmt) || !sqlite3_get_autocommit(db_)) {
    return;
  }
  const std::function<void()> restore = std::exchange(before_lone_write_, nullptr);
  restore();
}

// Each statement of `sql` looked at, only while something waits.
void Connection::RestoreBeforeLoneWrite(const std::string& sql) {
  const char* rest = sql.c_str();
  while (before_lone_write_ && *rest != '\0') {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, rest, -1, &stmt, &tail) != SQLITE_OK || stmt == nullptr) {
      sqlite3_finalize(stmt);
      // Not told apart: taken as a write.
      if (sqlite3_get_autocommit(db_)) std::exchange(before_lone_write_, nullptr)();
      return;
    }
    RestoreBeforeLoneWrite(stmt);
    sqlite3_finalize(stmt);
    rest = tail;
  }
}

void Connection::Exec(const std::string& sql) {
  RestoreBeforeLoneWrite(sql);
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    sqlite3_free(message);
    Fail(rc, sql);
  }
}

void Connection::ExecKept(const std::string& sql) {
  Statement statement = Prepare(sql);
  while (statement.Step()) {
  }
}

std::int64_t Connection::Run(const std::string& sql, const std::vector<StoredValue>& values) {
  Statement statement = Prepare(sql);
  statement.BindAll(values);
  while (statement.Step()) {
  }
  return sqlite3_changes64(db_);
}

std::int64_t Connection::TotalChanges() const { return sqlite3_total_changes64(db_); }
std::int64_t Connection::LastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }
bool Connection::InAutocommit() const { return sqlite3_get_autocommit(db_) != 0; }

void Connection::ClearStatementCache() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.in_use) {
      ++it;
      continue;
    }
    sqlite3_finalize(it->second.stmt);
    it = cache_.erase(it);
  }
}

void Connection::Fail(int rc, std::string_view doing) const {
  const int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR) damage_seen_ = true;
  const int code = ErrorCodeOf(rc);
  std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (rc == SQLITE_CONSTRAINT_COMMITHOOK) detail = sqlite3_errstr(SQLITE_IOERR);
  detail += WhatStandsInTheWay(db_, path_, rc);
  if (code == error_code::kNotADatabase || code == error_code::kCorrupt || code == error_code::kLocked) {
    throw DbError(code, OpenFailureText(path_, rc, detail.c_str()));
  }
  std::string message = path_.filename().string() + ": ";
  if (code == error_code::kDuplicateKey) message += "duplicate key: ";
  message += detail;
  if (!doing.empty() && code == error_code::kGeneral) message += " (in " + std::string(doing) + ")";
  throw DbError(code, message);
}

}  // namespace db

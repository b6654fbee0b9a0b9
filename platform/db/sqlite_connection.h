// One SQLite connection with a cache of prepared statements. Internal to the
// database layer: Database and Recordset are its users.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Connection;

// A prepared statement borrowed for one use; reset and returned to the cache
// when it goes out of scope.
class Statement {
 public:
  // `entry` is the cache entry lending the statement, or null for a private
  // statement that is finalized after use.
  Statement(Connection& connection, sqlite3_stmt* stmt, void* entry);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  void Bind(int index, const StoredValue& value);  // index from 1
  void BindAll(const std::vector<StoredValue>& values, int first_index = 1);
  bool Step();  // true while a row is ready; throws DbError on failure
  int ColumnCount() const;
  StoredValue Column(int index) const;  // index from 0
  std::int64_t ColumnInt(int index) const;

 private:
  Connection* connection_;
  sqlite3_stmt* stmt_;
  void* entry_;
};

class Connection {
 public:
  // Opens an existing file (create false) or makes a new one (create true,
  // refused when the file exists). Throws DbError naming the file when it is
  // missing, empty, not a database, damaged or locked; the file is never
  // written by a failed open.
  Connection(const std::filesystem::path& file, bool create, int busy_timeout_ms);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  const std::filesystem::path& path() const { return path_; }
  sqlite3* handle() const { return db_; }

  Statement Prepare(const std::string& sql);
  // Runs SQL made only of the layer's own constants (pragmas, definitions).
  void Exec(const std::string& sql);
  // Runs one such statement kept prepared, for those run again and again
  // (BEGIN, COMMIT): parsed once, not at every transaction.
  void ExecKept(const std::string& sql);
  // Runs one statement with bound values; returns the number of rows changed.
  std::int64_t Run(const std::string& sql, const std::vector<StoredValue>& values);
  std::int64_t TotalChanges() const;
  std::int64_t LastInsertRowid() const;
  bool InAutocommit() const;

  // `restore` runs once, before the next statement that writes outside a
  // transaction (a write inside one is ruled by its begin): a setting a
  // transaction left for the next of its kind holds until then. Empty:
  // nothing waits.
  void BeforeNextLoneWrite(std::function<void()> restore);

  // Prepared statements refer to the old table layout after a definition
  // changes; SQLite prepares them again, but the cache is cleared anyway so
  // that no statement outlives the layout it was built for.
  void ClearStatementCache();

  // Throws the DbError for SQLite result `rc`, its message naming the file.
  [[noreturn]] void Fail(int rc, std::string_view doing) const;
  // Whether a statement met a damaged page or a read or write error of the disk.
  bool DamageSeen() const { return damage_seen_; }

 private:
  friend class Statement;
  struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool in_use = false;
  };
  void Release(sqlite3_stmt* stmt, void* entry);
  void RestoreBeforeLoneWrite(sqlite3_stmt* stmt);
  void RestoreBeforeLoneWrite(const std::string& sql);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, CachedStatement> cache_;
  mutable bool damage_seen_ = false;
  std::function<void()> before_lone_write_;
};

// "name" with any double quote doubled: an identifier safe to put in SQL.
std::string QuoteIdentifier(std::string_view name);

// The DbError code and message for an SQLite result code met on `file`.
int ErrorCodeOf(int sqlite_rc);

// Copies the database `schema` ("main" or an attached alias) of `source`
// page by page through SQLite's backup interface into `target` (made, or
// overwritten) and flushes it to disk. Throws DbError.
void BackupSchemaInto(sqlite3* source, const std::string& schema, const std::filesystem::path& target);

}  // namespace db

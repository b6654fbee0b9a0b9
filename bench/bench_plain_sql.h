// The SQL of the benchmarks' plain programs, in bare SQLite calls, each
// statement checked: a statement that fails, or an UPDATE that finds no
// row, fails the plain program's step, and the benchmark with it.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace plain {

// Every statement of `sql` run; false, said on the standard error, when one fails.
inline bool Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  std::fprintf(stderr, "plain program: %s: %s\n", sql.c_str(), sqlite3_errmsg(db));
  return false;
}

// One statement run that must change exactly `rows` rows.
inline bool ExecChanging(sqlite3* db, const std::string& sql, int rows) {
  if (!Exec(db, sql)) return false;
  if (sqlite3_changes(db) == rows) return true;
  std::fprintf(stderr, "plain program: %s: %d rows changed, not %d\n", sql.c_str(), sqlite3_changes(db), rows);
  return false;
}

// A prepared statement stepped once with `value` bound to ?1, then reset; it
// must change one row.
inline bool StepChangingOne(sqlite3* db, sqlite3_stmt* statement, int value) {
  const bool done = sqlite3_bind_int(statement, 1, value) == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE &&
                    sqlite3_changes(db) == 1;
  return sqlite3_reset(statement) == SQLITE_OK && done;
}

// A prepared statement stepped to its end after its values were bound; it
// must change `rows` rows.
inline bool StepToEnd(sqlite3* db, sqlite3_stmt* statement, int rows) {
  const bool done = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == rows;
  return sqlite3_reset(statement) == SQLITE_OK && sqlite3_clear_bindings(statement) == SQLITE_OK && done;
}

}  // namespace plain

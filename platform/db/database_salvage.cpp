#include "platform/db/database_salvage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/db/db_error.h"
#include "platform/db/salvage_schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/files/own_files.h"

namespace db {
namespace {

// Finalized when it goes, however a read ends.
class RawStatement {
 public:
  RawStatement(sqlite3* db, const std::string& sql) { ok_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) == SQLITE_OK; }
  ~RawStatement() { sqlite3_finalize(stmt_); }
  RawStatement(const RawStatement&) = delete;
  RawStatement& operator=(const RawStatement&) = delete;
  bool ok() const { return ok_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text != nullptr ? text : "";
}

// Tables first, then what is built on them, each in the order it was made.
std::vector<SchemaRow> ReadSchema(Connection& source) {
  RawStatement rows(source.handle(),
                    "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
                    "ORDER BY type <> 'table', rowid");
  if (!rows.ok()) source.Fail(sqlite3_errcode(source.handle()), "reading the list of tables");
  std::vector<SchemaRow> schema;
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    schema.push_back({ColumnText(rows.get(), 0), ColumnText(rows.get(), 1), ColumnText(rows.get(), 2),
                      ColumnText(rows.get(), 3)});
  }
  if (rc != SQLITE_DONE) source.Fail(rc, "reading the list of tables");
  return schema;
}

std::optional<std::int64_t> CountRows(Connection& source, const std::string& sql) {
  RawStatement count(source.handle(), sql);
  if (!count.ok() || sqlite3_step(count.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(count.get(), 0);
}

// Counted through the table, or else through any index of all its rows,
// which may lie on undamaged pages.
std::optional<std::int64_t> RowsHeld(Connection& source, const std::string& table) {
  const std::string from = "SELECT count(*) FROM " + QuoteIdentifier(table);
  if (std::optional<std::int64_t> rows = CountRows(source, from)) return rows;
  RawStatement indexes(source.handle(), "SELECT name FROM pragma_index_list(?1) WHERE partial = 0");
  if (!indexes.ok()) return std::nullopt;
  sqlite3_bind_text(indexes.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(indexes.get()) == SQLITE_ROW) {
    const std::string index = ColumnText(indexes.get(), 0);
    // count(rowid), not count(*): only so does the count read the index alone.
    if (std::optional<std::int64_t> rows = CountRows(source, "SELECT count(rowid) FROM " + QuoteIdentifier(table) +
                                                                 " INDEXED BY " + QuoteIdentifier(index))) {
      return rows;
    }
  }
  return std::nullopt;
}

// The names of `table`'s columns in `connection`'s main file that pass
// `kept` (a condition on pragma_table_xinfo's `hidden`: 0 for a stored
// column, 2 and 3 for a generated one).
std::vector<std::string> ColumnNames(Connection& connection, const std::string& table, const std::string& kept) {
  std::vector<std::string> columns;
  RawStatement info(connection.handle(), "SELECT name FROM pragma_table_xinfo(?1) WHERE " + kept);
  if (!info.ok()) return columns;
  sqlite3_bind_text(info.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(info.get()) == SQLITE_ROW) columns.push_back(ColumnText(info.get(), 0));
  return columns;
}

bool Holds(const std::vector<std::string>& columns, const std::string& name) {
  return std::any_of(columns.begin(), columns.end(),
                     [&name](const std::string& column) { return sqlite3_stricmp(column.c_str(), name.c_str()) == 0; });
}

// The columns a row is copied through: those the target's table stores that
// the damaged file's table has too. A column only one of them has (one the
// file works out, one the program's definition adds) is no reason to lose
// the row.
std::vector<std::string> CopiedColumns(Connection& source, Connection& target, const std::string& table) {
  // Generated columns are read like any other, but written into none.
  const std::vector<std::string> readable = ColumnNames(source, table, "hidden IN (0, 2, 3)");
  std::vector<std::string> copied;
  for (const std::string& column : ColumnNames(target, table, "hidden = 0")) {
    if (Holds(readable, column)) copied.push_back(column);
  }
  return copied;
}

// The statement that writes one row read as SelectedColumns selects it
// into the same table of the target, rowid kept.
std::string InsertFor(const std::vector<std::string>& columns, const std::string& table) {
  std::string names = "rowid";
  std::string values = "?1";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    names += ", " + QuoteIdentifier(columns[i]);
    values += ", ?" + std::to_string(i + 2);
  }
  return "INSERT OR IGNORE INTO " + QuoteIdentifier(table) + " (" + names + ") VALUES (" + values + ")";
}

// "rowid, <columns>": what a read of the damaged table selects.
std::string SelectedColumns(const std::vector<std::string>& columns) {
  std::string names = "rowid";
  for (const std::string& column : columns) names += ", " + QuoteIdentifier(column);
  return names;
}

// Copies rows of `read` until it ends or meets damage; returns the rows
// written and leaves the last rowid read in *last_rowid.
std::int64_t CopyRows(sqlite3_stmt* read, RawStatement& insert, Connection& target,
                      std::optional<std::int64_t>* last_rowid) {
  std::int64_t copied = 0;
  while (sqlite3_step(read) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(read); ++i) {
      sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(read, i));
    }
    const int rc = sqlite3_step(insert.get());
    sqlite3_reset(insert.get());
    if (rc != SQLITE_DONE) target.Fail(rc, "writing a recovered row");
    copied += sqlite3_changes(target.handle());
    *last_rowid = sqlite3_column_int64(read, 0);
  }
  return copied;
}

std::int64_t CopyTable(Connection& source, Connection& target, const std::string& table) {
  const std::vector<std::string> columns = CopiedColumns(source, target, table);
  RawStatement insert(target.handle(), InsertFor(columns, table));
  if (!insert.ok()) return 0;
  const std::string select = "SELECT " + SelectedColumns(columns) + " FROM " + QuoteIdentifier(table);
  std::optional<std::int64_t> last_forward;
  RawStatement forward(source.handle(), select + " ORDER BY rowid");
  if (!forward.ok()) return 0;
  std::int64_t copied = CopyRows(forward.get(), insert, target, &last_forward);
  // Past a damaged page, read back from the end to it.
  std::optional<std::int64_t> last_backward;
  RawStatement backward(source.handle(), select + (last_forward ? " WHERE rowid > ?1" : "") + " ORDER BY rowid DESC");
  if (!backward.ok()) return copied;
  if (last_forward) sqlite3_bind_int64(backward.get(), 1, *last_forward);
  copied += CopyRows(backward.get(), insert, target, &last_backward);
  return copied;
}

void RemoveQuietly(const std::filesystem::path& file) {
  (void)files::RemoveOwnFile(file);
}

SalvageReport SalvageInto(Connection& source, const std::filesystem::path& target_file,
                          const std::vector<const TableDef*>& known_tables, int busy_timeout_ms) {
  const std::vector<SchemaRow> schema = ReadSchema(source);
  SalvageReport report;
  {
    Connection target(target_file, true, busy_timeout_ms);
    target.Exec("BEGIN");
    for (const SchemaRow& row : schema) {
      // A known table's indexes were made with it, from its definition.
      if (row.type == "index" && KnownTable(known_tables, row.table) != nullptr) continue;
      if (!MakeSchemaRowAgain(source, target, row, known_tables)) {
        report.not_recovered.push_back(row.type + " " + row.name);
        continue;
      }
      if (row.type != "table") continue;
      SalvagedTable table{row.name, CopyTable(source, target, row.name), RowsHeld(source, row.name)};
      report.tables.push_back(std::move(table));
    }
    RawStatement version(source.handle(), "PRAGMA user_version");
    if (version.ok() && sqlite3_step(version.get()) == SQLITE_ROW) {
      target.Exec("PRAGMA user_version = " + std::to_string(sqlite3_column_int64(version.get(), 0)));
    }
    target.Exec("COMMIT");
  }
  const files::FileDescriptor fd = files::OpenOwnFile(target_file, O_RDONLY);
  const bool flushed = fd.valid() && ::fsync(fd.get()) == 0;
  if (!flushed) throw DbError(error_code::kDiskError, target_file.string() + " could not be written to disk");
  return report;
}

}  // namespace

bool SalvageReport::Complete() const {
  if (!not_recovered.empty()) return false;
  for (const SalvagedTable& table : tables) {
    if (!table.rows_held || *table.rows_held > table.rows_recovered) return false;
  }
  return true;
}

SalvageReport SalvageDatabase(const std::filesystem::path& damaged, const std::filesystem::path& target,
                              const std::vector<const TableDef*>& known_tables, int busy_timeout_ms) {
  Connection source(damaged, false, busy_timeout_ms);
  source.Exec("PRAGMA locking_mode=EXCLUSIVE");
  source.Exec("BEGIN EXCLUSIVE");
  source.Exec("COMMIT");
  try {
    return SalvageInto(source, target, known_tables, busy_timeout_ms);
  } catch (...) {
    RemoveQuietly(target);
    throw;
  }
}

}  // namespace db

#include "platform/db/salvage_schema.h"

#include <sqlite3.h>

#include <cctype>
#include <string_view>

#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/db/jet_type.h"
#include "platform/db/table_sql.h"

namespace db {
namespace {

struct Column {
  std::string name;
  std::string declared;
  bool primary_key = false;
};

std::vector<Column> ColumnsOf(Connection& connection, const std::string& table) {
  std::vector<Column> columns;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(connection.handle(), "SELECT name, type, pk FROM pragma_table_info(?1)", -1, &stmt,
                         nullptr) != SQLITE_OK) {
    // A failed prepare gives no columns, so no further columns are added from that side.
    return columns;
  }
  // SQLITE_TRANSIENT makes SQLite copy the name, so the binding does not depend on `table` living
  // on.
  sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    // A null name or type becomes ""; AddFurtherColumns skips a column with an empty name.
    columns.push_back({name != nullptr ? name : "", declared != nullptr ? declared : "",
                       sqlite3_column_int(stmt, 2) != 0});
  }
  sqlite3_finalize(stmt);
  return columns;
}

bool HasColumn(const std::vector<Column>& columns, const std::string& name) {
  for (const Column& column : columns) {
    if (basic::EqualsIgnoringCase(column.name, name)) return true;
  }
  return false;
}

// Columns the file holds beyond the definition (a field a later version
// added, say) are kept, their type written by the program from the Jet type
// it reads in the file's declared type.
void AddFurtherColumns(Connection& source, Connection& target, const TableDef& def) {
  // This is read after the CREATE TABLE, so `made` holds the definition's columns. A source column
  // with the same name in any letter case is not added a second time.
  const std::vector<Column> made = ColumnsOf(target, def.name);
  for (const Column& column : ColumnsOf(source, def.name)) {
    // Primary-key columns are left to the definition and never added.
    if (column.primary_key || column.name.empty() || HasColumn(made, column.name)) continue;
    int size = 0;
    const JetType type = JetTypeOfDeclared(column.declared, false, &size);
    target.Exec("ALTER TABLE main." + QuoteIdentifier(def.name) + " ADD COLUMN " + QuoteIdentifier(column.name) +
                " " + DeclaredType(type, size));
  }
}

// Any DbError from the create, an added column or an index turns into false.
bool MakeKnownTable(Connection& source, Connection& target, const TableDef& def) {
  try {
    target.Exec(CreateTableSql(def));
    AddFurtherColumns(source, target, def);
    for (const IndexDef& index : def.indexes) {
      target.Exec(CreateIndexSql("main", def.name, index.field, index));
    }
  } catch (const DbError&) {
    return false;
  }
  return true;
}

// What preparing the file's statement may do: make the one table or index
// the row names, in the main file, write that into the schema table, and
// read the table an index is made on.
struct Allowed {
  // action is the one create action allowed, SQLITE_CREATE_TABLE or SQLITE_CREATE_INDEX; row gives
  // the names that create must match.
  int action;
  const SchemaRow* row;
};

bool IsSchemaTable(const char* table) {
  return table != nullptr && (basic::EqualsIgnoringCase(table, "sqlite_master") ||
                              basic::EqualsIgnoringCase(table, "sqlite_schema"));
}

bool Names(const char* given, const std::string& name) {
  return given != nullptr && basic::EqualsIgnoringCase(given, name);
}

// Any action on a database other than main is denied first. The create must name the row's object,
// and for an index also its table (the second argument). Inserts and updates may touch only the
// schema table. Reads may be of the schema table or, for an index, of its own table. A reindex may
// touch only the index itself. Every other action is denied.
int AuthorizeOwnText(void* data, int action, const char* first, const char* second, const char* database,
                     const char*) {
  const Allowed& allowed = *static_cast<const Allowed*>(data);
  const SchemaRow& row = *allowed.row;
  const bool index = allowed.action == SQLITE_CREATE_INDEX;
  if (database == nullptr || !basic::EqualsIgnoringCase(database, "main")) return SQLITE_DENY;
  bool ok = false;
  if (action == allowed.action) {
    ok = Names(first, row.name) && (!index || Names(second, row.table));
  } else if (action == SQLITE_INSERT || action == SQLITE_UPDATE) {
    ok = IsSchemaTable(first);
  } else if (action == SQLITE_READ) {
    ok = IsSchemaTable(first) || (index && Names(first, row.table));
  } else if (action == SQLITE_REINDEX) {
    ok = index && Names(first, row.name);
  }
  return ok ? SQLITE_OK : SQLITE_DENY;
}

// A null tail counts as blank.
bool OnlyBlanks(const char* text) {
  for (; text != nullptr && *text != '\0'; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

// The file's own text, prepared alone under an authorizer that lets it do
// nothing but make its own table or index; any further statement refuses it.
bool MakeFromOwnText(Connection& target, const SchemaRow& row) {
  // For a type that is neither table nor index, `allowed` goes unused: the next line returns
  // false.
  Allowed allowed{row.type == "table" ? SQLITE_CREATE_TABLE : SQLITE_CREATE_INDEX, &row};
  if (row.type != "table" && row.type != "index") return false;
  sqlite3* handle = target.handle();
  sqlite3_set_authorizer(handle, AuthorizeOwnText, &allowed);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  // Any text other than whitespace after the first statement refuses the row, so a second
  // statement is never prepared or run.
  const bool prepared = sqlite3_prepare_v2(handle, row.sql.c_str(), -1, &stmt, &tail) == SQLITE_OK &&
                        stmt != nullptr && OnlyBlanks(tail);
  const bool made = prepared && sqlite3_step(stmt) == SQLITE_DONE;
  // The statement is finalized and the authorizer removed on every path, so later statements on
  // target are not held to this row's rules; finalizing a null statement does nothing.
  sqlite3_finalize(stmt);
  sqlite3_set_authorizer(handle, nullptr, nullptr);
  target.ClearStatementCache();
  return made;
}

}  // namespace

// Linear search; the first definition whose name matches in any letter case wins.
const TableDef* KnownTable(const std::vector<const TableDef*>& known, const std::string& table) {
  for (const TableDef* def : known) {
    if (basic::EqualsIgnoringCase(def->name, table)) return def;
  }
  return nullptr;
}

bool MakeSchemaRowAgain(Connection& source, Connection& target, const SchemaRow& row,
                        const std::vector<const TableDef*>& known) {
  if (row.type == "table") {
    // Only a table row can be matched to a definition. Index rows, and tables the program does not
    // define, are made from the row's own text.
    if (const TableDef* def = KnownTable(known, row.name)) return MakeKnownTable(source, target, *def);
  }
  return MakeFromOwnText(target, row);
}

}  // namespace db

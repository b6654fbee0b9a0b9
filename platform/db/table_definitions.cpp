// Database's table-definition operations: the code form of DAO's TableDefs.
// The SQL is built from the definition's own names, each quoted as an
// identifier; defaults are literals of the field's own type.
#include "platform/db/database.h"
#include "platform/db/database_state.h"
#include "platform/db/db_error.h"
#include "platform/db/table_sql.h"

namespace db {
namespace {

FieldInfo FieldInfoOf(const FieldDef& def) {
  FieldInfo field;
  field.name = def.name;
  field.type = def.type;
  // A Text field without a positive size gets kDefaultTextSize. Other types carry size 0.
  field.size = def.type == JetType::Text ? (def.size > 0 ? def.size : kDefaultTextSize) : 0;
  field.default_value = def.default_value;
  return field;
}

// The statement is done before the caller changes the table: SQLite refuses
// to change a table while a statement reading its schema is still running.
bool IsIndexed(Connection& connection, const TableInfo& table, const std::string& field) {
  // Lists every index of the table in its schema and keeps the rows whose column matches the
  // field, ignoring case.
  Statement indexes = connection.Prepare(
      "SELECT list.name FROM pragma_index_list(?1, ?2) AS list, pragma_index_info(list.name, ?2) AS part "
      "WHERE part.name = ?3 COLLATE NOCASE");
  indexes.Bind(1, table.name);
  indexes.Bind(2, table.schema);
  indexes.Bind(3, field);
  // One row is enough to answer. The Statement is reset when it goes out of scope at return.
  return indexes.Step();
}

}  // namespace

std::string ColumnDefinition(const FieldDef& def) {
  const FieldInfo field = FieldInfoOf(def);
  // This check comes after the default size is applied, so size 0 passes and only an explicit size
  // above kMaxTextSize is refused.
  if (field.size > kMaxTextSize) {
    throw DbError(error_code::kInvalidOperation, "Text field " + def.name + " is larger than 255 characters");
  }
  std::string column = QuoteIdentifier(field.name) + " " + DeclaredType(field.type, field.size);
  // A counter becomes the table's rowid key, and any default it has is ignored.
  if (field.type == JetType::Counter) return column + " PRIMARY KEY AUTOINCREMENT";
  if (!def.default_value.IsNull()) {
    // The default goes through ToStored, so a default that is out of range or too long throws the
    // same DbError as an assignment would, before any SQL runs.
    column += " DEFAULT " + SqlLiteral(ToStored(field, def.default_value));
  }
  return column;
}

std::string CreateTableSql(const TableDef& table) {
  // New tables are always made in the main schema.
  std::string sql = "CREATE TABLE main." + QuoteIdentifier(table.name) + " (";
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += ColumnDefinition(table.fields[i]);
  }
  return sql + ")";
}

std::string CreateIndexSql(std::string_view schema, std::string_view table, std::string_view column,
                           const IndexDef& index) {
  // With IF NOT EXISTS, an index whose name already exists is left as it is, with no error.
  std::string sql = index.unique ? "CREATE UNIQUE INDEX IF NOT EXISTS " : "CREATE INDEX IF NOT EXISTS ";
  sql += QuoteIdentifier(schema) + "." + QuoteIdentifier(index.name) + " ON " + QuoteIdentifier(table) + " (" +
         QuoteIdentifier(column) + (index.ignore_case ? " COLLATE NOCASE" : "") + ")";
  // The filter is appended as SQL text, exactly as given.
  if (!index.where.empty()) sql += " WHERE " + index.where;
  return sql;
}

void Database::CreateTable(const TableDef& table) {
  // Checked first, so an existing name gives kTableExists rather than SQLite's own error.
  if (HasTable(table.name)) {
    throw DbError(error_code::kTableExists, path().filename().string() + ": table " + table.name + " already exists");
  }
  state_->connection.Exec(CreateTableSql(table));
  SchemaChanged();
  // Each index is made after SchemaChanged, through CreateIndex, which looks the table up again by
  // name.
  for (const auto& index : table.indexes) CreateIndex(table.name, index);
}

void Database::AddField(std::string_view table, const FieldDef& field) {
  const auto info = state_->Table(table);
  if (info->Find(field.name)) {
    throw DbError(error_code::kFieldExists, "Table " + info->name + " already has a field " + field.name);
  }
  // SQLite's ADD COLUMN cannot add a PRIMARY KEY column, so a counter exists only from
  // CreateTable.
  if (field.type == JetType::Counter) {
    throw DbError(error_code::kInvalidOperation, "A counter can only be made with its table (" + field.name + ")");
  }
  state_->connection.Exec("ALTER TABLE " + info->qualified + " ADD COLUMN " + ColumnDefinition(field));
  SchemaChanged();
}

void Database::DeleteField(std::string_view table, std::string_view field) {
  const auto info = state_->Table(table);
  const FieldInfo& column = info->Require(field);
  // A counter is the table's primary key, so it is refused as indexed. Both checks run before the
  // DROP.
  if (IsIndexed(state_->connection, *info, column.name) || column.type == JetType::Counter) {
    throw DbError(error_code::kFieldIndexed,
                  "Field " + column.name + " of table " + info->name + " is part of an index and cannot be deleted");
  }
  state_->connection.Exec("ALTER TABLE " + info->qualified + " DROP COLUMN " + QuoteIdentifier(column.name));
  SchemaChanged();
}

void Database::CreateIndex(std::string_view table, const IndexDef& index) {
  const auto info = state_->Table(table);
  const FieldInfo& column = info->Require(index.field);
  // It uses the column's name as the table spells it, not as the caller gave it. No SchemaChanged
  // follows an index.
  state_->connection.Exec(CreateIndexSql(info->schema, info->name, column.name, index));
}

}  // namespace db

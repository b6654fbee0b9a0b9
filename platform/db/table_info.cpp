/*
 * Reads a table's layout from SQLite once and answers field look-ups and cached statement sets
 * from it. LoadTableInfo walks the schemas in SchemaNames order and takes the first one whose
 * sqlite_schema declares the table in any letter case. ReadFields then fills the fields, defaults,
 * quoted names, column list and both name indexes in column order, so each field's ordinal is its
 * index in fields. Find tries the exact name before the lower-cased one, and Require turns a miss
 * into DbError. QueriesReading keeps one RecordsetQueries per wanted-field list in a mutable map.
 */
#include "platform/db/table_info.h"

#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset_queries.h"
#include "platform/db/sql_condition.h"

namespace db {

std::optional<int> TableInfo::Find(std::string_view field_name) const {
  // The exact map is tried first so the usual as-declared spelling needs no lower-casing; a name
  // differing only in case, such as "qty" for a field declared "Qty", falls back to by_lower_name.
  if (const auto exact = by_name.find(field_name); exact != by_name.end()) return exact->second;
  const auto found = by_lower_name.find(basic::LCase(field_name));
  if (found == by_lower_name.end()) return std::nullopt;
  return found->second;
}

const FieldInfo& TableInfo::Require(std::string_view field_name) const {
  const auto index = Find(field_name);
  if (!index) {
    throw DbError(error_code::kItemNotFound,
                  "Table " + name + " has no field " + std::string(field_name));
  }
  // The index is the field's position because ReadFields sets each ordinal to fields.size() just
  // before appending that field.
  return fields[static_cast<std::size_t>(*index)];
}

std::shared_ptr<const RecordsetQueries> TableInfo::QueriesReading(std::span<const std::string> wanted) const {
  std::string key;
  // Each name is followed by a comma, so {"A","B"} gives "A,B,"; order and letter case are part of
  // the key, so the same fields listed differently get separate entries.
  for (const std::string& field : wanted) key += field + ',';
  // operator[] inserts an empty pointer the first time a key is seen, and the block below fills
  // it; if Require throws there, the entry stays empty and the next call builds it again.
  auto& queries = queries_reading[key];
  if (!queries) {
    std::vector<int> read;
    for (const std::string& field : wanted) read.push_back(Require(field).ordinal);
    queries = std::make_shared<const RecordsetQueries>(BuildRecordsetQueries(*this, SqlCondition{}, read));
  }
  return queries;
}

std::vector<std::string> SchemaNames(Connection& connection) {
  std::vector<std::string> names;
  Statement list = connection.Prepare("SELECT name FROM pragma_database_list ORDER BY seq");
  while (list.Step()) {
    auto name = std::get<std::string>(list.Column(0));
    // The temp schema is skipped, so only main and the attached files are searched, in seq order
    // with main first.
    if (name != "temp") names.push_back(std::move(name));
  }
  return names;
}

namespace {

std::optional<std::string> DeclaredTableName(Connection& connection, const std::string& schema,
                                             std::string_view table) {
  // The schema is quoted into the text because it cannot be a bound parameter; the table name is
  // bound and matched COLLATE NOCASE, so the declared spelling is what comes back.
  Statement find = connection.Prepare("SELECT name FROM " + QuoteIdentifier(schema) +
                                      ".sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  find.Bind(1, std::string(table));
  if (!find.Step()) return std::nullopt;
  return std::get<std::string>(find.Column(0));
}

void ReadFields(Connection& connection, TableInfo& info) {
  Statement columns = connection.Prepare(
      "SELECT name, type, pk, dflt_value FROM pragma_table_info(?1, ?2) ORDER BY cid");
  columns.Bind(1, info.name);
  columns.Bind(2, info.schema);
  while (columns.Step()) {
    FieldInfo field;
    field.name = std::get<std::string>(columns.Column(0));
    const StoredValue declared = columns.Column(1);
    const auto* declared_text = std::get_if<std::string>(&declared);
    // A column with no declared type yields a non-text value and is treated as an empty type; pk
    // == 1 marks the first primary-key column, and the size is written into field.size through the
    // pointer.
    field.type = JetTypeOfDeclared(declared_text ? *declared_text : "", columns.ColumnInt(2) == 1, &field.size);
    field.ordinal = static_cast<int>(info.fields.size());
    const StoredValue literal = columns.Column(3);
    const auto* literal_text = std::get_if<std::string>(&literal);
    // dflt_value holds the default as SQL text, so it is parsed as a literal; a column without one
    // gets a NULL StoredValue. The raw value goes into defaults and its conversion to the field's
    // type goes into default_value.
    const StoredValue default_value = literal_text ? ParseSqlLiteral(*literal_text) : StoredValue{};
    field.default_value = FromStored(field, default_value);
    info.by_lower_name.emplace(basic::LCase(field.name), field.ordinal);
    info.by_name.emplace(field.name, field.ordinal);
    info.quoted_names.push_back(QuoteIdentifier(field.name));
    if (!info.column_list.empty()) info.column_list += ", ";
    info.column_list += info.quoted_names.back();
    info.fields.push_back(std::move(field));
    info.defaults.push_back(default_value);
  }
}

}  // namespace

std::shared_ptr<const TableInfo> LoadTableInfo(Connection& connection, std::string_view table) {
  for (const auto& schema : SchemaNames(connection)) {
    auto declared = DeclaredTableName(connection, schema, table);
    if (!declared) continue;
    auto info = std::make_shared<TableInfo>();
    info->schema = schema;
    info->name = std::move(*declared);
    info->qualified = QuoteIdentifier(schema) + "." + QuoteIdentifier(info->name);
    ReadFields(connection, *info);
    // Built only after ReadFields, since BuildRecordsetQueries receives the filled TableInfo.
    info->unfiltered_queries = std::make_shared<const RecordsetQueries>(BuildRecordsetQueries(*info, SqlCondition{}));
    return info;
  }
  // Reached only when no schema declares the table; the message names the database file by its
  // file name alone.
  throw DbError(error_code::kTableNotFound,
                connection.path().filename().string() + ": there is no table " + std::string(table));
}

}  // namespace db

// The layout of one table as the file holds it, read once and shared by the
// record sets opened on it. Internal to the database layer.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/jet_type.h"
#include "platform/db/sqlite_connection.h"
#include "platform/db/stored_value.h"

namespace db {

struct RecordsetQueries;

// Looks a field name up without making a string of it first (a look-up per
// field a record set reads or writes).
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

struct TableInfo {
  std::string schema;        // "main" or the name the file was attached under
  std::string name;          // as declared
  std::string qualified;     // "schema"."name", quoted
  std::vector<FieldInfo> fields;
  std::vector<StoredValue> defaults;  // per field, NULL when none
  std::string column_list;   // every field quoted, in table order
  std::vector<std::string> quoted_names;  // each field quoted, in table order

  // The field of that name in any letter case, as Jet and SQLite find them.
  std::optional<int> Find(std::string_view field_name) const;
  // As Find; throws DbError 3265 naming the field and table when there is none.
  const FieldInfo& Require(std::string_view field_name) const;

  NameIndex by_lower_name;
  // The names as declared: the code mostly names a field so, and finding it
  // then needs no change of case (a look-up per field of every row written).
  NameIndex by_name;
  // The statements of a record set over the whole table.
  std::shared_ptr<const RecordsetQueries> unfiltered_queries;

  // The statements of a record set over the whole table that reads only
  // the `wanted` fields with each row; built once for each list. 3265 for a field the
  // table does not have.
  std::shared_ptr<const RecordsetQueries> QueriesReading(std::span<const std::string> wanted) const;
  mutable std::unordered_map<std::string, std::shared_ptr<const RecordsetQueries>> queries_reading;
};

// Reads the layout of `table` (any letter case), looking in the main file
// first and then in the attached ones; throws DbError 3078 when no file has it.
std::shared_ptr<const TableInfo> LoadTableInfo(Connection& connection, std::string_view table);

// The file (schema) names of the connection: "main", then the attached ones.
std::vector<std::string> SchemaNames(Connection& connection);

}  // namespace db

// The statements that make a table or an index from its definition, each
// name quoted as an identifier and each default a literal of the field's
// own type: SQL built only from the program's own definitions.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/database.h"

namespace db {

// "CREATE TABLE main."name" (...)". Throws DbError for a text field larger
// than Jet allows.
std::string CreateTableSql(const TableDef& table);
// "CREATE [UNIQUE] INDEX IF NOT EXISTS "schema"."index" ON "table" ("column")",
// with "WHERE <where>" for a partial index.
std::string CreateIndexSql(std::string_view schema, std::string_view table, std::string_view column,
                           const IndexDef& index);
// A column definition for a field added to an existing table.
std::string ColumnDefinition(const FieldDef& field);

}  // namespace db

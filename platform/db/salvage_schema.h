// How the tables and indexes of a damaged file are made again in the file
// that takes in what can be read of it. A damaged file is outside input:
// its schema text is never run as it stands. A table the program defines
// is made from the program's own definition (with any further columns the
// file holds); any other table or index only from a text that is one
// CREATE TABLE or CREATE INDEX of that very name, alone, in the main file.
// Triggers and views are not made again: they would run the file's SQL.
#pragma once

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/sqlite_connection.h"

namespace db {

struct SchemaRow {
  std::string type;   // "table", "index", "trigger", "view"
  std::string name;
  std::string table;  // the table an index belongs to
  std::string sql;
};

// The definition of `table` among `known`, matched as Jet matches names
// (any letter case); null when the program does not define it.
const TableDef* KnownTable(const std::vector<const TableDef*>& known, const std::string& table);

// Makes `row` in `target`; false when it cannot be made safely or at all.
// A known table's indexes are made with it, from its definition.
bool MakeSchemaRowAgain(Connection& source, Connection& target, const SchemaRow& row,
                        const std::vector<const TableDef*>& known);

}  // namespace db

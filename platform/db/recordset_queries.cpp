#include "platform/db/recordset_queries.h"

#include "platform/db/sql_condition.h"
#include "platform/db/table_info.h"

namespace db {

// Every position query walks rowids, which SQLite keeps in a b-tree: a move
// is one index step. A move reads the row it lands on in the same
// statement: callers read fields next, and each statement outside a
// transaction costs file locks.
RecordsetQueries BuildRecordsetQueries(const TableInfo& table, const SqlCondition& filter,
                                       const std::vector<int>& read) {
  RecordsetQueries sql;
  std::string columns = table.column_list;
  if (!read.empty()) {
    columns.clear();
    sql.place_in_row.assign(table.fields.size(), -1);
    for (std::size_t place = 0; place < read.size(); ++place) {
      const auto ordinal = static_cast<std::size_t>(read[place]);
      sql.place_in_row[ordinal] = static_cast<int>(place);
      if (!columns.empty()) columns += ", ";
      columns += table.quoted_names[ordinal];
    }
  }
  const std::string& t = table.qualified;
  const std::string where = filter.sql.empty() ? "" : " WHERE " + filter.sql;
  const std::string and_filter = filter.sql.empty() ? "" : " AND (" + filter.sql + ")";
  sql.where = filter.sql;
  sql.values = filter.values;
  const std::string row = "SELECT rowid, " + columns + " FROM " + t;
  sql.select_where = row + " WHERE ";
  sql.first = row + where + " ORDER BY rowid LIMIT 1";
  sql.last = row + where + " ORDER BY rowid DESC LIMIT 1";
  sql.next = row + " WHERE rowid > ?" + and_filter + " ORDER BY rowid LIMIT 1";
  sql.previous = row + " WHERE rowid < ?" + and_filter + " ORDER BY rowid DESC LIMIT 1";
  sql.any = "SELECT 1 FROM " + t + where + " LIMIT 1";
  sql.data_version = "PRAGMA " + QuoteIdentifier(table.schema) + ".data_version";
  sql.count = "SELECT count(*) FROM " + t + where;
  sql.position = "SELECT count(*) FROM " + t + " WHERE rowid < ?" + and_filter;
  sql.nth = "SELECT rowid FROM " + t + where + " ORDER BY rowid LIMIT 1 OFFSET ?";
  sql.row = "SELECT " + columns + " FROM " + t + " WHERE rowid = ?";
  return sql;
}

}  // namespace db

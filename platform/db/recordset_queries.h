// The statements a record set runs, built once for a table and a filter.
// Those of a table without a filter are built with its layout and shared by
// every set opened on it: opening a set then builds no SQL. Internal to the
// database layer.
#pragma once

#include <string>
#include <vector>

#include "platform/db/stored_value.h"

namespace db {

struct SqlCondition;
struct TableInfo;

struct RecordsetQueries {
  std::string first, last, next, previous, any, count, position, row, nth;
  std::string data_version;        // PRAGMA data_version of the table's file
  std::string select_where;        // "SELECT rowid, <every field> FROM <table> WHERE "
  std::string where;               // the filter, "" for none
  std::vector<StoredValue> values; // the filter's values
  // Empty when a move reads every field, in table order. Else the queries
  // read only some fields with a row: the place of each field (by ordinal)
  // in the row they read, -1 for a field read only when asked.
  std::vector<int> place_in_row;
};

// `read` lists the ordinals of the fields a move reads; empty for all.
RecordsetQueries BuildRecordsetQueries(const TableInfo& table, const SqlCondition& filter,
                                       const std::vector<int>& read = {});

}  // namespace db

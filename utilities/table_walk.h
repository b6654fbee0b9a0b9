// Rows the data utilities rewrite by position: the first N rows of a table
// in table order, each saved right after its change.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/db/database.h"

// Hands each of the first `count` rows of `table` (all of them when it holds
// fewer) to `change` with its position, counted from 1, inside an Edit, and
// saves it.
void RewriteFirstRows(db::Database& database, std::string_view table, int count,
                      const std::function<void(db::Recordset& row, int position)>& change);

// A table name quoted for a statement of the program's own ("Group").
std::string QuotedTable(std::string_view table);

// Inside an Edit: the tab is free, its default name on its key again, no
// balance, not open, no bill printed.
void FreeTab(db::Recordset& tab);

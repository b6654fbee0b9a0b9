// Criteria turned into an SQL condition with bound values. Internal.
#pragma once

#include <string>
#include <vector>

#include "platform/db/criterion.h"
#include "platform/db/stored_value.h"
#include "platform/db/table_info.h"

namespace db {

struct SqlCondition {
  std::string sql;                   // "" when there is no condition
  std::vector<StoredValue> values;   // bound to the ?s in order
};

// Throws DbError 3265 for a field the table does not have, and 3219 for a
// pattern on a field that is not text.
SqlCondition BuildCondition(const TableInfo& table, const Criteria& criteria);

// The field compared by `op` (not a pattern) with one bound value that is
// not Null, as a criterion compares it: "<field> = ?", a text in any letter
// case. The value is what ToComparable makes of the criterion's value.
std::string ComparisonWithValue(const FieldInfo& field, CompareOp op);

// `first AND second`, either of which may be empty.
SqlCondition Both(const SqlCondition& first, const SqlCondition& second);

}  // namespace db

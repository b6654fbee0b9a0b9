// A money field of a posting's row: a Null field counts as none.
#pragma once

#include "platform/basic/currency.h"
#include "platform/basic/variant.h"
#include "platform/db/recordset.h"

inline basic::Currency MoneyField(const db::Recordset& row, const char* field) {
  const basic::Variant value = row.Field(field);
  return value.IsNull() ? basic::Currency() : value.ToCurrency();
}

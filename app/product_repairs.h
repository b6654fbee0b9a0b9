// Number fields of the product table that older versions left empty (Null)
// are set to 0, so totals and reports can add to them.
#pragma once

#include "platform/db/database.h"

// Sets to 0 every Null among the repaired number fields of Products (the Z2
// quantities, the preparation sets, reorder levels, third-price sales,
// override totals and subsidy fields); other values and other fields are
// left alone. All in one transaction. Returns how many fields were set.
// Throws db::DbError when the table cannot be written.
long long RepairProductNumberFields(db::Database& veldo);

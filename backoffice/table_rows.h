// Rows the back-office forms take by position (1 = the first in table order).
#pragma once

#include <string_view>

#include "platform/db/recordset.h"

// Moves `rows` onto row `position`; false (nowhere to stand) when the table
// has fewer rows.
bool MoveToRow(db::Recordset& rows, int position);

// A Yes/No field as the forms compare it: granted only when it reads "True".
bool IsYes(const db::Recordset& rows, std::string_view field);

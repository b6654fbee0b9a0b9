// PrepTransferLine: one food-preparation set as the master till passes it to
// the others in PREP.TXT: Prep_No, prep_name and choice1 .. choice20,
// unquoted, separated by commas.
#pragma once

#include <string>

#include "platform/db/recordset.h"

inline constexpr int kPrepChoices = 20;

// The line of the record set's current row, without its line end; texts
// without commas or control characters, Null as nothing.
std::string PrepTransferLine(const db::Recordset& set);

// PluTransferLine: one product as the master till passes it to the others in
// PLU.TXT: a change code (0 add or change, 1 delete) and the product's 64
// stored values in their fixed order, unquoted, separated by commas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/recordset.h"

// The 64 Products fields a line carries, in their order.
const std::vector<std::string_view>& PluTransferFields();

// The line of the record set's current row, without its line end: numbers in
// their shortest decimal form, Yes/No as "True"/"False", Null as nothing,
// text without commas or control characters.
std::string PluTransferLine(int change_code, const db::Recordset& product);

// ClerkTransferLine: one clerk as the master till passes it to the others in
// CLERK.TXT: the 44 values of the clerk row in their fixed order, unquoted,
// separated by commas. The two passwords travel as the hashes the row keeps,
// never in the clear.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/recordset.h"

// The 44 clerk fields a line carries, in their order.
const std::vector<std::string_view>& ClerkTransferFields();

// The line of the record set's current row, without its line end: numbers in
// their shortest decimal form, Yes/No as "True"/"False", Null as nothing,
// text without commas or control characters, password hashes through
// TransferPasswordHash.
std::string ClerkTransferLine(const db::Recordset& clerk);

// A password hash carries commas of its own (its cost parameters): in the
// line each one is a ";", which a hash never holds, so the line keeps its 44
// values. ReadTransferPasswordHash gives the hash back.
std::string TransferPasswordHash(std::string_view hash);
std::string ReadTransferPasswordHash(std::string_view value);

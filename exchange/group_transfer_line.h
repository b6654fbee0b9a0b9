// GroupTransferLine: one main group (GROUP.TXT) or sub group (GROUPB.TXT) as
// the master till passes it to the others: its number, a comma, its name.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/recordset.h"

std::string GroupTransferLine(int number, std::string_view name);
// The line of the record set's current row of Group or Group_B.
std::string GroupTransferLine(const db::Recordset& group);

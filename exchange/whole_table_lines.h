// The lines of the whole-table set, one per row: GroupTransferLine (groupid,
// group_name), PrepTransferLine (Prep_No, prep_name, choice1..choice20) and
// ClerkTransferLine (the 44 values of the clerk row).
//
// The clerk and preparation editors build the same lines when they stage a
// change; once their builders are shared, these call them.
#pragma once

#include <string>

#include "platform/db/recordset.h"

std::string WholeTableGroupLine(const db::Recordset& group);
std::string WholeTablePrepLine(const db::Recordset& set);
std::string WholeTableClerkLine(const db::Recordset& clerk);

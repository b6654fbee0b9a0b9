/*
 * Formats one group as its transfer line of number and name, either from the two values or from a
 * Group or Group_B row.
 */
#include "exchange/group_transfer_line.h"

#include "exchange/transfer_staging.h"

std::string GroupTransferLine(int number, std::string_view name) {
  return TransferLine({std::to_string(number), TransferText(name)});
}

std::string GroupTransferLine(const db::Recordset& group) {
  const basic::Variant name = group.Field("group_name");
  // A null group_name gives an empty name.
  return GroupTransferLine(static_cast<int>(group.Field("groupid").ToLong()), name.IsNull() ? "" : name.ToString());
}

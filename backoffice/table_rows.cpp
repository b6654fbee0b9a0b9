/*
 * Moves to rows by 1-based table order and reads Yes/No fields as text.
 */
#include "backoffice/table_rows.h"

bool MoveToRow(db::Recordset& rows, int position) {
  if (position < 1 || rows.RecordCount() < position) return false;
  // Absolute positions are 0-based.
  rows.SetAbsolutePosition(position - 1);
  return true;
}

bool IsYes(const db::Recordset& rows, std::string_view field) { return rows.Field(field).ToString() == "True"; }

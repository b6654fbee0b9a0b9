/*
 * Reads and updates one row of the logo table, found by its position in table order. RowAt opens
 * the table and moves forward to that row. ReadLogoRow copies the five line fields and the two
 * print flags, and StoreNullLogoLines hands the positioned recordset to StoreNullLogoLinesAsText.
 * A database exception gives nothing or false.
 */
#include "printing/logo_row.h"

#include <stdexcept>

#include "common/logo_lines.h"
#include "common/media_tables.h"

namespace {


// A Null is not false, so a flag only turns off on the exact text "False".
bool IsFalse(const basic::Variant& value) { return !value.IsNull() && value.ToString() == "False"; }

// The recordset standing on row `position`, or nothing.
std::optional<db::Recordset> RowAt(db::Database& media, int position) {
  db::Recordset rows = media.OpenRecordset(kLogoTable);
  // Position 2 moves once, while position 1 or less does not move; a table shorter than `position`
  // ends at Eof.
  for (int n = 1; n < position && !rows.Eof(); ++n) rows.MoveNext();
  if (rows.Eof()) return std::nullopt;
  return rows;
}

}  // namespace

std::optional<LogoRow> ReadLogoRow(db::Database& media, int position) {
  try {
    std::optional<db::Recordset> rows = RowAt(media, position);
    if (!rows) return std::nullopt;
    LogoRow row;
    for (std::size_t n = 0; n < row.lines.size(); ++n) {
      const basic::Variant value = rows->Field(kLogoLines[n]);
      if (!value.IsNull()) row.lines[n] = value.ToString();
    }
    row.print_upper = !IsFalse(rows->Field("print_upper"));
    row.print_lower = !IsFalse(rows->Field("print_lower"));
    return row;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool StoreNullLogoLines(db::Database& media, int position) {
  try {
    std::optional<db::Recordset> rows = RowAt(media, position);
    if (!rows) return false;
    StoreNullLogoLinesAsText(*rows);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

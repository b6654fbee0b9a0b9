/*
 * Looks through the booked_rows records of media.mdb for one whose bytes sit in the sale content
 * exactly where the record says they end; the first match settles it.
 */
#include "common/booked_rows.h"

#include <string>

#include "common/media_tables.h"

bool HoldsBookedRows(db::Database& media, std::string_view sale_content) {
  if (!media.HasTable(kBookedRowsTable)) return false;
  for (const db::FieldRow record : media.ReadFields(kBookedRowsTable, {"end_offset", "row_lines"})) {
    const double end = record[0].ToDouble();
    const std::string rows = record[1].ToString();
    if (rows.empty() || end < static_cast<double>(rows.size()) || end > static_cast<double>(sale_content.size())) {
      continue;
    }
    const auto end_offset = static_cast<std::size_t>(end);
    // For example, end 40 with 12 bytes of rows compares content bytes 28 to 39.
    if (sale_content.substr(end_offset - rows.size(), rows.size()) == rows) return true;
  }
  return false;
}

#include "reports/close_counts.h"

#include "reports/media_totals.h"

std::int64_t CountIn(db::Database& databases, std::string_view table, std::string_view field) {
  if (!databases.HasTable(table)) return 0;
  db::Recordset row = databases.OpenRecordset(table);
  return row.Eof() ? 0 : CountOrZero(row.Field(field));
}

void RecordCount(db::Database& databases, std::string_view table, std::string_view field, std::int64_t count) {
  db::Recordset row = databases.OpenRecordset(table);
  if (row.Eof()) {
    row.AddNew();
  } else {
    row.Edit();
  }
  row.SetField(field, static_cast<std::int32_t>(count));
  row.Update();
}

bool LaterPartLeft(std::int64_t counted, std::int64_t done) { return counted != 0 && counted != done; }

#include "reports/close_counts.h"

#include <cstdio>
#include <random>
#include <string>

#include "reports/media_totals.h"

namespace {

// A mark no other close has: copies of the files that went separate ways
// never share one.
std::string NewMark() {
  std::random_device random;
  const unsigned long long value = (static_cast<unsigned long long>(random()) << 32) ^ random();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", value);
  return text;
}

// A mark as stored: Null (a file from before marks, or before its first
// close) is no mark.
std::string MarkIn(db::Database& databases, std::string_view table, std::string_view field) {
  if (!databases.HasTable(table)) return {};
  db::Recordset row = databases.OpenRecordset(table);
  if (row.Eof()) return {};
  const basic::Variant mark = row.Field(field);
  return mark.IsNull() ? std::string() : mark.ToString();
}

// The table's one row, open for editing; made when missing.
db::Recordset EditOneRow(db::Database& databases, std::string_view table) {
  db::Recordset row = databases.OpenRecordset(table);
  if (row.Eof()) {
    row.AddNew();
  } else {
    row.Edit();
  }
  return row;
}

// The count kept in `field` of the one row of `table` (0 before the first,
// and where the file has no such table yet: the start's upgrade makes it).
std::int64_t CountIn(db::Database& databases, std::string_view table, std::string_view field) {
  if (!databases.HasTable(table)) return 0;
  db::Recordset row = databases.OpenRecordset(table);
  return row.Eof() ? 0 : CountOrZero(row.Field(field));
}

// A version that counted its closes without marking them left the marks
// as they were: the later file one behind with the first file's last mark
// lacks that version's close.
LaterPartFinished LaterPartOf(db::Database& databases, const CloseKind& kind) {
  LaterPartFinished found;
  found.counted = CountIn(databases, kind.counted, kind.count);
  found.done = CountIn(databases, kind.done, kind.count);
  const std::string done_mark = MarkIn(databases, kind.done, kind.mark);
  const std::string last_mark = MarkIn(databases, kind.counted, kind.mark);
  if (found.counted == found.done && last_mark == done_mark) {
    found.found = LaterPart::kDone;
  } else if (found.counted == found.done + 1 &&
             (MarkIn(databases, kind.counted, kind.mark_before) == done_mark || last_mark == done_mark)) {
    found.found = LaterPart::kLeft;
  } else {
    found.found = LaterPart::kFromOtherCopies;
  }
  return found;
}

}  // namespace

void CountClose(db::Database& databases, const CloseKind& kind) {
  const std::int64_t count = CountIn(databases, kind.counted, kind.count) + 1;
  const std::string before = MarkIn(databases, kind.counted, kind.mark);
  db::Recordset row = EditOneRow(databases, kind.counted);
  row.SetField(kind.count, static_cast<std::int32_t>(count));
  row.SetField(kind.mark, NewMark());
  row.SetField(kind.mark_before, before);
  row.Update();
}

void RecordCloseDone(db::Database& databases, const CloseKind& kind) {
  const std::int64_t count = CountIn(databases, kind.counted, kind.count);
  const std::string mark = MarkIn(databases, kind.counted, kind.mark);
  db::Recordset row = EditOneRow(databases, kind.done);
  row.SetField(kind.count, static_cast<std::int32_t>(count));
  row.SetField(kind.mark, mark);
  row.Update();
}

LaterPartFinished FinishLaterPart(db::Database& databases, const CloseKind& kind,
                                  const std::function<void()>& do_part) {
  const LaterPartFinished found = LaterPartOf(databases, kind);
  if (found.found == LaterPart::kLeft) {
    do_part();
  } else if (found.found == LaterPart::kFromOtherCopies) {
    db::Transaction transaction(databases, db::TransactionSpan::kOneFile);
    RecordCloseDone(databases, kind);
    transaction.Commit();
  }
  return found;
}

#include "reports/close_counts.h"

#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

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

// The count kept in `field` of the one row of `table` (0 before the first,
// and where the file has no such table yet: the start's upgrade makes it).
std::int64_t CountIn(db::Database& databases, std::string_view table, std::string_view field) {
  if (!databases.HasTable(table)) return 0;
  db::Recordset row = databases.OpenRecordset(table);
  return row.Eof() ? 0 : CountOrZero(row.Field(field));
}

// What each file holds of one kind of close.
struct CloseRecords {
  std::int64_t counted = 0;
  std::int64_t done = 0;
  std::string last_mark;    // the first file's last close
  std::string mark_before;  // the later file as that close found it
  std::string done_mark;    // the later file's
};

CloseRecords RecordsOf(db::Database& databases, const CloseKind& kind) {
  return {CountIn(databases, kind.counted, kind.count), CountIn(databases, kind.done, kind.count),
          MarkIn(databases, kind.counted, kind.mark), MarkIn(databases, kind.counted, kind.mark_before),
          MarkIn(databases, kind.done, kind.mark)};
}

// An empty mark never matches one: a first close, or a file from before
// the marks, says nothing of which file it was taken with. Only where
// neither file holds any mark do the counts alone decide (a version that
// did not mark its closes cut one short); a first file without marks
// beside a level count has nothing to tell, and nothing to finish.
LaterPart Judge(const CloseRecords& r) {
  const bool same = !r.last_mark.empty() && r.last_mark == r.done_mark;
  if (r.counted == r.done && (same || r.last_mark.empty())) return LaterPart::kDone;
  if (r.counted != r.done + 1) return LaterPart::kFromOtherCopies;
  const bool taken_beside_it = !r.mark_before.empty() && r.mark_before == r.done_mark;
  // A version that counted its closes without marking them left the marks
  // as they were.
  const bool counted_unmarked = same;
  const bool no_marks = r.last_mark.empty() && r.mark_before.empty() && r.done_mark.empty();
  return taken_beside_it || counted_unmarked || no_marks ? LaterPart::kLeft : LaterPart::kFromOtherCopies;
}

LaterPartFinished LaterPartOf(db::Database& databases, const CloseKind& kind) {
  const CloseRecords records = RecordsOf(databases, kind);
  return {Judge(records), records.counted, records.done};
}

// Both files under a new mark of each kind, the later file's count that of
// the first: a mark of no close, so neither claims one it did not do. One
// commit over both files, with `note`: the later file alone under the new
// mark is level already where the first holds none (a file of the version
// before the marks), and the line saying so must not be lost to a kill.
void Level(db::Database& databases, std::initializer_list<const CloseKind*> kinds, const LevelledNote& note,
           const LaterPartFinished& found) {
  db::Transaction transaction(databases, db::TransactionSpan::kAllFiles);
  for (const CloseKind* kind : kinds) {
    const std::int64_t count = CountIn(databases, kind->counted, kind->count);
    const std::string mark = NewMark();
    for (const std::string_view table : {kind->done, kind->counted}) {
      db::Recordset row = EditOneRow(databases, table);
      row.SetField(kind->count, static_cast<std::int32_t>(count));
      row.SetField(kind->mark, mark);
      row.Update();
    }
  }
  if (note) note(databases, found);
  transaction.Commit();
}

}  // namespace

db::Recordset EditOneRow(db::Database& databases, std::string_view table) {
  db::Recordset row = databases.OpenRecordset(table);
  if (row.Eof()) {
    row.AddNew();
  } else {
    row.Edit();
  }
  return row;
}

void PrepareClose(db::Database& databases, const CloseKind& kind) {
  if (!MarkIn(databases, kind.counted, kind.mark).empty() || !MarkIn(databases, kind.done, kind.mark).empty()) return;
  const std::int64_t done = CountIn(databases, kind.done, kind.count);
  db::Transaction transaction(databases, db::TransactionSpan::kOneFile);
  db::Recordset row = EditOneRow(databases, kind.done);
  row.SetField(kind.count, static_cast<std::int32_t>(done));
  row.SetField(kind.mark, NewMark());
  row.Update();
  transaction.Commit();
}

void CountClose(db::Database& databases, const CloseKind& kind) {
  const std::int64_t count = CountIn(databases, kind.counted, kind.count) + 1;
  std::string before = MarkIn(databases, kind.counted, kind.mark);
  if (before.empty()) before = MarkIn(databases, kind.done, kind.mark);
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
                                  const std::function<void()>& do_part, const LevelledNote& note) {
  const LaterPartFinished found = LaterPartOf(databases, kind);
  if (found.found == LaterPart::kLeft) {
    do_part();
  } else if (found.found == LaterPart::kFromOtherCopies) {
    Level(databases, {&kind}, note, found);
  }
  return found;
}

LaterPartFinished FinishLaterPartBeside(db::Database& databases, const CloseKind& kind, const CloseKind& other,
                                        const std::function<void()>& do_part, const LevelledNote& note) {
  LaterPartFinished found = LaterPartOf(databases, kind);
  if (found.found == LaterPart::kDone) return found;
  const LaterPartFinished beside = LaterPartOf(databases, other);
  if (beside.found != LaterPart::kDone &&
      (found.found == LaterPart::kLeft || beside.found == LaterPart::kLeft)) {
    found.found = LaterPart::kOrderUnknown;
    found.other_counted = beside.counted;
    found.other_done = beside.done;
    Level(databases, {&kind, &other}, note, found);
    return found;
  }
  if (found.found == LaterPart::kLeft) {
    do_part();
  } else {
    Level(databases, {&kind}, note, found);
  }
  return found;
}

// The counts that let a close committing once a database file be finished
// at the next start. The close counts itself in the file it commits first,
// under a mark of its own, beside the mark of the close before it; inside
// the later file's commit it records there the count and mark it has done.
// The start does the later part, once, before anything can add to what it
// rolls (the Z report's group roll, the Z PLU report's product roll, the Z2
// PLU report's product clear), only when the later file holds exactly the
// close before the first file's last. Any other difference means the files
// come from different copies (one put back from a daily copy): the start
// rolls and clears nothing then, and brings the files level under a new mark
// they share, which names no close: neither file ever claims a close it did
// not do, so a copy put back later still differs from both.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/db/database.h"

// Where one kind of close keeps its count and marks: `count` and `mark` in
// the one row of `counted` (the first file) and of `done` (the later file);
// `mark_before`, the mark of the close before, in `counted` alone.
struct CloseKind {
  std::string_view counted;
  std::string_view done;
  std::string_view count;
  std::string_view mark;
  std::string_view mark_before;
};

// The one row of a table of counts, open for editing; made when missing.
db::Recordset EditOneRow(db::Database& databases, std::string_view table);

// Before the first file's commit: files that share no mark yet (new ones,
// or from before the marks) are given one in the later file, so that the
// close's mark before names the later file as it stands. Nothing is
// written when they share one. Throws db::DbError (nothing counted then).
void PrepareClose(db::Database& databases, const CloseKind& kind);

// Inside the first file's commit: one more close counted, under a new mark.
void CountClose(db::Database& databases, const CloseKind& kind);

// Inside the later file's commit: the first file's last close recorded as
// done there. The row is made when missing; its other fields are kept.
void RecordCloseDone(db::Database& databases, const CloseKind& kind);

// What the later file holds of the closes the first file counts.
enum class LaterPart {
  kDone,             // every one
  kLeft,             // all but the last: the later part of the last was cut short
  kFromOtherCopies,  // the files come from different copies
  // Two kinds of close whose later parts work on the same figures both
  // differ, one of them by a close left: in which order they were taken is
  // not known, so neither is finished.
  kOrderUnknown,
};

// What the later file holds of the closes, with the two counts found
// (first file, later file); for kOrderUnknown also those of the other kind.
struct LaterPartFinished {
  LaterPart found = LaterPart::kDone;
  std::int64_t counted = 0;
  std::int64_t done = 0;
  std::int64_t other_counted = 0;
  std::int64_t other_done = 0;
};

// Inside the levelling's commit, with what was found: the record of the
// line that says so, which a kill after the commit must not lose.
using LevelledNote = std::function<void(db::Database&, const LaterPartFinished&)>;

// At the start: `do_part` (the later part in the later file's commit, which
// records the close done) when it was left, or the files brought level when
// they come from different copies, in one commit over both. Throws
// db::DbError (nothing levelled then).
LaterPartFinished FinishLaterPart(db::Database& databases, const CloseKind& kind,
                                  const std::function<void()>& do_part, const LevelledNote& note = {});

// The same for a kind whose later part works on figures that the `other`
// kind's works on too: it is done only when the later file holds every
// close of the other kind. When it was left and the other differs, or it
// differs and the other was left, both kinds are brought level and nothing
// is done (kOrderUnknown).
LaterPartFinished FinishLaterPartBeside(db::Database& databases, const CloseKind& kind, const CloseKind& other,
                                        const std::function<void()>& do_part, const LevelledNote& note = {});

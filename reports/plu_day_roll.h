// The close of the products' sales: the Z PLU report's day roll and the Z2
// PLU report's period clear. Each commits once per database file, through
// the file's write-ahead log: first media.mdb's part (the media PLU totals,
// the report's number, what is left to do after it: its file lines, its log
// line; for the roll also its date and how it treats the products), which
// counts the close; then veldo.mdb's (the products), which records the count
// it has done (reports/close_counts.h). A start after a failure between the
// two does veldo.mdb's part exactly once (FinishPluRoll, FinishPluClear),
// before any sale; files from different copies have nothing rolled or
// cleared. A failure before the first commit leaves everything as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/basic/date.h"
#include "platform/db/database.h"
#include "reports/close_counts.h"

// The steps of the two commits, in order, and after them; a test can make
// the work fail after any of them.
enum class PluCloseStep {
  // Inside media.mdb's commit:
  kDayMediaRolled,         // media row 1's PLU totals added into row 2 and cleared
  kPeriodMediaCleared,     // media row 2's PLU totals cleared
  kWorkRecorded,           // the report's number raised, its work after the commit recorded
  kMediaCommitted,         // media.mdb's part has committed, veldo.mdb's not yet written
  // Inside veldo.mdb's commit:
  kDayProductsRolled,      // the day counters into the history and the Z2 accumulators
  kPeriodProductsCleared,  // every product's Z2 accumulators cleared
  // After both commits:
  kCommitted,              // the roll or clear has committed, none of its work done yet
  kWorkDone,               // one piece of its work done (once for each)
};
using PluCloseHook = std::function<void(PluCloseStep)>;
// Inside media.mdb's commit, last: the report's number and the work it leaves.
using PluCloseWork = std::function<void(db::Database&)>;

// What a roll or clear whose media.mdb part committed left: why veldo.mdb's
// part failed after it, when it did (the products are done at the next start).
struct PluClosed {
  std::optional<std::string> products_left;
};

// Whether the products' day was rolled already today, so that this Z PLU
// report adds into the newest day of the history instead of shifting it.
// veldo.mdb, whose history the roll shifts, records the date of its last
// roll inside the roll's commit (a roll whose products are left to the next
// start is completed by it before any report), so a veldo.mdb put back from
// an earlier copy is shifted once more, a media.mdb put back changes
// nothing. A veldo.mdb that has no such record yet is judged by whether
// today's zplu file was written today, and that verdict becomes the record,
// so that a report cut short after writing its file still counts as no roll.
bool DayRolledToday(db::Database& databases, const std::filesystem::path& day_file, basic::Date today);

// The day roll: media row 1's disctot_plu, rounding_plu, disc_vat and
// disc_nvat into row 2 (a total above 999999999 becomes 0) and cleared, and
// today recorded as the day rolled; then every product's day amounts shifted
// into the history (`rolled_today`: added into day 2 instead) and with the
// quantities into the Z2 accumulators (a quantity above 99999999 becomes 0),
// the day counters cleared, and on POS 2 to 9 the stock set to 0. Throws,
// with nothing changed, when media.mdb's part fails.
PluClosed RollPluDay(db::Database& databases, bool rolled_today, int pos_number, basic::Date today,
                     const PluCloseHook& after_step = {}, const PluCloseWork& record_work = {});

// The period clear: media row 2's four PLU totals, then every product's six
// Z2 accumulators set to 0. Throws, with nothing changed, when media.mdb's
// part fails.
PluClosed ClearPluPeriod(db::Database& databases, const PluCloseHook& after_step = {},
                         const PluCloseWork& record_work = {});

// At the start: veldo.mdb's part of a roll or a clear cut short between the
// two commits, in one commit, as the roll or clear would have done it, when
// veldo.mdb lacks exactly media.mdb's last and holds every close of the
// other kind. Nothing when it holds every one; the files only brought level
// when they come from different copies, or when the rolls and the clears
// both differ (which came first is not recorded: a roll finished before a
// clear it followed would be cleared with it). Throw db::DbError.
LaterPartFinished FinishPluRoll(db::Database& databases, const LevelledNote& note = {});
LaterPartFinished FinishPluClear(db::Database& databases, const LevelledNote& note = {});

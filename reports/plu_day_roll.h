// The close of the products' sales: the Z PLU report's day roll and the Z2
// PLU report's period clear. Each is one transaction over both databases,
// which also raises the report's number and records the work left after it
// (its file lines, its log line), so a failure or a crash part way leaves
// all of it done or none of it.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/basic/date.h"
#include "platform/db/database.h"

// The steps inside the two transactions, in order, and after their commit;
// a test can make the work fail after any of them.
enum class PluCloseStep {
  kDayMediaRolled,         // media row 1's PLU totals added into row 2 and cleared
  kDayProductsRolled,      // the day counters into the history and the Z2 accumulators
  kPeriodMediaCleared,     // media row 2's PLU totals cleared
  kPeriodProductsCleared,  // every product's Z2 accumulators cleared
  kWorkRecorded,           // the report's number raised, its work after the commit recorded
  // After the commit:
  kCommitted,              // the roll or clear has committed, none of its work done yet
  kWorkDone,               // one piece of its work done (once for each)
};
using PluCloseHook = std::function<void(PluCloseStep)>;
// Inside the transaction, last: the report's number and the work it leaves.
using PluCloseWork = std::function<void(db::Database&)>;

// Whether the products' day was rolled already today, so that this Z PLU
// report adds into the newest day of the history instead of shifting it.
// The roll records its date in media row 1 with its commit; a data
// directory that has no such record yet is judged by whether today's zplu
// file was written today, and that verdict becomes the record, so that a
// report cut short after writing its file still counts as no roll.
bool DayRolledToday(db::Database& databases, const std::filesystem::path& day_file, basic::Date today);

// The day roll: media row 1's disctot_plu, rounding_plu, disc_vat and
// disc_nvat into row 2 (a total above 999999999 becomes 0) and cleared;
// every product's day amounts shifted into the history (`rolled_today`:
// added into day 2 instead) and with the quantities into the Z2
// accumulators (a quantity above 99999999 becomes 0), the day counters
// cleared, and on POS 2 to 9 the stock set to 0; today recorded as the
// day rolled. Throws, with nothing changed, on failure.
void RollPluDay(db::Database& databases, bool rolled_today, int pos_number, basic::Date today,
                const PluCloseHook& after_step = {}, const PluCloseWork& record_work = {});

// The period clear: media row 2's four PLU totals and every product's six
// Z2 accumulators set to 0. Throws, with nothing changed, on failure.
void ClearPluPeriod(db::Database& databases, const PluCloseHook& after_step = {},
                    const PluCloseWork& record_work = {});

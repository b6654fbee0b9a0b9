// The end of the business day, run by the Z financial report once its body
// is printed: the day's totals roll into the Z2 period and are cleared, the
// receipt numbering restarts when the site asks for it, and the day's
// figures are recorded for the group of tills. The close commits once per
// database file, each through the file's write-ahead log: first media.mdb's
// part (media and clerk totals, receipt number, figures, and what is left to
// do after it: the printout, the report file, the summary, the backup),
// then veldo.mdb's (the group totals). Each file counts the closes it holds,
// so a start after a failure between the two rolls the groups of veldo.mdb
// exactly when veldo.mdb lacks media.mdb's last close (FinishGroupRoll),
// and never twice. A failure before the first commit leaves the whole day
// as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/db/database.h"
#include "reports/close_counts.h"
#include "reports/financial_body.h"

// The day's key figures, as the Z report printed them.
struct DayFigures {
  basic::Currency cash_in_draw;
  basic::Currency card;
  basic::Currency voucher;
  basic::Currency voids;      // positive for voids
  basic::Currency refunds;    // positive for refunds
  basic::Currency paid_outs;
};

DayFigures DayFiguresOf(const FinancialFigures& figures);

// The steps of the close, in order; a test can make the close fail after
// any of them.
enum class DayCloseStep {
  // Inside media.mdb's commit:
  kMediaRolled,      // media row 1 totals added into row 2 and cleared
  kClerksRolled,     // clerk_total and tip into the clerks' Z2 totals
  kReceiptsReset,    // the receipt number back to the start (when asked)
  kFiguresRecorded,  // irc row 1 on POS 1
  kWorkRecorded,     // the Z number raised, the work after the close recorded
  kMediaCommitted,   // media.mdb's part has committed, veldo.mdb's not yet written
  // Inside veldo.mdb's commit:
  kGroupsRolled,     // GroupTotal into Z2GroupTotal, main and sub groups
  // After both commits:
  kCommitted,        // the close has committed, none of its work done yet
  kWorkDone,         // one piece of its work done (once for each)
};

struct DayClose {
  DayFigures figures;
  bool reset_receipts = false;  // RESET_RECEIPT_NO_AFTER_Z is exactly "YES"
  std::function<void(DayCloseStep)> after_step;
  // Inside media.mdb's commit, last: what the close leaves to do after it
  // commits, for the till's POS number.
  std::function<void(db::Database&, int pos_number)> record_work;
};

struct DayRolled {
  int pos_number = 0;  // the till's
  // Why veldo.mdb's part failed after media.mdb's committed: the day is
  // closed, and its group totals are rolled at the next start.
  std::optional<std::string> groups_left;
};

// Rolls the day in its two commits. Throws (with nothing changed) when
// media.mdb's part fails; a failure of veldo.mdb's part after it is
// returned.
DayRolled RollDay(db::Database& databases, const DayClose& close);

// At the start: veldo.mdb's part of a close that was cut short between the
// two commits (veldo.mdb lacks exactly media.mdb's last close), in one
// commit. Does nothing when veldo.mdb holds every close; only brings its
// count level when the files come from different copies. Throws
// db::DbError (nothing changed then).
LaterPartFinished FinishGroupRoll(db::Database& databases, const LevelledNote& note = {});

// The day summary line of a till other than POS 1:
// #yyyy-mm-dd#,<POS>,<cash in drawer>,<card>,<voucher>,<voids>,<refunds>,<paid outs>
std::string ZSummaryLine(basic::Date today, int pos_number, const DayFigures& figures);

// The file the summary line goes to, in the till's form: OUT\zfin<POS>.txt.
std::string ZSummaryFileName(int pos_number);

// The end of the business day, run by the Z financial report once its body
// is printed: the day's totals roll into the Z2 period and are cleared, the
// receipt numbering restarts when the site asks for it, and the day's
// figures are recorded for the group of tills. All of the database work is
// one transaction over both databases, which also records what is left to
// do after it (the printout, the report file, the summary, the backup): a
// failure part way leaves the whole day as it was, never half of it rolled.
#pragma once

#include <functional>
#include <string>

#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/db/database.h"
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

// The steps inside the close's transaction, in order; a test can make the
// close fail after any of them.
enum class DayCloseStep {
  kMediaRolled,      // media row 1 totals added into row 2 and cleared
  kGroupsRolled,     // GroupTotal into Z2GroupTotal, main and sub groups
  kClerksRolled,     // clerk_total and tip into the clerks' Z2 totals
  kReceiptsReset,    // the receipt number back to the start (when asked)
  kFiguresRecorded,  // irc row 1 on POS 1
  kWorkRecorded,     // the Z number raised, the work after the close recorded
  // After the commit:
  kCommitted,        // the close has committed, none of its work done yet
  kWorkDone,         // one piece of its work done (once for each)
};

struct DayClose {
  DayFigures figures;
  bool reset_receipts = false;  // RESET_RECEIPT_NO_AFTER_Z is exactly "YES"
  std::function<void(DayCloseStep)> after_step;
  // Inside the transaction, last: what the close leaves to do after it
  // commits, for the till's POS number.
  std::function<void(db::Database&, int pos_number)> record_work;
};

// Rolls the day in one transaction and commits it; throws (with nothing
// changed) when any step fails. Returns the till's POS number.
int RollDay(db::Database& databases, const DayClose& close);

// The day summary line of a till other than POS 1:
// #yyyy-mm-dd#,<POS>,<cash in drawer>,<card>,<voucher>,<voids>,<refunds>,<paid outs>
std::string ZSummaryLine(basic::Date today, int pos_number, const DayFigures& figures);

// The file the summary line goes to, in the till's form: OUT\zfin<POS>.txt.
std::string ZSummaryFileName(int pos_number);

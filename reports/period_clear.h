// The end of the Z2 period, run by the Z2 financial report once its page is
// made: the period totals of media row 2, of every main and sub group and
// of every clerk go back to zero, in one transaction that also raises the
// report's number and records the work left after it (the printout, the
// log line).
#pragma once

#include <functional>

#include "platform/db/database.h"

// The steps inside the transaction, in order, and after its commit; a test
// can make the clear fail after any of them.
enum class PeriodClearStep {
  kPeriodCleared,  // row 2, the groups and the clerks cleared
  kWorkRecorded,   // the Z2 number raised, the work after the commit recorded
  // After the commit:
  kCommitted,      // the clear has committed, none of its work done yet
  kWorkDone,       // one piece of its work done (once for each)
};

struct PeriodClear {
  std::function<void(PeriodClearStep)> after_step;
  // Inside the transaction, last: the report's number and the work it leaves.
  std::function<void(db::Database&)> record_work;
};

// Row 2's report numbers become 1, its receipt start number 0, its twenty
// totals and clerk_total 0; every Z2GroupTotal, clerk_total_z2 and tip_z2
// 0. Nothing else is written. Throws, with nothing changed, on failure.
void ClearZ2Period(db::Database& databases, const PeriodClear& clear = {});

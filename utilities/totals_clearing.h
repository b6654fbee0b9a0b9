// The clearing of totals and stock ("Initialize System"): the counting
// starts afresh. Receipt copies, parked sales, SALE.NEW, logs, report files,
// transfer folders and the clerks' names, passwords and rights stay.
#pragma once

#include "app/till.h"

struct ClearingChoice {
  bool stock = false;   // "Reset Stock to ZERO": every product's soh 0
  bool totals = false;  // "Clear all TOTALS and TABS"
};

// In one transaction over both databases: the stock, then the totals as
// chosen. The totals are every sales counter and history of the products,
// the group, sub-group and clerk totals and tips, both media rows (report
// numbers 1, receipt number 0, every running total 0) and tabs 1..100 freed.
// The log lines (the stock's first), the emptying of SALE.OLD and of the
// folders TAB and JNL are recorded in the same commit (pending work) and
// done by FinishPendingWork. Throws db::DbError; nothing is changed then.
void ClearSelectedItems(Till& till, ClearingChoice choice);

// What a VOID or REFUND books at its key besides its lines: media row 1
// counts every void and refund line since the last Z report, and their
// amounts; a refund on an open account also comes off `cid`.
#pragma once

#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "sale/sale_so_far.h"

struct TakenBackTotals {
  bool voided = false;  // else a refund
  basic::Currency amount;  // the line's amount, negative
  bool on_account = false;
};

// Inside the caller's transaction. Throws db::DbError, or
// basic::OverflowError when a total is full.
void BookTakenBackTotals(db::Database& media, const TakenBackTotals& totals);

// Inside the caller's transaction: the voids and refunds of `sale` out of
// the totals again (a cancelled sale). Throws as BookTakenBackTotals.
void TakeBackSaleTotals(db::Database& media, const SaleFigures& sale);

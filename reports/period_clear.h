// The end of the Z2 period, run by the Z2 financial report once its body is
// printed: the period totals of media row 2, of every main and sub group
// and of every clerk go back to zero, in one transaction.
#pragma once

#include "platform/db/database.h"

// Row 2's report numbers become 1, its receipt start number 0, its twenty
// totals and clerk_total 0; every Z2GroupTotal, clerk_total_z2 and tip_z2
// 0. Nothing else is written. Throws, with nothing changed, on failure.
void ClearZ2Period(db::Database& databases);

// Where a printed amount starts so that amounts of different lengths end at
// the same right edge of a report column. The offsets are tuned per printer
// layout and are not monotonic everywhere; keep them as they are.
#pragma once

#include "platform/basic/currency.h"
#include "printing/printer_mode.h"

// The offset in twips to add to an amount column's base x, chosen by the
// amount's magnitude band (compared on the exact value, four decimals) and
// the layout. Negative bands are closed towards zero, positive bands open.
int GetAmountOffset(basic::Currency amount, PrinterMode mode);

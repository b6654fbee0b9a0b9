// The reprint of what the journal viewer lists, laid out like a receipt.
#pragma once

#include "platform/basic/currency.h"
#include "printing/printer_mode.h"

// Where an amount of the reprint starts, in twips: a base for amounts of 0
// or more and one for amounts below 0, moved left by the amount's magnitude
// (bands 1, 10, 100 ... 100000) so that the decimals line up. These columns
// are the reprint's own; receipts and reports use others.
int JournalAmountX(basic::Currency amount, PrinterMode mode);

// Where an amount starts on a printed line, in twips, by its size: larger
// amounts start further left so that the decimals line up. The receipt and
// the reprint have tables of their own.
#pragma once

#include "printing/printer_mode.h"

int ReceiptAmountX(double value, PrinterMode mode);
int ReprintAmountX(double value, PrinterMode mode);

// Stands in for the voucher and order tickets until the voucher tender
// brings them: the receipt calls it once for each voucher sold. Delete this
// file when the real PrintBarcodeTicket lands.
#include "app/form1.h"

void Form1::PrintBarcodeTicket(std::int16_t, basic::Currency) {}

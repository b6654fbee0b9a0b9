// The tenders of an open tab, table or room are the account's own
// (TenderTabPayment); every tender key hands over here.
#include "app/form1.h"

void Form1::HandTenderToTab(std::int16_t mode, basic::Currency amount) { TenderTabPayment(mode, amount); }

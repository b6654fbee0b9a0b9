// The tenders of an open tab, table or room are the account's own
// (TenderTabPayment, with the tabs); every tender key hands over here.
// Until the accounts take tenders, a tender on one takes nothing.
#include "app/form1.h"

void Form1::HandTenderToTab(std::int16_t mode, basic::Currency amount) {
  (void)mode;
  (void)amount;
  SelectEntryText();
}

// Opening the account of a picked tab. The tab accounts themselves (the
// account's lines reloaded, its balance brought forward, the tab sale
// opened) come with the tabs, tables and rooms; until then a picked tab
// opens nothing and the entry box keeps the focus.
#include "app/form1.h"

void Form1::OpenTabAccount() { SelectEntryText(); }

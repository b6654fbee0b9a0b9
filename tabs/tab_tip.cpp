// The TIP key on an open account: a tip is taken only once the account's
// bill was printed; it then stays on the account (and locks it for further
// items) until the account is settled.
#include "app/form1.h"
#include "platform/db/db_error.h"
#include "tabs/tab_row.h"

void Form1::TipOnOpenTab() {
  SaleState& s = state();
  std::optional<TabRow> row;
  try {
    row = ReadTabRow(till().media(), s.tab_index + 1);
  } catch (const db::DbError&) {
  }
  if (row && row->bill_prnt) {
    s.tip_active = true;
    TenderTabPayment(5, basic::Currency::FromInt(-2));
    return;
  }
  MsgBox("You must do a TABLE PRINT before entering a TIP amount....");
  info.SetText("");
  info.TrySetFocus();
}

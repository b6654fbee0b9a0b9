// TIP: the amount typed is added to the open sale as a TIP row and a new
// SUBTOTAL, and booked as a tip at once (media row 1 and the clerk's tips,
// out of the clerk's takings); the next tender settles sale and tip
// together. On a tab, table or room it needs the bill printed first and the
// account's own tender takes it.
#include <string>

#include "app/form1.h"
#include "common/amount_limit.h"
#include "common/money_text.h"
#include "platform/basic/format.h"
#include "platform/db/db_error.h"
#include "printing/pole_display.h"
#include "tabs/tab_row.h"
#include "tender/sale_close.h"
#include "tender/typed_amount.h"

namespace {

constexpr std::int16_t kTipTabMode = 5;

}  // namespace

void Form1::tip_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  const std::optional<basic::Currency> typed = TypedTenderAmount(info.Text());
  // A tip of nothing or less is no tip; one beyond the totals is refused.
  if (!typed || *typed <= basic::Currency() || BeyondAmountLimit(*typed)) {
    MsgBox(typed && *typed > basic::Currency() ? "The TIP is too large" : "Please enter TIP value");
    info.SetText("");
    SelectEntryText();
    return;
  }
  if (s.tab_open) {
    if (TipRefusedOnTab()) return;
    s.tip_active = true;
    HandTenderToTab(kTipTabMode, basic::Currency::FromInt(-2));
    return;
  }
  if (s.pay_out_mode || !s.sale_active) {
    SelectEntryText();
    return;
  }
  s.amount_tendered = true;
  const basic::Currency tip_amount = *typed;
  const basic::Currency subtotal = s.balance_due + tip_amount;
  SaleClosing rows;
  ++s.grid_row;
  AddClosingRow(rows, "TIP", MoneyText(tip_amount), 0);
  if (s.pole_display_open) {
    std::string text = "TIP";
    (void)ShowOnPoleDisplay(MSComm1, text, MoneyText(tip_amount));
  }
  ++s.grid_row;
  AddClosingRow(rows, "SUBTOTAL", MoneyText(subtotal), 0);
  rows.bookings.media = {{"tip", tip_amount}};
  rows.bookings.clerk_number = s.clerk_number;
  rows.bookings.clerk_takings = -tip_amount;
  rows.bookings.clerk_tips = tip_amount;
  if (!BookOpenSaleRows(rows)) return;
  info.SetText("");
  Command21.SetCaption(MoneyText(subtotal));
  Command22.SetCaption("SUBTOTAL");
  if (s.pole_display_open) {
    std::string text = Command22.Caption();
    (void)ShowOnPoleDisplay(MSComm1, text, Command21.Caption());
  }
  SelectEntryText();
  s.balance_due = subtotal;
  ++s.grid_row;
}

// A tip on an account waits for its bill: the account's Tabs row (by its
// place in the table) must have the bill printed.
bool Form1::TipRefusedOnTab() {
  bool bill_printed = false;
  try {
    const std::optional<TabRow> row = ReadTabRow(till().media(), state().tab_index + 1);
    bill_printed = row && row->bill_prnt;
  } catch (const db::DbError&) {
    bill_printed = false;  // no such row: no bill printed for it
  }
  if (bill_printed) return false;
  MsgBox("You must do a TABLE PRINT before entering a TIP amount....");
  info.SetText("");
  SelectEntryText();
  return true;
}

// SETTINGS and REPORTS: the back-office menus open over the sale screen,
// never while a sale or a tab sale is open.
#include "app/form1.h"
#include "app/till_activity_log.h"
#include "menus/settings_menu.h"
#include "reports/report_menu.h"

// True (with its message) when a sale or a tab sale is open; the open sale
// is named first, also when it is a tab's.
bool Form1::RefuseBackOfficeDuringSale() {
  const SaleState& s = state();
  if (s.sale_active) {
    MsgBox("Finalise sale first....");
    return true;
  }
  if (s.tab_open) {
    MsgBox("Press SAVE TAB first....");
    return true;
  }
  return false;
}

void Form1::Command13_Click() {
  Timer1.SetEnabled(false);
  // A refused press leaves the EAT IN / TAKE AWAY choice as it was, so the
  // open sale's kitchen tickets keep their banner.
  if (RefuseBackOfficeDuringSale()) return;
  // The choice is pending while the back office is open; the menu's EXIT
  // hands it back to be asked.
  if (state().eat_in_state != 0) state().eat_in_state = 3;
  if (const auto refusal = AppendActivityLogOrWhyNot(till(), "PRESSED SETTINGS OPTION  ")) MsgBox(*refusal);
  ShowSettingsMenu(App(), till());
}

void Form1::Command7_Click() {
  Timer1.SetEnabled(false);
  if (RefuseBackOfficeDuringSale()) return;
  ShowReportMenu(App(), till());
}

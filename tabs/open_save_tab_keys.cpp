// OPEN TAB and SAVE TAB: tab mode of the sale screen. OPEN TAB turns the
// product keys into account keys; SAVE TAB books the open account's sale
// onto it and gives the product keys back.
#include "app/form1.h"
#include "app/till_activity_log.h"
#include "tabs/tab_kind.h"

namespace {

constexpr int kDescriptionCol = 1;
constexpr std::string_view kBalanceBroughtForward = "Balance B/F...";

}  // namespace

void Form1::WireTabKeys() {
  Command14.Click = [this] { Command14_Click(); };
  Command27.Click = [this] { Command27_Click(); };
  Command11.Click = [this] { Command11_Click(); };
}

TabKind Form1::AccountKind() const { return TabKindOfTag(Command14.Tag()); }

void Form1::Command14_Click() {
  SaleState& s = state();
  Frame3.SetVisible(false);
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  Timer1.SetEnabled(false);
  info.SetText("");
  info.TrySetFocus();
  if (!s.clerk_logged_on) {
    RefuseForWantOfClerk("CLERK LOGON REQUIRED");
    if (!s.sale_active) Timer1.SetEnabled(true);
    return;
  }
  if (s.sale_active) {
    MsgBox("Finalise sale first with SAVE TAB....or....CASH");
    return;
  }
  Command8.SetEnabled(false);
  Command19.SetEnabled(false);
  (void)AppendActivityLog(till(), "OPEN TAB BUTTON PRESSED  ");
  s.tab_open = true;
  s.key_page = 10;
  Command15.SetEnabled(true);
  Command16.SetEnabled(true);
  for (forms::CommandButton* key : {&Command33, &Command34, &Command5}) key->SetEnabled(false);
  for (int k = 0; k <= 19; ++k) Command32[k].SetVisible(false);
  for (int k = 40; k <= 49; ++k) Command1[k].SetVisible(true);
  LoadTabKeys(0);
}

void Form1::Command27_Click() {
  SaleState& s = state();
  if (s.tip_active) {
    MsgBox("TIP VALUE has been entered....Table must be cashed off to continue");
    return;
  }
  for (forms::CommandButton* key : {&Command15, &Command16, &Command33, &Command34, &Command5, &Command8, &Command19}) {
    key->SetEnabled(true);
  }
  for (int k = 0; k <= 19; ++k) Command32[k].SetVisible(true);
  for (int k = 40; k <= 49; ++k) Command1[k].SetVisible(false);
  if (!s.tab_open) {
    Timer1.SetEnabled(false);
    const std::string kind = TabKindWord(AccountKind());
    MsgBox("SAVE " + kind + " can only be used in a " + kind + " sale");
    SelectEntryText();
    if (!s.sale_active) Timer1.SetEnabled(true);
    return;
  }
  Frame1.SetVisible(false);
  (void)AppendActivityLog(till(), "CLOSE TAB BUTTON PRESSED  ");
  grid.SetCol(kDescriptionCol);
  // A reopened account with nothing to show and nothing rung up holds only
  // its opening and balance rows: it is closed as it was opened.
  std::int16_t mode = 2;
  if (s.grid_row <= 3 && grid.TextMatrix(grid.Row(), kDescriptionCol) == kBalanceBroughtForward) mode = 0;
  FinishTabSale(mode);
  s.group_list_mode = false;
  s.key_page = 0;
  Timer1.SetEnabled(true);
  if (s.eat_in_state != 0) Frame3.SetVisible(true);
  LoadSaleKeys();
}

// Opening the account of a picked account key: an open account is reopened
// with its saved lines and its balance brought forward; a free table or
// room starts at once; a free tab first asks for the customer's name.
#include <filesystem>

#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/format.h"
#include "platform/db/db_error.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "tabs/tab_kind.h"
#include "tabs/tab_row.h"

namespace {

constexpr int kDescriptionCol = 1;
constexpr int kPriceCol = 3;
constexpr std::size_t kBalanceBlanks = 37;

}  // namespace

void Form1::OpenTabAccount() {
  SaleState& s = state();
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  if (Frame3.Visible()) {
    Frame3.SetVisible(false);
    s.eat_in_state = 1;
  }
  SelectEntryText();
  std::optional<TabRow> row;
  try {
    row = ReadTabRow(till().media(), s.tab_index + 1);
  } catch (const db::DbError& error) {
    MsgBox(std::string("The tab could not be opened: ") + error.what());
    return;
  }
  if (!row) {
    MsgBox("This tab is not in the tab table");
    return;
  }
  if (row->active) return ReopenTabAccount(*row);
  if (AccountKind() == TabKind::kTab) return AskForTabName();
  StartTableOrRoom();
}

void Form1::ReopenTabAccount(const TabRow& row) {
  SaleState& s = state();
  const int account = s.tab_index + 1;
  s.key_page = 0;
  Command8.SetEnabled(true);
  Command19.SetEnabled(true);
  const std::string opening = TabOpeningLine(AccountKind(), account, row.cust_name);
  if (!KeepOnlyTheRowsVisit(opening, row.cust_name)) return AbandonAccountVisit();
  if (!WriteAccountRow(opening, "", -1)) return AbandonAccountVisit();
  LoadTabFileIntoGrid(static_cast<std::int16_t>(account));
  ++s.grid_row;
  s.balance_due = row.tab_total;
  s.tab_balance_bf = s.balance_due;
  if (!WriteAccountRow("Balance B/F...", basic::Format(row.tab_total, "###.00"), 0)) return AbandonAccountVisit();
  ++s.grid_row;
  info.SetText("Balance B/F...." + std::string(kBalanceBlanks, ' ') + basic::Format(s.balance_due, "###.00"));
  SelectEntryText();
  CheckHappyHour();
  s.sale_active = true;
  s.tab_keys_shown = false;
  ShowSaleKeysForAccount(s.group_search_only);
}

// A free tab waits for its name on the on-screen keyboard; its ENTER opens
// the account (tabs/tab_naming.cpp).
void Form1::AskForTabName() {
  Text1.SetText("");
  ShowOnScreenKeyboard("Enter Customers Name...");
  Command15.SetEnabled(false);
  Command16.SetEnabled(false);
}

void Form1::StartTableOrRoom() {
  SaleState& s = state();
  const int account = s.tab_index + 1;
  const std::string name = TabKindWord(AccountKind()) + " " + std::to_string(account);
  s.tab_keys_shown = false;
  s.key_page = 0;
  ShowSaleKeysForAccount(false);
  Command8.SetEnabled(true);
  Command19.SetEnabled(true);
  // The opening line before the row, as a tab's (tabs/tab_naming.cpp).
  if (!WriteAccountRow(TabOpeningLine(AccountKind(), account, name), "", -1) || !MarkTabInUse(name)) {
    return AbandonAccountVisit();
  }
  s.sale_active = true;
  ++s.grid_row;
}

// The product keys again in place of the account keys: the group keys, or
// the group-list keys where the shop uses only those.
void Form1::ShowSaleKeysForAccount(bool group_list_keys) {
  for (int k = 0; k <= 19; ++k) Command32[k].SetVisible(!group_list_keys);
  for (int k = 40; k <= 49; ++k) Command1[k].SetVisible(false);
  LoadSaleKeys();
  for (forms::CommandButton* key : {&Command15, &Command16, &Command33, &Command34, &Command5}) key->SetEnabled(true);
}

// Row `grid_row` of the sale: an opening line (flag -1) or a total line
// (flag 0), on the grid and in SALE.NEW. False, with the clerk told, when
// the line could not be saved.
bool Form1::WriteAccountRow(const std::string& description, const std::string& price, std::int16_t info_flag) {
  const SaleState& s = state();
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  grid.SetTextMatrix(s.grid_row, 0, "");
  grid.SetTextMatrix(s.grid_row, kDescriptionCol, description);
  grid.SetTextMatrix(s.grid_row, kPriceCol, price);
  if (AppendGridRowToSale(info_flag)) return true;
  MsgBox("The line \"" + description + "\" could not be saved");
  return false;
}

// A close, or a start rebuilding the sale, reads the account's visit from
// SALE.NEW: without its opening lines there the balance brought forward
// would be taken as 0, or the visit as a walk-in sale. So the visit does
// not go on: what it wrote goes, and the sale screen is as before it with
// no account chosen. An account is marked in use only once its opening line
// is written, so none is left to free.
void Form1::AbandonAccountVisit() {
  // A sale the start kept unread refused the visit's lines: the file is
  // that sale's, kept for the next start, not the visit's.
  if (!sale_kept_unread_) {
    std::error_code error = files::RemoveOwnFile(SaleNewPath(till().data));
    // Nothing there is nothing to remove; anything else is named.
    if (error == std::errc::no_such_file_or_directory) error.clear();
    if (const auto cause = files::WhatStandsInTheWay("SALE.NEW", SaleNewPath(till().data), error)) {
      MsgBox("The sale file SALE.NEW could not be removed (" + *cause + ")");
    }
  }
  ResetSaleGrid();
  EndTabSale();
  LoadSaleKeys();
  Timer1.SetEnabled(true);
}

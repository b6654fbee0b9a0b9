// The name of a new tab account, typed on the on-screen keyboard after a tab
// key picked a free tab (`tab_index`): the tab's key, its Tabs row and the
// opening line of its sale.
#include "app/form1.h"
#include "app/sale_recovery.h"
#include "app/till_activity_log.h"
#include "common/quoted_field.h"
#include "platform/basic/utf8.h"
#include "platform/db/db_error.h"
#include "tabs/tab_files.h"
#include "tabs/tab_kind.h"
#include "tabs/tab_row.h"

namespace {

constexpr std::size_t kNameChars = 10;

}  // namespace

void Form1::NameTabFromKeyboard() {
  SaleState& s = state();
  // Only while the tab keys are up is a tab being opened; otherwise (a text
  // line given up by a reset) there is no chosen row to write.
  if (s.key_page != 10 && s.key_page != 11) {
    Text1.SetText("");
    return CloseOnScreenKeyboard();
  }
  // The name as the opening line keeps it, so the row shows what the sale
  // file holds.
  const std::string name = basic::LeftChars(TypedLineText(Text1.Text()), kNameChars);
  if (name.empty()) return AbandonTabNaming();
  s.tab_keys_shown = false;
  ShowSaleKeysAfterTabNaming();
  // The opening line before the row: a start that finds the line finishes
  // the opening from it, so a kill between leaves no account in use
  // without its visit.
  const bool opened = WriteTabOpeningLine(name);
  Text1.SetText("");
  CloseOnScreenKeyboard();
  if (!opened || !MarkTabInUse(name)) return AbandonAccountVisit();
  s.sale_active = true;
  ++s.grid_row;
}

// An empty name: the tab keys stay up and the next key picks a tab again.
void Form1::AbandonTabNaming() {
  state().tab_keys_shown = true;
  Text1.SetText("");
  Command15.SetEnabled(true);
  Command16.SetEnabled(true);
  CloseOnScreenKeyboard();
}

// The Tabs row carries the name and is in use. False (with a message,
// nothing changed) when the row cannot be written. The product keys show
// by now: the account's key reads the name, red, from the row the next
// time the account keys show.
bool Form1::MarkTabInUse(const std::string& name) {
  const SaleState& s = state();
  try {
    db::Recordset tabs = till().media().OpenRecordset("Tabs");
    if (!FindTabRow(tabs, s.tab_index + 1)) {
      MsgBox("This tab is not in the tab table");
      return false;
    }
    // The database decides the account is free: it starts with no lines.
    if (tabs.Field("active").ToString() != "True" && !SetAsideFilesOfFreeAccount()) return false;
    MarkAccountInUse(tabs, name);
  } catch (const db::DbError& error) {
    MsgBox(std::string("The tab could not be opened: ") + error.what());
    return false;
  }
  return true;
}

void Form1::ShowSaleKeysAfterTabNaming() {
  SaleState& s = state();
  for (int k = 0; k <= 19; ++k) Command32[k].SetVisible(true);
  for (int k = 40; k <= 49; ++k) Command1[k].SetVisible(false);
  s.key_page = 0;
  LoadSaleKeys();
  for (forms::CommandButton* key : {&Command15, &Command16, &Command33, &Command34, &Command5, &Command8, &Command19}) {
    key->SetEnabled(true);
  }
}

// "TABLE 3 OPENED...", "ROOM 3 OPENED..." or "TAB 3 OPENED...(NAME)".
bool Form1::WriteTabOpeningLine(const std::string& name) {
  return WriteAccountRow(TabOpeningLine(AccountKind(), state().tab_index + 1, name), "", -1);
}

// Files a visit left beside the free account being opened go aside, each
// logged; while one cannot, the account is not opened.
bool Form1::SetAsideFilesOfFreeAccount() {
  const int account = state().tab_index + 1;
  const FreeAccountFiles files =
      ::SetAsideFilesOfFreeAccount(till().data, account, SetAsideStamp(till().clock.Now()));
  for (const auto& [from, to] : files.set_aside) {
    (void)AppendActivityLog(till(), from.filename().string() + " OF FREE ACCOUNT " + std::to_string(account) +
                                        " SET ASIDE AS " + to.filename().string() + "  ");
  }
  if (!files.problem) return true;
  (void)AppendActivityLog(till(), "FREE ACCOUNT " + std::to_string(account) + " NOT OPENED: " + *files.problem + "  ");
  MsgBox("The account's old file could not be set aside (" + *files.problem + ")....the account stays free");
  return false;
}

// The account's file as its row knows it: another customer's visit goes
// aside, and the row's own, set aside earlier, comes back; the log and a box
// say which. While a file cannot be moved, the account is not reopened.
bool Form1::KeepOnlyTheRowsVisit(const std::string& opening_line, const std::string& customer) {
  const int account = state().tab_index + 1;
  const std::string number = std::to_string(account);
  const OpenAccountFiles files = ::KeepOnlyTheRowsVisit(till().data, account, opening_line, SetAsideStamp(till().clock.Now()));
  std::string told;
  const std::string other = AccountNameOfOpeningLine(files.other_opening);
  for (const auto& [from, to] : files.set_aside.set_aside) {
    (void)AppendActivityLog(till(), from.filename().string() + " OF ACCOUNT " + number + " NAMES " + other + ", NOT " +
                                        customer + ": SET ASIDE AS " + to.filename().string() + "  ");
    if (from.extension() == ".NEW") {
      told += from.filename().string() + " held " + other + "'s visit, not " + customer + "'s: it was set aside as " +
              to.filename().string() + ".\n";
    }
  }
  if (files.brought_back) {
    const auto& [from, to] = *files.brought_back;
    (void)AppendActivityLog(till(), from.filename().string() + " OF ACCOUNT " + number + " NAMES " + customer +
                                        ": BROUGHT BACK AS " + to.filename().string() + "  ");
    told += customer + "'s own lines were brought back from " + from.filename().string() + ".\n";
  }
  const std::optional<std::string>& problem = files.set_aside.problem ? files.set_aside.problem : files.problem;
  if (problem) {
    (void)AppendActivityLog(till(), "ACCOUNT " + number + " NOT OPENED: " + *problem + "  ");
    MsgBox(told + "The account's file could not be put right (" + *problem + ")....the account is not opened");
    return false;
  }
  if (told.empty()) return true;
  told.pop_back();
  MsgBox(TabKindWord(AccountKind()) + " " + number + ": " + told);
  return true;
}

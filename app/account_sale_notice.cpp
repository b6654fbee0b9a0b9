/*
 * Keeps SALE.TELL, a list of set-aside sale file names, and turns it into message boxes.
 * RecordAccountSaleNotice rewrites the list with the new name last. AccountSaleNotices reads each
 * listed file back and makes a notice only for an open account sale with rung lines.
 * TellAccountSalesSetAside shows those notices and then removes the list.
 */
#include "app/account_sale_notice.h"

#include <set>

#include "app/sale_recovery.h"
#include "platform/basic/trim.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "sale/sale_so_far.h"
#include "tabs/tab_kind.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBroughtForward = "Balance B/F...";

// Only a name the start sets a sale file aside under, in the data directory.
bool IsSetAsideSaleName(const std::string& name) {
  // "SALE.NEW." is 9 characters, so a name needs a suffix after it; with no slash or backslash the
  // name cannot reach outside the data directory.
  return name.starts_with("SALE.NEW.") && name.find_first_of("/\\") == std::string::npos && name.size() > 9;
}

std::vector<std::string> RecordedNames(Till& till) {
  const fs::path record = AccountSaleNoticePath(till.data);
  // A path that files::IsOwnFile does not accept, or a file that cannot be read, yields no names.
  if (!files::IsOwnFile(record)) return {};
  const std::optional<std::string> text = files::ReadAll(record);
  return text ? files::SplitLines(*text) : std::vector<std::string>{};
}

// "TAB 1 (BOB)" of "TAB 1 OPENED...(BOB)", "TABLE 3" of "TABLE 3 OPENED...".
std::string AccountOfSale(std::string_view opening_line) {
  const std::string account(opening_line.substr(0, opening_line.find(" OPENED...")));
  const std::string name = AccountNameOfOpeningLine(opening_line);
  // "TAB 1 OPENED...(BOB)" gives account "TAB 1" and name "BOB", so "TAB 1 (BOB)". Without "
  // OPENED...", find returns npos and the whole line is taken.
  return name.empty() || name == account ? account : account + " (" + name + ")";
}

}  // namespace

fs::path AccountSaleNoticePath(const files::DataDirectory& data) { return data.root() / "SALE.TELL"; }

bool RecordAccountSaleNotice(Till& till, const fs::path& kept_as) {
  std::string text;
  for (const std::string& name : RecordedNames(till)) {
    // Recording the same name twice leaves one line, and the newest name always goes last.
    if (name != kept_as.filename().string()) text += name + "\r\n";
  }
  text += kept_as.filename().string() + "\r\n";
  const fs::path record = AccountSaleNoticePath(till.data);
  const files::OwnEntry entry = files::OwnEntryAt(record);
  // The list is written only when nothing or a plain file stands at its path; anything else
  // returns false.
  return (entry == files::OwnEntry::kNone || entry == files::OwnEntry::kFile) &&
         files::WriteFileAtomically(record, text);
}

std::vector<std::string> AccountSaleNotices(Till& till) {
  std::vector<std::string> notices;
  std::set<std::string> told;
  for (const std::string& name : RecordedNames(till)) {
    // A name the record holds twice (joined from copies) is one sale.
    if (!IsSetAsideSaleName(name) || !told.insert(name).second) continue;
    // A name whose file never came (a kill before the move) tells nothing.
    const fs::path kept_as = till.data.root() / name;
    const InterruptedSale sale = ReadInterruptedSale(kept_as);
    // Counter sales, and files that are not open sales, get no notice.
    if (sale.kind != SaleFileKind::kOpenSale || !IsAccountSale(sale.records)) continue;
    // An account opened with nothing rung lost nothing.
    if (UnsavedLines(sale.records).empty()) continue;
    notices.push_back(AccountSaleNoticeText(sale.records, kept_as));
  }
  return notices;
}

void ForgetAccountSaleNotices(Till& till) {
  const fs::path record = AccountSaleNoticePath(till.data);
  if (files::IsOwnFile(record)) (void)files::RemoveOwnFile(record);
}

std::vector<std::string> UnsavedLines(const std::vector<SaleRecord>& sale) {
  std::vector<std::string> lines;
  const std::optional<RebuiltSale> rebuilt = RebuildSaleFromRecords(sale, TenderLabels{});
  if (!rebuilt) return lines;
  // The opening line names the account; the balance brought forward is saved.
  for (std::size_t n = 1; n < rebuilt->lines.size(); ++n) {
    const RebuiltGridLine& line = rebuilt->lines[n];
    if (line.cells[1] == kBroughtForward) continue;
    std::string text = line.cells[1];
    // Columns 2 and 3 are trimmed and joined with two spaces, e.g. "COKE", " 1 ", "12.50" gives
    // "COKE  1  12.50"; a blank cell adds nothing.
    for (int col : {2, 3}) {
      const std::string_view cell = basic::Trim(line.cells[col]);
      if (!cell.empty()) text += "  " + std::string(cell);
    }
    lines.push_back(std::move(text));
  }
  return lines;
}

std::string AccountSaleNoticeText(const std::vector<SaleRecord>& sale, const fs::path& kept_as) {
  // An empty record list leaves the account part of the text empty.
  std::string text = AccountOfSale(sale.empty() ? std::string_view() : std::string_view(sale.front().description)) +
                     " was open when the till stopped....its lines were not saved on the account:";
  for (const std::string& line : UnsavedLines(sale)) text += "\n" + line;
  return text + "\nThey are kept in the till's data folder as " + kept_as.filename().string();
}

void TellAccountSalesSetAside(forms::Form& form, Till& till) {
  for (const std::string& notice : AccountSaleNotices(till)) form.MsgBox(notice, forms::vbExclamation);
  // The list is removed only after every box has been shown, so a stop before this point shows
  // them again at the next start.
  ForgetAccountSaleNotices(till);
}

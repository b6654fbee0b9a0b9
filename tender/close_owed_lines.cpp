// Lines a close writes to files besides its sale's own (a pay out's line in
// the paid-out file, an account's file and the tab day journal). One that
// its file does not take is owed: the booked close is set aside with it
// (tender/booked_close_aside.h) and the till goes on selling.
#include <system_error>

#include "app/form1.h"
#include "common/pending_work.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "tabs/account_bill.h"
#include "tabs/tab_files.h"
#include "tender/sale_files.h"

namespace {

constexpr std::string_view kEarlierCloseWaits = "an earlier close's files wait to be written there";

// The file's length now: where lines appended next begin.
std::optional<std::int64_t> PlaceOf(const std::filesystem::path& file) {
  const std::optional<std::uintmax_t> size = files::OwnFileSize(file);
  if (!size) return std::nullopt;
  return static_cast<std::int64_t>(*size);
}

// "cannot append to PO532026.txt: File too large": the system's words.
std::string SystemWords(const std::string& problem) {
  const std::size_t colon = problem.rfind(": ");
  return colon == std::string::npos ? problem : problem.substr(colon + 2);
}

bool WorkWaitsOn(db::Database& media, const std::string& name) {
  try {
    return PendingWorkWaitsOn(media, name);
  } catch (const db::DbError&) {
    return false;  // written straight, as a close that cannot read the kept work moves its files
  }
}

}  // namespace

std::optional<OwedByClose> Form1::WriteClosingFileLine(const ClosingFileLine& file_line) {
  const std::filesystem::path file = till().data.Resolve(file_line.path);
  OwedLines owed{file_line.path, {file_line.line}, PlaceOf(file)};
  // Written now, the line would stand where an earlier close's belongs.
  if (WorkWaitsOn(till().media(), file_line.path)) {
    owed.place = std::nullopt;
    return OwedByClose{{owed}, {"an earlier close waits", file, std::string(kEarlierCloseWaits), std::nullopt,
                                file_line.path}};
  }
  const std::optional<std::string> problem = AppendClosingFileLine(till().data, file_line);
  if (!problem) return std::nullopt;
  return OwedByClose{{owed}, {*problem, file, SystemWords(*problem), std::nullopt, file_line.path}};
}

// A settlement files the account's kept bill before its own lines, then
// ends the account's files: set aside, the end follows the lines owed.
std::optional<OwedByClose> Form1::FileAccountSaleOrOwe(const AccountBooking& account,
                                                      const std::vector<SaleRecord>& sale, bool completing) {
  const files::DataDirectory& data = till().data;
  const std::string tab_name = "TAB\\TAB" + std::to_string(account.account) + ".NEW";
  const std::string journal_name = "TAB\\" + state().day_code + ".TXT";
  const std::filesystem::path tab_file = TabNewPath(data, account.account);
  const std::filesystem::path journal = TabJournalPath(data, state().day_code);
  std::vector<SaleRecord> filed;
  try {
    if (account.freed) filed = KeptAccountBill(till().media(), data, account.account);
  } catch (const db::DbError& error) {
    const std::string problem = std::string("cannot read the account's bill: ") + error.what();
    return OwedByClose{{}, {problem, tab_file, SystemWords(problem)}};
  }
  filed.insert(filed.end(), sale.begin(), sale.end());
  const std::string text = JournalText(filed);
  const std::vector<std::string> lines = files::SplitLines(text);
  const int ended = account.freed ? account.account : 0;
  std::vector<OwedLines> owed{{tab_name, lines, PlaceOf(tab_file), ended}, {journal_name, lines, PlaceOf(journal)}};
  if (WorkWaitsOn(till().media(), tab_name) || WorkWaitsOn(till().media(), journal_name)) {
    for (OwedLines& file : owed) file.place = std::nullopt;
    return OwedByClose{owed, {"an earlier close waits", tab_file, std::string(kEarlierCloseWaits), std::nullopt,
                              tab_name}};
  }
  const std::optional<std::string> problem = FileAccountSale(account, sale, completing);
  if (!problem) return std::nullopt;
  // Where the lines stopped: the account's file, the day journal, or the
  // account's end (its lines in TAB<n>.NEW, or TAB<n>.OLD already).
  const std::filesystem::path old_file = TabOldPath(data, account.account);
  const bool account_filed = JournalEndsWith(tab_file, text) ||
                             (account.freed && !files::IsOwnFile(tab_file) && JournalEndsWith(old_file, text));
  const bool journal_filed = JournalEndsWith(journal, text);
  std::filesystem::path failed = account_filed ? journal : tab_file;
  std::string failed_name = account_filed ? journal_name : tab_name;
  if (account_filed && journal_filed) {
    failed = old_file;
    failed_name = "TAB\\TAB" + std::to_string(account.account) + ".OLD";
  }
  return OwedByClose{owed, {*problem, failed, SystemWords(*problem), std::nullopt, failed_name}};
}

// The files of the tab accounts in the TAB folder: TAB<n>.NEW (the lines
// saved to account n since it was last settled), TAB<n>.OLD (its last
// settled period), TAB<n>.BIL (its last printed bill, filed with its
// settlement) and <JournalDayCode>.TXT (the day's tab journal).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/sale_record.h"
#include "platform/files/data_directory.h"

// The account's files under their exact names (the folder matched without
// regard to case): TAB<n>.NEW counts only under that spelling.
std::filesystem::path TabNewPath(const files::DataDirectory& data, int account);
std::filesystem::path TabOldPath(const files::DataDirectory& data, int account);
std::filesystem::path TabBillPath(const files::DataDirectory& data, int account);
std::filesystem::path TabJournalPath(const files::DataDirectory& data, const std::string& day_code);

bool TabNewExists(const files::DataDirectory& data, int account);

// The lines of TAB<n>.NEW; nothing when it is missing or cannot be read.
// Lines of the wrong shape are left out.
std::optional<std::vector<SaleRecord>> ReadTabFile(const files::DataDirectory& data, int account);

// Appends the records to a sale-line file (a tab file, a journal), making
// its folder when missing.
// `once`: not when the file already ends with them (a close completed
// again). A file it makes leaves its folder unflushed: `made` is set, for
// the caller to flush the folder once for its files (FlushMadeFiles). The
// reason when it failed.
std::optional<std::string> AppendSaleLines(const std::filesystem::path& file, const std::vector<SaleRecord>& records,
                                           bool once, bool& made);

// The folder `folder` flushed when `made`: the new names of the files
// AppendSaleLines made there last. The reason when it failed.
std::optional<std::string> FlushMadeFiles(const std::filesystem::path& folder, bool made);

// The account's last printed bill as TAB<n>.BIL holds it, kept until the
// account is settled or freed; nothing when no bill is kept or it cannot be
// read. A bill whose copy is still to be written: tabs/account_bill.h.
std::vector<SaleRecord> ReadTabBill(const files::DataDirectory& data, int account);

// TAB<n>.NEW becomes TAB<n>.OLD (an older one replaced) and the kept bill
// goes, so the account's next customer starts with nothing of this one.
// Nothing to do for a file gone already. The reason when it failed.
std::optional<std::string> RetireTabFile(const files::DataDirectory& data, int account);

// TAB<n>.NEW and TAB<n>.BIL found beside an account the database shows
// free (an older copy put back left them) are no visit's of it: each is
// renamed beside itself to a name of its own, <name>.<stamp> (with "-2",
// "-3", ... when taken), never over anything, so the account starts empty
// and the owner can still read them. A rename loses nothing at any kill.
struct FreeAccountFiles {
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> set_aside;  // from, to
  std::optional<std::string> problem;  // the reason one could not be
};
FreeAccountFiles SetAsideFilesOfFreeAccount(const files::DataDirectory& data, int account, std::string_view stamp);

// An open account's TAB<n>.NEW holds only the visit its row knows. One whose
// opening line names another customer than the row's (`opening_line`: a
// named tab's) is no visit of this account as it stands (a database put back
// from a copy): it goes aside with its bill, as a free account's files do.
// The account then without a file, the newest set-aside TAB<n>.NEW.<stamp>
// that opens with the row's own line is brought back under the account's
// name, never over anything. Tables and rooms name no customer: nothing to
// tell their visits apart by, so nothing is done for them.
struct OpenAccountFiles {
  FreeAccountFiles set_aside;  // the other customer's files
  std::string other_opening;   // the opening line they had
  std::optional<std::pair<std::filesystem::path, std::filesystem::path>> brought_back;  // from, to
  std::optional<std::string> problem;  // the reason one could not be brought back
};
OpenAccountFiles KeepOnlyTheRowsVisit(const files::DataDirectory& data, int account, std::string_view opening_line,
                                      std::string_view stamp);

// The bill kept with an account until the account is settled or freed:
// TAB<n>.BIL, one of the copies the bill's commit records as work to do
// (tabs/tab_close_files.cpp). While that copy waits to be written (its file
// blocked), its record is the bill.
#pragma once

#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "common/pending_work.h"
#include "common/sale_record.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// "TAB\TAB<n>.BIL", the till's form of the account's bill file.
std::string AccountBillFile(int account);

// The account's last bill as its commit recorded it: the copy still to be
// written when there is one, else TAB<n>.BIL; nothing when no bill is kept.
// Throws db::DbError when the records cannot be read.
std::vector<SaleRecord> KeptAccountBill(db::Database& media, const files::DataDirectory& data, int account);

// The account's end: the bill's copies still to be written are dropped, so
// none lands after the account is settled or freed, then TAB<n>.NEW becomes
// TAB<n>.OLD and the bill goes (RetireTabFile). Each step can run again.
// The reason when it failed.
std::optional<std::string> RetireAccountFiles(db::Database& media, const files::DataDirectory& data, int account);

// Inside the caller's transaction: the account's end as work to do after
// the commit (and at the next start, when a crash comes first): the bill's
// copies still to be written are dropped, TAB<n>.NEW's lines become
// TAB<n>.OLD and TAB<n>.NEW and the bill go. Throws db::DbError.
void RecordAccountFilesRetired(db::Database& media, const files::DataDirectory& data, int account);
// The same where the account's lines are still to come (a settlement set
// aside): TAB<n>.OLD takes `ended` (when given), and TAB<n>.NEW goes only
// while it holds `visit_found` (when given).
void RecordAccountFilesRetired(db::Database& media, const files::DataDirectory& data, int account,
                               const std::optional<std::string>& ended, const std::string* visit_found);

// The account's end recorded while no file of the till's stands at
// TAB<n>.NEW (a folder, a link, a pipe): nothing there tells what TAB<n>.OLD
// will hold. path: "TAB\TAB<n>.NEW", so it waits behind the lines owed there;
// offset: the account; content: the lines TAB<n>.NEW ends with once they
// are written. Once they are, it becomes the end RecordAccountFilesRetired
// records (TakeUpAccountEnd).
inline constexpr std::string_view kPendingAccountEnd = "ACCOUNT_END";

// Inside the caller's transaction: the end as kPendingAccountEnd, after
// `lines` owed to TAB<n>.NEW; the bill's copies still to be written dropped.
void RecordAccountEndWhenFileBack(db::Database& media, int account, const std::string& lines);

// What became of a kPendingAccountEnd `end` now.
enum class AccountEndNow {
  kWaiting,      // still no file of the till's at TAB<n>.NEW
  kWrittenSince, // TAB<n>.NEW holds other lines at its end: left
  kTakenUp,      // recorded as RecordAccountFilesRetired records it, `end` gone
};
// Inside the caller's transaction.
AccountEndNow TakeUpAccountEnd(db::Database& media, const files::DataDirectory& data, const PendingWork& end);

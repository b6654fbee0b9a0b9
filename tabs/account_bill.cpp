/*
 * Keeps an account's bill and retires its files through the pending-work records in `media`. A
 * bill copy still to be written is a replace-file record whose path matches TAB\TAB<n>.BIL,
 * ignoring case, and KeptAccountBill prefers such a copy to the file on disk. Every way of ending
 * the account first drops those copies, so none is written afterwards. RetireAccountFiles ends the
 * account at once, using its own transaction for the drop; the RecordAccountFilesRetired overloads
 * and RecordAccountEndWhenFileBack only add records inside the caller's transaction, and
 * TakeUpAccountEnd later turns a deferred end into those records.
 */
#include "tabs/account_bill.h"

#include <filesystem>

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "tabs/tab_files.h"
#include "tender/sale_files.h"

namespace {

bool IsBillCopy(const PendingWork& work, int account) {
  return work.kind == kPendingReplaceFile && basic::EqualsIgnoringCase(work.path, AccountBillFile(account));
}

// Uses whatever transaction the caller holds, and removes every matching record, not just the
// first.
void DropBillCopiesWithin(db::Database& media, int account) {
  for (const PendingWork& work : ReadPendingWork(media)) {
    if (IsBillCopy(work, account)) RemovePendingWork(media, work.id);
  }
}

void DropBillCopies(db::Database& media, int account) {
  // Commit is reached only after every removal has succeeded.
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  DropBillCopiesWithin(media, account);
  transaction.Commit();
}

// The till's form of the account's file with `extension`.
std::string AccountFile(int account, const char* extension) {
  // For account 7 and "BIL" this gives TAB\TAB7.BIL; the backslash is escaped in the source.
  return "TAB\\TAB" + std::to_string(account) + "." + extension;
}

}  // namespace

std::string AccountBillFile(int account) { return AccountFile(account, "BIL"); }

// A later bill's copy is recorded after an earlier one and replaces it.
std::vector<SaleRecord> KeptAccountBill(db::Database& media, const files::DataDirectory& data, int account) {
  std::optional<std::string> waiting;
  for (const PendingWork& work : ReadPendingWork(media)) {
    // The loop keeps the last match, which is the latest bill's copy.
    if (IsBillCopy(work, account)) waiting = work.content;
  }
  if (waiting) return ParseSaleFile(*waiting).records;
  return ReadTabBill(data, account);
}

std::optional<std::string> RetireAccountFiles(db::Database& media, const files::DataDirectory& data, int account) {
  try {
    // Dropped before the tab file is retired, so a failure here returns a reason while the files
    // are still untouched.
    DropBillCopies(media, account);
  } catch (const db::DbError& error) {
    return std::string("cannot drop the bill's copy still to be written: ") + error.what();
  }
  return RetireTabFile(data, account);
}

void RecordAccountFilesRetired(db::Database& media, const files::DataDirectory& data, int account) {
  if (const std::optional<std::string> lines = files::ReadAll(TabNewPath(data, account))) {
    // The same text is both what TAB<n>.OLD takes and what TAB<n>.NEW must still hold to be
    // deleted.
    RecordAccountFilesRetired(media, data, account, *lines, &*lines);
  } else {
    RecordAccountFilesRetired(media, data, account, std::nullopt, nullptr);
  }
}

void RecordAccountFilesRetired(db::Database& media, const files::DataDirectory& data, int account,
                               const std::optional<std::string>& ended, const std::string* visit_found) {
  DropBillCopiesWithin(media, account);
  if (ended) {
    RecordPendingFileWork(media, data, {0, std::string(kPendingReplaceFile), AccountFile(account, "OLD"), 0, *ended});
  }
  if (visit_found) {
    RecordPendingWork(media, {0, std::string(kPendingDeleteFile), AccountFile(account, "NEW"), 0, *visit_found});
  }
  if (const std::optional<std::string> bill = files::ReadAll(TabBillPath(data, account))) {
    // The delete carries the bill's content as read now; with no readable bill, no record is added
    // for it.
    RecordPendingWork(media, {0, std::string(kPendingDeleteFile), AccountBillFile(account), 0, *bill});
  }
}

void RecordAccountEndWhenFileBack(db::Database& media, int account, const std::string& lines) {
  DropBillCopiesWithin(media, account);
  RecordPendingWork(media, {0, std::string(kPendingAccountEnd), AccountFile(account, "NEW"), account, lines});
}

AccountEndNow TakeUpAccountEnd(db::Database& media, const files::DataDirectory& data, const PendingWork& end) {
  // The account number travels in the offset field, where RecordAccountEndWhenFileBack stored it.
  const int account = static_cast<int>(end.offset);
  const std::filesystem::path visit_file = TabNewPath(data, account);
  const files::OwnEntry entry = files::OwnEntryAt(visit_file);
  // A folder, link or other entry at TAB<n>.NEW leaves the record waiting for a later try.
  if (entry != files::OwnEntry::kNone && entry != files::OwnEntry::kFile) return AccountEndNow::kWaiting;
  if (entry == files::OwnEntry::kNone) {
    // Ended already (a run stopped after the rename): only the bill is left.
    if (!JournalEndsWith(TabOldPath(data, account), end.content)) return AccountEndNow::kWrittenSince;
    RemovePendingWork(media, end.id);
    RecordAccountFilesRetired(media, data, account, std::nullopt, nullptr);
    return AccountEndNow::kTakenUp;
  }
  const std::optional<std::string> visit = files::ReadAll(visit_file);
  // A file that cannot be read yet counts as still waiting, so the record stays.
  if (!visit) return AccountEndNow::kWaiting;
  if (!visit->ends_with(end.content)) return AccountEndNow::kWrittenSince;
  RemovePendingWork(media, end.id);
  RecordAccountFilesRetired(media, data, account, *visit, &*visit);
  return AccountEndNow::kTakenUp;
}

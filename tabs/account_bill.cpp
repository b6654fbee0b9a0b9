#include "tabs/account_bill.h"

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "tabs/tab_files.h"

namespace {

bool IsBillCopy(const PendingWork& work, int account) {
  return work.kind == kPendingReplaceFile && basic::EqualsIgnoringCase(work.path, AccountBillFile(account));
}

void DropBillCopies(db::Database& media, int account) {
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  for (const PendingWork& work : ReadPendingWork(media)) {
    if (IsBillCopy(work, account)) RemovePendingWork(media, work.id);
  }
  transaction.Commit();
}

}  // namespace

std::string AccountBillFile(int account) { return "TAB\\TAB" + std::to_string(account) + ".BIL"; }

// A later bill's copy is recorded after an earlier one and replaces it.
std::vector<SaleRecord> KeptAccountBill(db::Database& media, const files::DataDirectory& data, int account) {
  std::optional<std::string> waiting;
  for (const PendingWork& work : ReadPendingWork(media)) {
    if (IsBillCopy(work, account)) waiting = work.content;
  }
  if (waiting) return ParseSaleFile(*waiting).records;
  return ReadTabBill(data, account);
}

std::optional<std::string> RetireAccountFiles(db::Database& media, const files::DataDirectory& data, int account) {
  try {
    DropBillCopies(media, account);
  } catch (const db::DbError& error) {
    return std::string("cannot drop the bill's copy still to be written: ") + error.what();
  }
  return RetireTabFile(data, account);
}

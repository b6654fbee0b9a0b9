#include "app/sale_file_check.h"

#include <optional>

#include "app/account_sale_notice.h"
#include "app/pending_work_completion.h"
#include "app/sale_recovery.h"
#include "common/pending_work.h"
#include "common/sale_record.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/files/text_file.h"
#include "sale/sale_so_far.h"
#include "tabs/interrupted_opening.h"
#include "tender/open_sale_bookings.h"

namespace {

SaleFileCheck Kept() {
  SaleFileCheck check;
  check.outcome = SaleFileOutcome::kKept;
  return check;
}

SaleFileCheck SetAsideAs(Till& till, const std::filesystem::path& target, std::string_view log_text,
                         SaleFileOutcome outcome) {
  SaleFileCheck check;
  std::error_code error;
  const std::optional<std::filesystem::path> set_aside_as = SetSaleFileAsideAs(till, target, log_text, &error);
  if (!set_aside_as) {
    // What came to stand at the name since the start looked, or the cause.
    check.outcome = SaleFileOutcome::kNotSetAside;
    check.problem = SaleFileNotSetAsideText(till, error);
    return check;
  }
  check.outcome = outcome;
  check.set_aside_as = *set_aside_as;
  return check;
}

SaleFileCheck SetAside(Till& till, std::string_view log_text, SaleFileOutcome outcome) {
  return SetAsideAs(till, SaleFileAsideName(till), log_text, outcome);
}

// The whole lines go on as the sale, the file ending at a line end. A file
// that cannot be mended is set aside whole, so no later line is ever
// appended to a fragment.
SaleFileCheck KeepWholeLines(Till& till, const InterruptedSale& sale) {
  const LastLineMend mend = MendLastLine(till, sale);
  if (!mend.ok) return SetAside(till, kCorruptSaleLogText, SaleFileOutcome::kSetAsideDamaged);
  SaleFileCheck check = Kept();
  if (mend.set_aside_as) {
    check.outcome = SaleFileOutcome::kTornLineCut;
    check.set_aside_as = *mend.set_aside_as;
  }
  return check;
}

// A payment or tip taken on the account is money in the drawer: whatever
// of it the last run did not get to book is booked before the lines go
// aside. An opening cut short after its line is finished first.
SaleFileCheck SetAccountSaleAside(Till& till, const std::vector<SaleRecord>& sale) {
  std::vector<std::string> problems;
  if (std::optional<std::string> not_opened = FinishAccountOpening(till, sale)) problems.push_back(*not_opened);
  if (std::optional<std::string> not_booked = BookRowsNotBooked(till)) problems.push_back(*not_booked);
  // The clerk is owed the box before the file moves: a kill between still
  // tells it at the next start.
  const std::filesystem::path target = SaleFileAsideName(till);
  const bool noted = RecordAccountSaleNotice(till, target);
  SaleFileCheck check = SetAsideAs(till, target, kAccountSaleLogText, SaleFileOutcome::kSetAsideAccount);
  if (!check.problem.empty()) problems.push_back(check.problem);
  // Where it could not be noted, it is told now with the start's problems.
  if (!noted && check.outcome == SaleFileOutcome::kSetAsideAccount && !UnsavedLines(sale).empty()) {
    problems.push_back(AccountSaleNoticeText(sale, target));
  }
  check.problem.clear();
  for (const std::string& problem : problems) check.problem += (check.problem.empty() ? "" : "\n") + problem;
  return check;
}

}  // namespace

bool SaleFileRemovalRecorded(Till& till) {
  if (!till.databases_open()) return false;
  try {
    for (const PendingWork& work : ReadPendingWork(till.media())) {
      if (work.kind != kPendingDeleteFile || !basic::EqualsIgnoringCase(work.path, "SALE.NEW")) continue;
      // The deletion takes only the file as it found it (an empty one when it kept nothing).
      if (files::ReadAll(SaleNewPath(till.data)) == work.content) return true;
    }
  } catch (const db::DbError&) {
  }
  return false;
}

SaleFileCheck SetAsideUnusableSaleFile(Till& till) {
  const InterruptedSale sale = ReadInterruptedSale(SaleNewPath(till.data));
  if (sale.kind != SaleFileKind::kNone && SaleFileRemovalRecorded(till)) return Kept();
  switch (sale.kind) {
    case SaleFileKind::kNone:
      return {};
    case SaleFileKind::kUnreadable:
      return SetAside(till, kCorruptSaleLogText, SaleFileOutcome::kSetAsideDamaged);
    case SaleFileKind::kEmpty:
      return SetAside(till, sale.last_line_torn ? kTornLineLogText : kCorruptSaleLogText,
                      SaleFileOutcome::kSetAsideDamaged);
    case SaleFileKind::kOpenSale:
      if (IsAccountSale(sale.records)) return SetAccountSaleAside(till, sale.records);
      return KeepWholeLines(till, sale);
    case SaleFileKind::kInterruptedClose:
      return KeepWholeLines(till, sale);
  }
  return Kept();
}

#include "tender/booked_close_aside.h"

#include <algorithm>
#include <system_error>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "app/till_activity_log.h"
#include "common/pending_work.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

constexpr std::string_view kSaleOld = "SALE.OLD";
constexpr std::string_view kSaleNew = "SALE.NEW";

std::vector<std::string> TillNames(const ClosedSaleFiles& files) {
  return {files.receipt_copy_name, files.journal_name, std::string(kSaleOld), std::string(kSaleNew)};
}

// The kept work's own messages about the close's files: the clerk is told
// of them once, in the set-aside's message.
bool AboutTheseFiles(const std::string& problem, const ClosedSaleFiles& files) {
  const std::vector<std::string> names = TillNames(files);
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return problem.find(" " + name + " ") != std::string::npos; });
}

}  // namespace

std::optional<std::string> KeptWorkWaitingOn(db::Database& media, const ClosedSaleFiles& files) {
  const std::vector<std::string> names = TillNames(files);
  for (const PendingWork& work : ReadPendingWork(media)) {
    for (const std::string& name : names) {
      if (basic::EqualsIgnoringCase(work.path, name)) return name;
    }
  }
  return std::nullopt;
}

std::string TillNameOf(const ClosedSaleFiles& files, const std::filesystem::path& file) {
  if (file == files.receipt_copy) return files.receipt_copy_name;
  if (file == files.journal) return files.journal_name;
  if (file == files.sale_new) return std::string(kSaleNew);
  return std::string(kSaleOld);
}

std::string WhatStandsInTheWay(const ClosedSaleFiles& files, const SaleFilesFailure& failure) {
  const std::optional<std::string> entry = files::EntryInTheWay(failure.file);
  return TillNameOf(files, failure.file) + ": " + entry.value_or(failure.error);
}

void RecordClosedSaleFiles(db::Database& media, const files::DataDirectory& data, const ClosedSaleFiles& files,
                           const std::string& sale, std::optional<std::int64_t> journal_place) {
  const std::string replace(kPendingReplaceFile);
  RecordPendingFileWork(media, data, {0, replace, files.receipt_copy_name, 0, sale});
  const std::string lines = JournalText(ParseSaleFile(sale).records);
  // A journal that took the lines before the failure keeps them once.
  if (!JournalEndsWith(files.journal, lines)) {
    RecordPendingAppend(media, data, files.journal_name, files::SplitLines(lines), journal_place);
  }
  RecordPendingFileWork(media, data, {0, replace, std::string(kSaleOld), 0, sale});
  // Only the file as the close left it goes: never a later sale's.
  RecordPendingWork(media, {0, std::string(kPendingDeleteFile), std::string(kSaleNew), 0, sale});
}

std::optional<std::string> Form1::MoveOrSetAsideClosedSale(int receipt_number, bool completing_interrupted,
                                                           const std::string& said, bool& held) {
  held = false;
  const ClosedSaleFiles files = SaleFilesOf(till().data, receipt_number, state().day_code);
  std::optional<std::string> waiting;
  try {
    waiting = KeptWorkWaitingOn(till().media(), files);
  } catch (const db::DbError&) {
    // The set-aside then finds the file as the move does.
  }
  if (waiting) {
    // Moved now, the close would pass an earlier one that waits there.
    const std::filesystem::path file = till().data.Resolve(*waiting);
    const SaleFilesFailure failure{"an earlier close waits", file,
                                   "an earlier close's files wait to be written there", std::nullopt};
    return SetBookedCloseAside(files, failure, receipt_number, said, held);
  }
  const std::optional<SaleFilesFailure> failure = CloseSaleFiles(receipt_number, completing_interrupted);
  if (!failure) return std::nullopt;
  return SetBookedCloseAside(files, *failure, receipt_number, said, held);
}

std::optional<std::string> Form1::SetBookedCloseAside(const ClosedSaleFiles& files, const SaleFilesFailure& failure,
                                                      int receipt_number, const std::string& said, bool& held) {
  const std::string number = std::to_string(receipt_number);
  const std::string in_the_way = WhatStandsInTheWay(files, failure);
  const std::string told = said + " (" + in_the_way + ").";
  const auto hold = [&](const std::string& why) {
    held = true;
    (void)AppendActivityLog(till(), std::string(kCloseHeldLogText) + number + " (" + in_the_way + "; " + why + ")  ");
    return told + " It could not be set aside either (" + why + "): the till takes no further sale until " +
           TillNameOf(files, failure.file) + " can be written and the till is started again.";
  };
  std::error_code error;
  const std::optional<std::string> sale = files::ReadAll(files.sale_new, &error);
  if (!sale) return hold("SALE.NEW cannot be read: " + error.message());
  try {
    db::Transaction transaction(till().media(), db::TransactionSpan::kOneFile);
    RecordClosedSaleFiles(till().media(), till().data, files, *sale, failure.journal_place);
    transaction.Commit();
  } catch (const db::DbError& failed) {
    return hold(failed.what());
  }
  AfterCloseStep(CloseStep::kSetAside);
  if (!DoSetAsideWork(files)) return hold("SALE.NEW could not be removed");
  (void)AppendActivityLog(till(), std::string(kCloseSetAsideLogText) + number + " (" + in_the_way + ")  ");
  (void)PrintRecordedKitchenOrders();
  return told + " Receipt " + number + " is set aside: its files are written, once, when " +
         TillNameOf(files, failure.file) + " can be written. The next sale starts a file of its own.";
}

// The set-aside's work done now as far as the files take it; false when
// SALE.NEW is still there.
bool Form1::DoSetAsideWork(const ClosedSaleFiles& files) {
  const auto after_work = [&](const PendingWork& work) {
    if (work.path == files.receipt_copy_name) AfterCloseStep(CloseStep::kReceiptCopied);
    if (work.path == files.journal_name) AfterCloseStep(CloseStep::kJournalWritten);
    if (work.path == kSaleOld) AfterCloseStep(CloseStep::kSaleOldWritten);
    if (work.path == kSaleNew) AfterCloseStep(CloseStep::kRenamed);
  };
  for (const std::string& problem : FinishPendingWork(till(), after_work, PendingPrintouts::kLeave)) {
    if (!AboutTheseFiles(problem, files)) MsgBox(problem);
  }
  return files::OwnEntryAt(files.sale_new) == files::OwnEntry::kNone;
}

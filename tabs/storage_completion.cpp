// The start's completion of a park or a recall that a failure cut short:
// what its journal and the files show decides whether it is finished or
// undone, so the sale is open on this till or waits in the storage folder,
// never both, never neither. A storage folder that cannot be reached now
// leaves the work for the next start (or the next press of STORAGE).
#include <cerrno>

#include "app/form1.h"
#include "app/till_activity_log.h"
#include "common/sale_record.h"
#include "platform/files/text_file.h"
#include "tabs/parked_sale_files.h"
#include "tabs/storage_journal.h"

namespace {

namespace fs = std::filesystem;

bool IsFileThere(const fs::path& file) {
  std::error_code error;
  return fs::exists(fs::symlink_status(file, error));
}

std::optional<StorageJournal> ReadJournal(const fs::path& file) {
  const std::optional<std::string> text = files::ReadAll(file);
  return text ? ParseStorageJournal(*text) : std::nullopt;
}

}  // namespace

void Form1::FinishInterruptedStorage() {
  (void)FinishInterruptedParking();
  (void)FinishInterruptedRecall();
}

// True when no park is left under way.
bool Form1::FinishInterruptedParking() {
  const fs::path journal_file = ParkJournalPath(till().data);
  if (!IsFileThere(journal_file)) return true;
  const StorageFileSteps steps([this] { AfterStorageFileStep(); });
  const fs::path parked_out = ParkedOutPath(till().data);
  const std::optional<StorageJournal> journal = ReadJournal(journal_file);
  if (!journal) {
    // Written whole or not at all: only another hand damages it.
    if (IsFileThere(parked_out)) return false;
    (void)AppendActivityLog(till(), "STORAGE JOURNAL DAMAGED  ");
    return steps.Remove(journal_file);
  }
  if (!IsFileThere(parked_out)) {
    if (IsFileThere(SaleNewPath(till().data))) {
      // The sale never left: it stays open here.
      if (!BookStorageCounters(*journal, false)) return false;
      if (!ReachableStorageFolder(till(), journal->host).empty()) (void)steps.Remove(journal->staged);
      (void)AppendActivityLog(till(), "STORAGE " + journal->name + " NOT STORED, SALE REOPENED  ");
    }
    return steps.Remove(journal_file);
  }
  const fs::path folder = ReachableStorageFolder(till(), journal->host);
  if (folder.empty()) {
    (void)AppendActivityLog(till(), "STORAGE " + journal->name + " WAITS FOR THE STORAGE SERVER  ");
    return false;
  }
  // A staged file has not taken its name yet; once it has, it is gone.
  if (IsFileThere(journal->staged) && steps.Rename(journal->staged, ParkedSaleFile(folder, journal->name), false) != 0) {
    (void)AppendActivityLog(till(), "STORAGE " + journal->name + " NAME IN USE, STORAGE WAITS  ");
    return false;
  }
  (void)steps.Remove(parked_out);
  (void)AppendActivityLog(till(), "STORAGE " + journal->name + " STORED  ");
  return steps.Remove(journal_file);
}

// True when no recall is left under way.
bool Form1::FinishInterruptedRecall() {
  const fs::path journal_file = RecallJournalPath(till().data);
  if (!IsFileThere(journal_file)) return true;
  const StorageFileSteps steps([this] { AfterStorageFileStep(); });
  std::optional<StorageJournal> journal = ReadJournal(journal_file);
  if (!journal) {
    (void)AppendActivityLog(till(), "STORAGE JOURNAL DAMAGED  ");
    return steps.Remove(journal_file);
  }
  const fs::path folder = ReachableStorageFolder(till(), journal->host);
  if (!journal->sale_file_not_written && IsFileThere(SaleNewPath(till().data))) {
    // The sale is open here: only the counters and the taken file are left.
    if (!BookStorageCounters(*journal, true)) return false;
    if (!folder.empty()) (void)steps.Remove(journal->staged);
    (void)AppendActivityLog(till(), "STORAGE " + journal->name + " RECALLED  ");
    return steps.Remove(journal_file);
  }
  if (folder.empty()) {
    // A SALE.NEW from now on is another sale's.
    if (!journal->sale_file_not_written) {
      journal->sale_file_not_written = true;
      (void)steps.WriteWhole(journal_file, FormatStorageJournal(*journal));
    }
    (void)AppendActivityLog(till(), "STORAGE " + journal->name + " WAITS FOR THE STORAGE SERVER  ");
    return false;
  }
  // Taken but not opened here: it goes back to wait under its name.
  if (IsFileThere(journal->staged) && steps.Rename(journal->staged, ParkedSaleFile(folder, journal->name), false) != 0) {
    (void)AppendActivityLog(till(), "STORAGE " + journal->name + " NAME IN USE, RECALL WAITS  ");
    return false;
  }
  (void)AppendActivityLog(till(), "STORAGE " + journal->name + " NOT RECALLED, STILL STORED  ");
  return steps.Remove(journal_file);
}

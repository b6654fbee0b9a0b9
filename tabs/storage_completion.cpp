// The start's completion of a park or a recall that a failure cut short:
// what the till's record and the files on disk show decides whether it is
// finished or undone, so the sale is open on this till or waits in the
// storage folder, never both, never neither. A storage folder that cannot
// be reached now leaves the work for the next start (or the next press of
// STORAGE). The journal files are outside input (storage_journal.h).
#include <cerrno>

#include "app/form1.h"
#include "app/till_activity_log.h"
#include "common/sale_record.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "platform/files/temporary_names.h"
#include "platform/files/text_file.h"
#include "tabs/own_copy_recalls.h"
#include "tabs/parked_sale_files.h"
#include "tabs/storage_journal.h"
#include "tabs/storage_settings.h"

namespace {

namespace fs = std::filesystem;

bool SameMove(const StorageJournal& a, const StorageJournal& b) {
  return a.name == b.name && a.host == b.host && a.staged == b.staged;
}

std::string Logged(const StorageJournal& journal, std::string_view what) {
  return "STORAGE " + journal.name + " " + std::string(what) + "  ";
}

// A journal file the previous build left, once taken, goes on as this
// till's record of its move, with nothing to book, and booked as that
// build's steps show on disk: a park's sale had left SALE.NEW once SALE.PRK
// is there; a recall's sale is open here once SALE.NEW is, unless the
// journal says a start had found none. Recorded, that holds whatever sale
// is rung here before the move can end. Where that build may have booked
// its counters (a park's before SALE.PRK, a recall's after SALE.NEW) they
// stay as they are, and the log says so. Throws db::DbError.
StorageJournal CarryOverPreviousBuildJournal(Till& till, StorageMove move, StorageJournal journal) {
  const fs::path sale_new = SaleNewPath(till.data);
  if (move == StorageMove::kPark) {
    journal.booked = files::IsOwnFile(ParkedOutPath(till.data));
  } else if (!journal.sale_file_not_written && files::IsOwnFile(sale_new)) {
    const std::optional<std::string> open = files::ReadAll(sale_new);
    journal.booked = open.has_value();
    journal.sale_file = open ? SaleFileMark(*open) : std::string();
  }
  WriteStorageRecord(till.media(), move, journal);
  if (journal.booked == (move == StorageMove::kRecall)) {
    (void)AppendActivityLog(till, Logged(journal, "COUNTERS NOT BOOKED"));
  }
  return journal;
}

}  // namespace

void Form1::FinishInterruptedStorage() {
  const files::DataDirectory& data = till().data;
  const fs::path names[] = {ParkedOutPath(data),       ParkJournalPath(data),    RecallJournalPath(data),
                            OwnCopyRecallsPath(data), data.root() / "SALE.OLD", LocalStorageFolder(data)};
  (void)StorageNamesAreOwn(till(), names);
  (void)FinishInterruptedParking();
  (void)FinishInterruptedRecall();
  MoveAsideRecalledOwnCopiesAtStart();
  RemoveStagedLitter();
}

// A journal file is taken when it names a parked sale, a storage host of
// this till and a marked temporary of that sale in the host's STORAGE
// folder; wherever it came from, it then only moves that sale's files.
bool Form1::NamesOwnStagedFile(const StorageJournal& journal) {
  const StorageSettings settings = ReadStorageSettings();
  const std::string& storage_ip = settings.storage_ip;
  const std::string& storage_back = settings.storage_back;
  const bool storage_host = (!storage_ip.empty() && basic::EqualsIgnoringCase(journal.host, storage_ip)) ||
                            (!storage_back.empty() && basic::EqualsIgnoringCase(journal.host, storage_back));
  return storage_host && IsStagedNameOf(journal.staged, StorageFolderOf(till(), journal.host), journal.name);
}

// What a move cut short goes by: the till's own record of it, else its
// journal file when that is taken (it then books nothing). A file that is
// neither the record's nor taken is logged as damaged; with no record it
// goes, and storage goes on. Throws db::DbError when the record cannot be
// read.
std::optional<StorageJournal> Form1::StorageJournalToFollow(StorageMove move, const StorageFileSteps& steps) {
  const fs::path journal_file = move == StorageMove::kPark ? ParkJournalPath(till().data)
                                                           : RecallJournalPath(till().data);
  std::optional<StorageJournal> record = ReadStorageRecord(till().media(), move);
  if (record) PlaceStorageNames(till(), *record);
  // Anything but the till's own file under the name is left alone.
  if (!files::IsOwnFile(journal_file)) return record;
  const std::optional<std::string> text = files::ReadAll(journal_file);
  std::optional<StorageJournal> file = text ? ParseStorageJournal(*text) : std::nullopt;
  if (file) PlaceStorageNames(till(), *file);
  const bool taken = file && (record ? SameMove(*file, *record) : NamesOwnStagedFile(*file));
  if (!taken) {
    (void)AppendActivityLog(till(), "STORAGE JOURNAL DAMAGED  ");
    if (!record) (void)steps.Remove(journal_file);
    return record;
  }
  if (record) return record;
  file->change = {};
  file->booked = false;
  if (!IsStagedSaleFileName(file->sale_staged, till().data)) file->sale_staged.clear();
  if (file->previous_build) return CarryOverPreviousBuildJournal(till(), move, *file);
  file->from_file = true;
  return file;
}

// The staged copy goes from its storage folder, or, when that cannot be
// reached or it cannot be removed now, is recorded for a later start to
// remove. Left to the move's own record, a recalled sale closed before the
// next start would find no SALE.NEW and be put back under its name.
bool Form1::ReleaseStagedCopy(const StorageJournal& journal, const fs::path& folder, const StorageFileSteps& steps) {
  if (!folder.empty() && steps.Remove(journal.staged)) return true;
  try {
    RecordStorageLitter(till().media(), journal.host, journal.staged);
    return true;
  } catch (const db::DbError&) {
    return false;
  }
}

void Form1::RemoveStagedLitter() {
  const StorageFileSteps steps([this] { AfterStorageFileStep(); });
  try {
    for (const StorageLitter& litter : ReadStorageLitter(till())) {
      const fs::path folder = ReachableStorageFolder(till(), litter.host);
      if (folder.empty()) continue;
      // Only a marked temporary of a parked sale is ever removed here.
      const bool marked = litter.staged.parent_path() == folder &&
                          files::IsTemporaryFileName(litter.staged.filename().string(), files::kDeliveryLetters);
      if (marked && !steps.Remove(litter.staged)) continue;
      RemoveStorageLitter(till().media(), litter.id);
    }
  } catch (const db::DbError& error) {
    (void)AppendActivityLog(till(), std::string("STORAGE LEFTOVERS NOT REMOVED ") + error.what() + "  ");
  }
}

// True when no park is left under way.
bool Form1::FinishInterruptedParking() {
  const StorageFileSteps steps([this] { AfterStorageFileStep(); });
  try {
    const std::optional<StorageJournal> journal = StorageJournalToFollow(StorageMove::kPark, steps);
    if (journal) return FinishPark(*journal, steps);
    // SALE.PRK outlives no park's record: with none, the sale never left.
    if (!files::IsOwnFile(ParkedOutPath(till().data)) || IsFileThere(SaleNewPath(till().data))) return true;
    if (steps.Move(ParkedOutPath(till().data), SaleNewPath(till().data))) {
      (void)AppendActivityLog(till(), "STORAGE NOT STORED, SALE REOPENED  ");
    }
    return true;
  } catch (const db::DbError& error) {
    (void)AppendActivityLog(till(), std::string("STORAGE NOT FINISHED ") + error.what() + "  ");
    return false;
  }
}

bool Form1::FinishPark(const StorageJournal& journal, const StorageFileSteps& steps) {
  const fs::path parked_out = ParkedOutPath(till().data);
  const fs::path folder = ReachableStorageFolder(till(), journal.host);
  if (!RemoveLocalCopyLitter(journal, steps)) return false;
  if (journal.from_file && !files::IsOwnFile(parked_out)) return EndParkThatNeverLeft(journal, folder, steps);
  if (journal.from_file && folder.empty()) {
    (void)AppendActivityLog(till(), Logged(journal, "WAITS FOR THE STORAGE SERVER"));
    return false;
  }
  const bool published_from_file = journal.from_file && ParkedSaleTookItsName(journal, folder);
  if (journal.from_file && !published_from_file && !StagedCopyOfSaleHere(journal)) {
    // Nothing of it is this till's: only its journal file goes.
    if (!steps.Remove(ParkJournalPath(till().data))) return false;
    (void)AppendActivityLog(till(), Logged(journal, "IS NO SALE OF THIS TILL, JOURNAL REMOVED"));
    return true;
  }
  const bool staged_there = !folder.empty() && IsFileThere(journal.staged);
  const bool published = (journal.booked || published_from_file) && !folder.empty() && !staged_there;
  if (!files::IsOwnFile(parked_out) && !published && IsFileThere(SaleNewPath(till().data))) {
    // The sale never left, or was opened here again: it stays open here.
    if (!AbandonPark(journal, folder, steps)) return false;
    (void)AppendActivityLog(till(), Logged(journal, "NOT STORED, SALE REOPENED"));
    return true;
  }
  if (!journal.booked && !published && files::IsOwnFile(parked_out)) {
    return ReopenParkedOut(journal, folder, steps, "NOT STORED");
  }
  if (folder.empty()) {
    (void)AppendActivityLog(till(), Logged(journal, "WAITS FOR THE STORAGE SERVER"));
    return false;
  }
  if (staged_there) {
    const int error = steps.Rename(journal.staged, ParkedSaleFile(folder, journal.name), false);
    if (error != 0 && IsFileThere(journal.staged)) {
      // The name was taken meanwhile: the sale opens here again, as at the park.
      if (error == EEXIST) return ReopenParkedOut(journal, folder, steps, "NAME IN USE");
      (void)AppendActivityLog(till(), Logged(journal, "WAITS FOR THE STORAGE SERVER"));
      return false;
    }
  }
  if (!EndPark(steps)) return false;
  (void)AppendActivityLog(till(), Logged(journal, "STORED"));
  return true;
}

// A kill while the park wrote this till's own copy leaves it under the
// temporary name the journal names: the park's own, written while the sale
// was still open here, so never the only copy of a sale. False when it
// stays.
bool Form1::RemoveLocalCopyLitter(const StorageJournal& journal, const StorageFileSteps& steps) {
  const fs::path local = LocalStorageFolder(till().data);
  const fs::path temporary = LocalCopyStagedName(journal, local);
  // Parked in this till's own folder, the name is the staged copy's itself.
  const bool own_folder = basic::EqualsIgnoringCase(journal.host, "localhost") ||
                          SameFolder(journal.staged.parent_path(), local);
  if (own_folder || temporary.empty() || temporary == journal.staged || !files::IsOwnFile(temporary)) return true;
  return steps.Remove(temporary);
}

// A park known only from its journal file (its record went with a database
// put back from a copy), with no SALE.PRK: the sale leaves SALE.NEW for
// SALE.PRK before its staged copy may take its name, and SALE.PRK goes only
// after, so the sale never left this till, or the park had ended. Open here,
// it keeps no copy to be recalled from this till's STORAGE folder, whether
// the storage till can be reached or not; the staged copy goes once it can
// be, when it holds what this park staged (another till's stays).
bool Form1::EndParkThatNeverLeft(const StorageJournal& journal, const fs::path& folder,
                                 const StorageFileSteps& steps) {
  const std::optional<std::string> open = files::ReadAll(SaleNewPath(till().data));
  const fs::path local = LocalStorageFolder(till().data);
  const fs::path copy = ParkedSaleFile(local, journal.name);
  const bool own_folder = basic::EqualsIgnoringCase(journal.host, "localhost") || SameFolder(folder, local);
  const bool copy_here = !own_folder && open && files::ReadAll(copy) == open;
  if (copy_here && !steps.Remove(copy)) return false;
  if (folder.empty()) {
    (void)AppendActivityLog(till(), Logged(journal, "WAITS FOR THE STORAGE SERVER"));
    return false;
  }
  const bool staged_here = IsFileThere(journal.staged) && StagedByThisPark(journal, open);
  if (staged_here && !steps.Remove(journal.staged)) return false;
  if (!steps.Remove(ParkJournalPath(till().data))) return false;
  const bool sale_here = open && (copy_here || staged_here);
  (void)AppendActivityLog(
      till(), Logged(journal, sale_here ? "NOT STORED, SALE REOPENED" : "IS NO SALE OF THIS TILL, JOURNAL REMOVED"));
  return true;
}

// Whether the staged copy is what this park wrote, whole (as its journal
// marks it) or cut short by a kill (what the open sale begins with): a
// temporary that is never the only copy of a sale.
bool Form1::StagedByThisPark(const StorageJournal& journal, const std::optional<std::string>& open) {
  const std::optional<std::string> staged = files::ReadAll(journal.staged);
  if (!staged) return false;
  return HoldsAsMarked(*staged, journal.parked) || (open && open->starts_with(*staged)) ||
         StagedCopyOfSaleHere(journal);
}

// Whether the journal's staged copy holds a sale this till holds: the one
// that left SALE.NEW for SALE.PRK, or the one still open.
bool Form1::StagedCopyOfSaleHere(const StorageJournal& journal) {
  const std::optional<std::string> staged = files::ReadAll(journal.staged);
  if (!staged) return false;
  for (const fs::path& sale : {ParkedOutPath(till().data), SaleNewPath(till().data)}) {
    if (files::ReadAll(sale) == staged) return true;
  }
  return false;
}

// A park known only from its journal file (its record went with a
// database put back from a copy) whose staged copy already took the sale's
// name: nothing is left under the staged name, and the sale waiting under
// its name holds SALE.PRK's very bytes. The sale has left this till.
bool Form1::ParkedSaleTookItsName(const StorageJournal& journal, const fs::path& folder) {
  if (folder.empty() || IsFileThere(journal.staged)) return false;
  const std::optional<std::string> parked_out = files::ReadAll(ParkedOutPath(till().data));
  return parked_out && files::ReadAll(ParkedSaleFile(folder, journal.name)) == parked_out;
}

// SALE.PRK becomes the open sale again, unless another sale is open here
// now: the park then waits for it to end.
bool Form1::ReopenParkedOut(const StorageJournal& journal, const fs::path& folder, const StorageFileSteps& steps,
                            std::string_view why) {
  if (IsFileThere(SaleNewPath(till().data)) ||
      !steps.Move(ParkedOutPath(till().data), SaleNewPath(till().data))) {
    (void)AppendActivityLog(till(), Logged(journal, std::string(why) + ", STORAGE WAITS"));
    return false;
  }
  if (!AbandonPark(journal, folder, steps)) return false;
  (void)AppendActivityLog(till(), Logged(journal, std::string(why) + ", SALE REOPENED"));
  return true;
}

// True when no recall is left under way.
bool Form1::FinishInterruptedRecall() {
  const StorageFileSteps steps([this] { AfterStorageFileStep(); });
  try {
    const std::optional<StorageJournal> journal = StorageJournalToFollow(StorageMove::kRecall, steps);
    return !journal || FinishRecall(*journal, steps);
  } catch (const db::DbError& error) {
    (void)AppendActivityLog(till(), std::string("STORAGE NOT FINISHED ") + error.what() + "  ");
    return false;
  }
}

bool Form1::FinishRecall(const StorageJournal& journal, const StorageFileSteps& steps) {
  const fs::path folder = ReachableStorageFolder(till(), journal.host);
  if (RecalledSaleOpened(journal)) {
    // Another hand's bytes under the taken name are never removed for it.
    const bool taken_as_parked = folder.empty() || TakenFileIsTheParkedSale(journal);
    if (!taken_as_parked) (void)AppendActivityLog(till(), Logged(journal, "TAKEN FILE HOLDS OTHER BYTES, LEFT ALONE"));
    if ((taken_as_parked && !ReleaseStagedCopy(journal, folder, steps)) || !RemoveOwnParkedCopy(journal, steps) ||
        !EndRecall(steps)) {
      return false;
    }
    (void)AppendActivityLog(till(), Logged(journal, "RECALLED"));
    return true;
  }
  if (journal.from_file && !folder.empty() && !TakenFileIsTheParkedSale(journal)) {
    // Not what its recall took: the file stays as it is, only the journal
    // found as a file goes.
    if (!ForgetOwnCopyRecall(journal, steps) || !steps.Remove(RecallJournalPath(till().data))) return false;
    (void)AppendActivityLog(till(), Logged(journal, "TAKEN FILE HOLDS OTHER BYTES, LEFT ALONE"));
    return true;
  }
  if (!PutParkedSaleBack(journal, folder, steps)) return false;
  (void)AppendActivityLog(till(), Logged(journal, "NOT RECALLED, STILL STORED"));
  return true;
}

// A recall names what it took by its bytes (an earlier build's names
// none): a file under the taken name that holds other bytes is not what it
// took.
bool Form1::TakenFileIsTheParkedSale(const StorageJournal& journal) {
  if (journal.parked.empty() || !IsFileThere(journal.staged)) return true;
  const std::optional<std::string> taken = files::ReadAll(journal.staged);
  return taken && HoldsAsMarked(*taken, journal.parked);
}

// The change is booked only once the recall's SALE.NEW is written whole
// under its staged name, and taken back when the recall is undone: while it
// is booked, the sale was opened here once nothing is left under that name,
// whether it is still open or was closed since. A record of an earlier
// build, without a staged name, goes by SALE.NEW's content. A journal found
// only as a file (its record went with a database put back from a copy)
// books nothing, so the disk alone decides.
bool Form1::RecalledSaleOpened(const StorageJournal& journal) {
  if (journal.from_file) return RecalledSaleStandsOpen(journal);
  if (!journal.booked) return false;
  if (!journal.sale_staged.empty()) return !IsFileThere(journal.sale_staged);
  const std::optional<std::string> open = files::ReadAll(SaleNewPath(till().data));
  return open && SaleFileBeginsAsMarked(*open, journal.sale_file);
}

// The recall's SALE.NEW took its name: nothing is left under its staged
// name, SALE.NEW begins as the recall wrote it, and the taken file, while it
// is there, is still the parked sale the recall took; once it is gone, the
// parked sale no longer waits under its name (a sale never taken was never
// recalled, whatever the file says).
bool Form1::RecalledSaleStandsOpen(const StorageJournal& journal) {
  if (journal.sale_staged.empty() || IsFileThere(journal.sale_staged)) return false;
  const std::optional<std::string> open = files::ReadAll(SaleNewPath(till().data));
  if (!open || !SaleFileBeginsAsMarked(*open, journal.sale_file)) return false;
  if (IsFileThere(journal.staged)) {
    const std::optional<std::string> taken = files::ReadAll(journal.staged);
    return taken && HoldsAsMarked(*taken, journal.parked);
  }
  const fs::path folder = ReachableStorageFolder(till(), journal.host);
  if (folder.empty()) return true;
  const std::optional<std::string> waiting = files::ReadAll(ParkedSaleFile(folder, journal.name));
  return !waiting || !HoldsAsMarked(*waiting, journal.parked);
}

// The recall's SALE.NEW, written whole under its staged name, takes the name
// SALE.NEW, which a link or anything else there keeps (it is never
// replaced). True when it did, as the disk shows it.
bool Form1::OpenRecalledSale(const StorageJournal& journal, const StorageFileSteps& steps) {
  (void)steps.Rename(journal.sale_staged, SaleNewPath(till().data), false);
  return !IsFileThere(journal.sale_staged) && files::IsOwnFile(SaleNewPath(till().data));
}

// The copy of the parked sale that this till keeps in its own STORAGE folder
// when it parked the sale on another till goes once the sale is recalled,
// so it cannot be recalled a second time from there while that till is off;
// only when it holds the very lines recalled. False when it stays.
bool Form1::RemoveOwnParkedCopy(const StorageJournal& journal, const StorageFileSteps& steps) {
  const fs::path local = LocalStorageFolder(till().data);
  if (journal.parked.empty() || basic::EqualsIgnoringCase(journal.host, "localhost") || !files::IsOwnFolder(local) ||
      SameFolder(StorageFolderOf(till(), journal.host), local)) {
    return true;
  }
  const fs::path copy = ParkedSaleFile(local, journal.name);
  const std::optional<std::string> held = files::ReadAll(copy);
  return !held || !HoldsAsMarked(*held, journal.parked) || steps.Remove(copy);
}

// The taken file goes back to wait under its name, the change taken back
// first and the recall's SALE.NEW, which never took its name, removed.
// False, logged, while it cannot: the journal stays.
bool Form1::PutParkedSaleBack(const StorageJournal& journal, const fs::path& folder, const StorageFileSteps& steps) {
  if (!SetStorageBooked(till(), StorageMove::kRecall, false, steps)) return false;
  if (!journal.sale_staged.empty() && !steps.Remove(journal.sale_staged)) return false;
  if (!ForgetOwnCopyRecall(journal, steps)) return false;
  if (folder.empty()) {
    (void)AppendActivityLog(till(), Logged(journal, "WAITS FOR THE STORAGE SERVER"));
    return false;
  }
  if (IsFileThere(journal.staged)) {
    const int error = steps.Rename(journal.staged, ParkedSaleFile(folder, journal.name), false);
    // Nothing but taking its name moves the staged file away.
    if (error != 0 && IsFileThere(journal.staged)) {
      (void)AppendActivityLog(
          till(), Logged(journal, error == EEXIST ? "NAME IN USE, RECALL WAITS" : "WAITS FOR THE STORAGE SERVER"));
      return false;
    }
  }
  return EndRecall(steps);
}

bool Form1::EndRecall(const StorageFileSteps& steps) {
  try {
    RemoveStorageRecord(till().media(), StorageMove::kRecall);
  } catch (const db::DbError&) {
    return false;
  }
  const fs::path journal_file = RecallJournalPath(till().data);
  return steps.Remove(journal_file);
}

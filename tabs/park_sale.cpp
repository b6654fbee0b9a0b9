// Parking the open sale: its file to the storage folder and to this till's
// own STORAGE folder, the order slip, then a new sale. A sale that cannot be
// stored whole stays open here, untouched; a park cut short by a failure is
// finished or undone by the next start (storage_journal.h tells the steps).
#include <cerrno>

#include "app/form1.h"
#include "app/till_activity_log.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "platform/devices/till_shares.h"
#include "platform/files/directories.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "sale/sale_so_far.h"
#include "tabs/parked_sale_files.h"
#include "tabs/storage_journal.h"
#include "tabs/storage_settings.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kNumberAfterLast = 9999;

std::int32_t NextStorageNumber(std::int32_t used) { return used + 1 == kNumberAfterLast ? 1 : used + 1; }

// A name taken by a parked sale is in use; one taken by a link, a folder or
// anything else that is no file says what stands there, for the shop to
// clear: "Storage 11 cannot be used (STORAGE\11.txt: a folder stands at its
// name)....sale not stored".
std::string NameTakenRefusal(const files::DataDirectory& data, const StorageLocation& location,
                             const std::string& name) {
  const std::string file_name = name + ".txt";
  const fs::path local = LocalStorageFolder(data);
  const bool shared = !SameFolder(location.folder, local);
  const std::string shared_name = "\\\\" + location.host + "\\C\\VELDO\\STORAGE\\" + file_name;
  std::optional<std::string> cause =
      shared ? files::WhatStandsInTheWay(shared_name, ParkedSaleFile(location.folder, name)) : std::nullopt;
  if (!cause) cause = files::WhatStandsInTheWay("STORAGE\\" + file_name, ParkedSaleFile(local, name));
  if (!cause) return "Storage " + name + " is still in use....sale not stored";
  return "Storage " + name + " cannot be used (" + *cause + ")....sale not stored";
}

// A storage file the park writes (STORAGE.PRK, SALE.PRK) that cannot be
// written, named with what stands in its way: "The sale could not be
// stored (STORAGE.PRK: a folder stands at its name)....sale not stored".
// This till's STORAGE folder itself keeps its own words.
std::string ParkFilesRefusal(const files::DataDirectory& data) {
  const files::OwnEntry folder = files::OwnEntryAt(LocalStorageFolder(data));
  if (folder != files::OwnEntry::kNone && folder != files::OwnEntry::kFolder) {
    return "Local STORAGE folder cannot be written....sale not stored";
  }
  const fs::path names[] = {ParkJournalPath(data), ParkedOutPath(data)};
  return "The sale could not be stored (" + StorageFilesInTheWay(names) + ")....sale not stored";
}

}  // namespace

void Form1::ParkOpenSale(const StorageLocation& location, const StorageSettings& settings) {
  if (!FinishInterruptedParking()) {
    return RefuseParking("A sale stored before is still on its way to the Storage Server....sale not stored");
  }
  // A recall of this sale whose last steps wait ends first, so nothing of
  // it acts on the sale parked now.
  (void)FinishInterruptedRecall();
  const bool recalled = Text5.Tag() != "0";
  // A recalled sale goes back under its own name.
  const std::string name = recalled ? Text5.Tag() : settings.posid + std::to_string(settings.storage_num);
  const fs::path sale_file = SaleNewPath(till().data);
  const std::optional<std::string> content = files::ReadAll(sale_file);
  if (!content) return RefuseParking("The sale file SALE.NEW is missing....sale not stored");
  // An account's lines stay with the account, whatever the screen's mode.
  if (IsAccountSale(ParseSaleFile(*content).records)) return RefuseParking("Storage not allowed in TAB / TABLE SALE....");
  if (!IsParkedSaleName(name)) return RefuseParking("Storage Server folder cannot be written....sale not stored");
  if (!ParkFilesAreOwn()) return RefuseParking(ParkFilesRefusal(till().data));
  if (NameInUse(location, name)) {
    // A number still in use is passed over, so the next press takes the next.
    if (!recalled) AdvanceStorageNumber(settings.storage_num);
    return RefuseParking(NameTakenRefusal(till().data, location, name));
  }
  if (!ParkSaleFile(location, name, *content, !recalled)) return;
  PrintStorageSlip(name, ParseSaleFile(*content).records);
  StartSaleAfterParking();
}

// The name is taken in the storage folder, or in this till's own STORAGE
// folder, where other tills park too: its local copy never replaces a file.
bool Form1::NameInUse(const StorageLocation& location, const std::string& name) {
  return IsFileThere(ParkedSaleFile(location.folder, name)) ||
         IsFileThere(ParkedSaleFile(LocalStorageFolder(till().data), name));
}

// The names a park writes are the till's own or free: a link or anything
// else planted there is left alone (and logged), and the sale stays open.
bool Form1::ParkFilesAreOwn() {
  const files::DataDirectory& data = till().data;
  const fs::path names[] = {ParkJournalPath(data), ParkedOutPath(data), LocalStorageFolder(data)};
  return StorageNamesAreOwn(till(), names);
}

// The sale leaves SALE.NEW for the storage folder, with the change its
// leaving makes to the counters: the storage number, and the sale's voids
// and refunds, which no longer count in the running totals (a recall does
// not add them back). False, with the message given and the sale open here,
// when it could not be stored. A step that reports a failure is judged by
// what is on disk, since a failed sync may follow a rename that was done.
bool Form1::ParkSaleFile(const StorageLocation& location, const std::string& name, const std::string& content,
                         bool new_name) {
  const SaleState& s = state();
  StorageJournal journal;
  journal.name = name;
  journal.host = location.host;
  journal.staged = devices::UniqueTemporaryName(ParkedSaleFile(location.folder, name));
  // What the staged copy holds: a start that knows the park only from its
  // journal file removes a staged copy only when it holds this.
  journal.parked = SaleFileMark(content);
  StorageChange& change = journal.change;
  change.voidcount = -s.sale_void_count;
  change.refundcount = -s.sale_refund_count;
  change.voidtotal = -s.sale_void_amount;
  change.refundtotal = -s.sale_refund_amount;
  try {
    if (new_name) {
      change.storage_num_from = till().media().OpenRecordset("media").Field("storage_num").ToLong();
      change.storage_num_to = NextStorageNumber(change.storage_num_from);
    }
    WriteStorageRecord(till().media(), StorageMove::kPark, journal);
  } catch (const std::exception&) {
    RefuseParking("The storage counters could not be booked....sale not stored");
    return false;
  }
  const StorageFileSteps steps([this] { AfterStorageFileStep(); });
  std::string refusal;
  if (!steps.WriteWhole(ParkJournalPath(till().data), FormatStorageJournal(journal))) {
    refusal = ParkFilesRefusal(till().data);
  } else if (!CopyToLocalStorage(location, journal, content, steps)) {
    refusal = "Local STORAGE folder cannot be written....sale not stored";
  } else if (!steps.Stage(content, journal.staged)) {
    refusal = "Storage Server folder cannot be written....sale not stored";
  } else if (!SetStorageBooked(till(), StorageMove::kPark, true, steps)) {
    refusal = "The storage counters could not be booked....sale not stored";
  } else if (!steps.Move(SaleNewPath(till().data), ParkedOutPath(till().data))) {
    refusal = "SALE.NEW could not be deleted....sale not stored";
  }
  if (!refusal.empty()) {
    (void)AbandonPark(journal, location.folder, steps);
    RefuseParking(refusal);
    return false;
  }
  // From here on the sale is no longer open here.
  if (!PublishParkedSale(journal, location, steps)) return false;
  (void)EndPark(steps);
  return true;
}

// This till's own copy, unless the storage folder is this till's own. It
// is written under the temporary name the journal names, so a kill before
// it took its name leaves nothing the start does not know.
bool Form1::CopyToLocalStorage(const StorageLocation& location, const StorageJournal& journal,
                               const std::string& content, const StorageFileSteps& steps) {
  const fs::path local = LocalStorageFolder(till().data);
  if (SameFolder(location.folder, local)) return true;
  const fs::path copy = ParkedSaleFile(local, journal.name);
  const fs::path temporary = LocalCopyStagedName(journal, local);
  // Never over a file of that name: another till's parked sale may wait there.
  const bool copied = !temporary.empty() && files::EnsureDirectory(local) && files::IsOwnFolder(local) &&
                      devices::PublishFile(content, temporary, copy).outcome == devices::NewFileOutcome::kDelivered;
  return (steps.Step() && copied) || (copied && files::ReadAll(copy) == content);
}

// The staged file takes the parked sale's name; when it cannot (another
// till parked a sale of that name meanwhile), the sale opens here again.
bool Form1::PublishParkedSale(const StorageJournal& journal, const StorageLocation& location,
                              const StorageFileSteps& steps) {
  const int error = steps.Rename(journal.staged, ParkedSaleFile(location.folder, journal.name), false);
  // Nothing but taking its name moves the staged file away.
  if (error == 0 || !IsFileThere(journal.staged)) return true;
  // Back as before the park: SALE.NEW first, so a failure on the way leaves
  // a park the next start undoes.
  if (steps.Move(ParkedOutPath(till().data), SaleNewPath(till().data))) {
    (void)AbandonPark(journal, location.folder, steps);
  }
  RefuseParking(error == EEXIST ? NameTakenRefusal(till().data, location, journal.name)
                                : "Storage Server folder cannot be written....sale not stored");
  return false;
}

// The sale, open here in SALE.NEW, stays open: the change is taken back and
// the copies the park made go (the staged one is left to a later start when
// its share cannot be reached now). False when the journal stays for the
// next start to end.
bool Form1::AbandonPark(const StorageJournal& journal, const fs::path& folder, const StorageFileSteps& steps) {
  if (!SetStorageBooked(till(), StorageMove::kPark, false, steps)) return false;
  const std::optional<std::string> open = files::ReadAll(SaleNewPath(till().data));
  const fs::path local = LocalStorageFolder(till().data);
  const fs::path copy = ParkedSaleFile(local, journal.name);
  const bool own_folder = basic::EqualsIgnoringCase(journal.host, "localhost") || SameFolder(folder, local);
  // The copy is this park's when it holds this sale: none stays to be
  // recalled from this till's folder while the sale is open here.
  if (!own_folder && open && files::ReadAll(copy) == open && !steps.Remove(copy)) return false;
  if (!ReleaseStagedCopy(journal, folder, steps)) return false;
  return EndPark(steps);
}

// SALE.PRK, the park's record, then its journal: a journal without its
// record only tells the start where to look.
bool Form1::EndPark(const StorageFileSteps& steps) {
  const fs::path parked_out = ParkedOutPath(till().data);
  if (files::IsOwnFile(parked_out) && !steps.Remove(parked_out)) return false;
  try {
    RemoveStorageRecord(till().media(), StorageMove::kPark);
  } catch (const db::DbError&) {
    return false;
  }
  const fs::path journal_file = ParkJournalPath(till().data);
  return steps.Remove(journal_file);
}

void Form1::AdvanceStorageNumber(std::int32_t used) {
  try {
    db::Recordset media = till().media().OpenRecordset("media");
    media.Edit();
    media.SetField("storage_num", basic::Variant(NextStorageNumber(used)));
    media.Update();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The next storage number could not be saved: ") + error.what());
  }
}

void Form1::RefuseParking(const std::string& message) {
  MsgBox(message);
  Frame5.SetVisible(false);
  info.TrySetFocus();
  info.SelectAll();
}

void Form1::StartSaleAfterParking() {
  SaleState& s = state();
  Frame5.SetVisible(false);
  s.sale_active = false;
  ResetSaleGrid();
  grid.SetTopRow(1);
  s.grid_row = 1;
  ResetSaleState(0);
  info.SetText("");
  s.sale_item_count = 0;
  s.sale_vat = basic::Currency();
}

void Form1::ListParkedSales(const std::filesystem::path& folder) {
  List3.SetVisible(true);
  Text6.SetVisible(true);
  Text6.SetText("STORAGES");
  for (const std::string& name : ParkedSaleFileNames(folder)) List3.AddItem(name);
  Text5.TrySetFocus();
}

// Parking the open sale: its file to the storage folder and to this till's
// own STORAGE folder, the order slip, then a new sale. A sale that cannot be
// stored whole stays open here, untouched; a park cut short by a failure is
// finished or undone by the next start (storage_journal.h tells the steps).
#include <cerrno>

#include "app/form1.h"
#include "app/till_activity_log.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "platform/devices/till_shares.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"
#include "tabs/parked_sale_files.h"
#include "tabs/storage_journal.h"
#include "tabs/storage_settings.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kNumberAfterLast = 9999;

std::int32_t NextStorageNumber(std::int32_t used) { return used + 1 == kNumberAfterLast ? 1 : used + 1; }

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

bool IsFileThere(const fs::path& file) {
  std::error_code error;
  return fs::exists(fs::symlink_status(file, error));
}

}  // namespace

void Form1::ParkOpenSale(const StorageLocation& location, const StorageSettings& settings) {
  if (!FinishInterruptedParking()) {
    return RefuseParking("A sale stored before is still on its way to the Storage Server....sale not stored");
  }
  const bool recalled = Text5.Tag() != "0";
  // A recalled sale goes back under its own name.
  const std::string name = recalled ? Text5.Tag() : settings.posid + std::to_string(settings.storage_num);
  const fs::path sale_file = SaleNewPath(till().data);
  const std::optional<std::string> content =
      IsFileThere(sale_file) ? files::ReadAll(sale_file) : std::optional<std::string>();
  if (!content) return RefuseParking("The sale file SALE.NEW is missing....sale not stored");
  if (!IsParkedSaleName(name)) return RefuseParking("Storage Server folder cannot be written....sale not stored");
  if (IsFileThere(ParkedSaleFile(location.folder, name))) {
    // A number still in use is passed over, so the next press takes the next.
    if (!recalled) AdvanceStorageNumber(settings.storage_num);
    return RefuseParking("Storage " + name + " is still in use....sale not stored");
  }
  const fs::path local = LocalStorageFolder(till().data);
  if (!SameFolder(location.folder, local) &&
      (!files::EnsureDirectory(local) || !devices::DeliverFile(sale_file, ParkedSaleFile(local, name)))) {
    return RefuseParking("Local STORAGE folder cannot be written....sale not stored");
  }
  if (!ParkSaleFile(location, name, *content, !recalled)) return;
  PrintStorageSlip(static_cast<float>(basic::Val(name)), ParseSaleFile(*content).records);
  StartSaleAfterParking();
}

// The sale leaves SALE.NEW for the storage folder, with the counters its
// leaving changes: the storage number, and the sale's voids and refunds,
// which no longer count in the running totals (a recall does not add them
// back). False, with the message given and the sale open here, when it
// could not be stored.
bool Form1::ParkSaleFile(const StorageLocation& location, const std::string& name, const std::string& content,
                         bool new_name) {
  const SaleState& s = state();
  StorageJournal journal;
  journal.name = name;
  journal.host = location.host;
  journal.staged = devices::UniqueTemporaryName(ParkedSaleFile(location.folder, name));
  try {
    journal.before = ReadStorageCounters(till().media());
    journal.after = journal.before;
    if (new_name) journal.after.storage_num = NextStorageNumber(journal.before.storage_num);
    journal.after.voidcount -= s.sale_void_count;
    journal.after.refundcount -= s.sale_refund_count;
    journal.after.voidtotal = journal.after.voidtotal - s.sale_void_amount;
    journal.after.refundtotal = journal.after.refundtotal - s.sale_refund_amount;
  } catch (const db::DbError&) {
    RefuseParking("The storage counters could not be booked....sale not stored");
    return false;
  } catch (const basic::OverflowError&) {
    RefuseParking("The storage counters could not be booked....sale not stored");
    return false;
  }
  const StorageFileSteps steps([this] { AfterStorageFileStep(); });
  const fs::path journal_file = ParkJournalPath(till().data);
  if (!steps.WriteWhole(journal_file, FormatStorageJournal(journal))) {
    RefuseParking("Local STORAGE folder cannot be written....sale not stored");
    return false;
  }
  if (!steps.Stage(content, journal.staged)) {
    (void)steps.Remove(journal_file);
    RefuseParking("Storage Server folder cannot be written....sale not stored");
    return false;
  }
  if (!BookStorageCounters(journal, true)) {
    (void)steps.Remove(journal.staged);
    (void)steps.Remove(journal_file);
    RefuseParking("The storage counters could not be booked....sale not stored");
    return false;
  }
  // From here on the sale is no longer open here.
  if (steps.Rename(SaleNewPath(till().data), ParkedOutPath(till().data), true) != 0) {
    (void)BookStorageCounters(journal, false);
    (void)steps.Remove(journal.staged);
    (void)steps.Remove(journal_file);
    RefuseParking("SALE.NEW could not be deleted....sale not stored");
    return false;
  }
  if (!PublishParkedSale(journal, location, steps)) return false;
  (void)steps.Remove(ParkedOutPath(till().data));
  (void)steps.Remove(journal_file);
  return true;
}

// The staged file takes the parked sale's name; when it cannot (another
// till parked a sale of that name meanwhile), the sale opens here again.
bool Form1::PublishParkedSale(const StorageJournal& journal, const StorageLocation& location,
                              const StorageFileSteps& steps) {
  const int error = steps.Rename(journal.staged, ParkedSaleFile(location.folder, journal.name), false);
  if (error == 0) return true;
  UndoPark(journal, steps);
  RefuseParking(error == EEXIST ? "Storage " + journal.name + " is still in use....sale not stored"
                                : "Storage Server folder cannot be written....sale not stored");
  return false;
}

// Back as before the park: SALE.NEW first, so a failure on the way leaves a
// park the next start undoes.
void Form1::UndoPark(const StorageJournal& journal, const StorageFileSteps& steps) {
  if (steps.Rename(ParkedOutPath(till().data), SaleNewPath(till().data), true) != 0) return;
  if (!BookStorageCounters(journal, false)) return;
  (void)steps.Remove(journal.staged);
  (void)steps.Remove(ParkJournalPath(till().data));
}

// The counters as the journal has them once the move is done, or as they
// were before it; set whole, so setting them again changes nothing.
bool Form1::BookStorageCounters(const StorageJournal& journal, bool done) {
  try {
    WriteStorageCounters(till().media(), done ? journal.after : journal.before);
    AfterStorageFileStep();
    return true;
  } catch (const db::DbError& error) {
    (void)AppendActivityLog(till(), std::string("STORAGE COUNTERS NOT BOOKED ") + error.what() + "  ");
    return false;
  }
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

// The sale's voids and refunds leave the running totals (a cancelled sale).
void Form1::TakeBackVoidsAndRefunds() {
  const SaleState& s = state();
  try {
    db::Recordset media = till().media().OpenRecordset("media");
    media.Edit();
    media.SetField("voidcount", basic::Variant(media.Field("voidcount").ToLong() - s.sale_void_count));
    media.SetField("refundcount", basic::Variant(media.Field("refundcount").ToLong() - s.sale_refund_count));
    media.SetField("voidtotal", basic::Variant(media.Field("voidtotal").ToCurrency() - s.sale_void_amount));
    media.SetField("refundtotal", basic::Variant(media.Field("refundtotal").ToCurrency() - s.sale_refund_amount));
    media.Update();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The void and refund totals could not be taken back: ") + error.what());
  } catch (const basic::OverflowError&) {
    MsgBox("The void and refund totals could not be taken back: they are full");
  }
}

void Form1::ListParkedSales(const std::filesystem::path& folder) {
  List3.SetVisible(true);
  Text6.SetVisible(true);
  Text6.SetText("STORAGES");
  for (const std::string& name : ParkedSaleFileNames(folder)) List3.AddItem(name);
  Text5.TrySetFocus();
}

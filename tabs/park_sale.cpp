// Parking the open sale: its file to the storage folder and to this till's
// own STORAGE folder, the order slip, then a new sale. A sale that cannot be
// stored whole stays open here, untouched.
#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "tabs/parked_sale_files.h"
#include "tabs/storage_settings.h"

namespace {

constexpr std::int32_t kNumberAfterLast = 9999;

}  // namespace


void Form1::ParkOpenSale(const std::filesystem::path& folder, const StorageSettings& settings) {
  const bool recalled = Text5.Tag() != "0";
  // A recalled sale goes back under its own name.
  const std::string name = recalled ? Text5.Tag() : settings.posid + std::to_string(settings.storage_num);
  const ParkOutcome outcome =
      ParkSaleFile(SaleNewPath(till().data), folder, LocalStorageFolder(till().data), name);
  if (!recalled && (outcome == ParkOutcome::kParked || outcome == ParkOutcome::kNameInUse)) {
    // A number still in use is passed over, so the next press takes the next.
    AdvanceStorageNumber(settings.storage_num);
  }
  if (outcome != ParkOutcome::kParked) {
    RefuseParking(outcome, name);
    return;
  }
  PrintStorageSlip(static_cast<float>(basic::Val(name)));
  std::error_code error;
  if (!std::filesystem::remove(SaleNewPath(till().data), error)) {
    // Kept open here, it must not also wait in the storage folder.
    std::filesystem::remove(folder / (name + ".txt"), error);
    MsgBox("SALE.NEW could not be deleted....sale not stored");
    return;
  }
  StartSaleAfterParking();
}

void Form1::AdvanceStorageNumber(std::int32_t used) {
  const std::int32_t next = used + 1 == kNumberAfterLast ? 1 : used + 1;
  try {
    db::Recordset media = till().media().OpenRecordset("media");
    media.Edit();
    media.SetField("storage_num", basic::Variant(next));
    media.Update();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The next storage number could not be saved: ") + error.what());
  }
}

void Form1::RefuseParking(ParkOutcome outcome, const std::string& name) {
  switch (outcome) {
    case ParkOutcome::kNoSaleFile:
      MsgBox("The sale file SALE.NEW is missing....sale not stored");
      break;
    case ParkOutcome::kNameInUse:
      MsgBox("Storage " + name + " is still in use....sale not stored");
      break;
    case ParkOutcome::kStorageFailed:
      MsgBox("Storage Server folder cannot be written....sale not stored");
      break;
    case ParkOutcome::kLocalFailed:
      MsgBox("Local STORAGE folder cannot be written....sale not stored");
      break;
    case ParkOutcome::kParked:
      break;
  }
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
  TakeBackVoidsAndRefunds();
  ResetSaleState(0);
  info.SetText("");
  s.sale_item_count = 0;
  s.sale_vat = basic::Currency();
}

// The parked sale's voids and refunds leave the running totals; a recall
// does not bring them back.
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

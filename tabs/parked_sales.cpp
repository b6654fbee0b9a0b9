// STORAGE in the "Function Keys" frame: parks the open sale on the storage
// host, lists the parked sales when no sale is open and the entry box is
// empty, and recalls the sale named (typed, picked or scanned) in the box.
#include <filesystem>

#include "app/form1.h"
#include "platform/basic/number_text.h"
#include "tabs/parked_sale_files.h"
#include "tabs/storage_settings.h"

namespace {

constexpr int kEnter = 13;
constexpr int kScannerEnd = 4;  // Ctrl+D after a scanned barcode

// The host's storage folder when the host can be reached: it answers the
// ping (asked first, before any of its files is looked at) and its share is
// its data directory. Empty otherwise.
std::filesystem::path StorageFolderReached(Till& till, const std::string& host) {
  if (!till.Reachable(host)) return {};
  return ReachableStorageFolder(till, host);
}

}  // namespace


void Form1::WireParkedSales() {
  storage.Click = [this] { storage_Click(); };
  Text5.KeyPress = [this](int& key_ascii) { Text5_KeyPress(key_ascii); };
  List3.Click = [this] { List3_Click(); };
  List3.DblClick = [this] { List3_DblClick(); };
  List3.KeyDown = [this](int& key_code, int shift) { List3_KeyDown(key_code, shift); };
}

void Form1::storage_Click() {
  SaleState& s = state();
  if (s.tab_open) {
    MsgBox("Storage not allowed in TAB / TABLE SALE....");
    Frame5.SetVisible(false);
    return;
  }
  if (MoneyTaken()) {
    MsgBox("CANNOT STORE A SALE ONCE AMOUNT HAS BEEN TENDERED.....");
    Frame5.SetVisible(false);
    return;
  }
  List3.Clear();
  const StorageSettings settings = ReadStorageSettings();
  const StorageLocation location = ReachStorageFolder(settings);
  if (location.folder.empty()) return;
  if (!MoveAsideRecalledOwnCopies(location)) return;
  if (s.sale_active) {
    ParkOpenSale(location, settings);
  } else if (Text5.Text().empty()) {
    ListParkedSales(location.folder);
    return;
  } else {
    RecallParkedSale(location);
  }
  Frame5.SetVisible(false);
  info.TrySetFocus();
  info.SelectAll();
}

// Enter, or the Ctrl+D a scanner sends after the slip's barcode.
void Form1::Text5_KeyPress(int& key_ascii) {
  if (key_ascii == kEnter || key_ascii == kScannerEnd) storage_Click();
}

void Form1::List3_Click() {
  const std::string entry = List3.Text();
  // An entry without ".txt" (some other file) is taken whole; the recall
  // then finds no parked sale of that name.
  Text5.SetText(entry.substr(0, entry.find(".txt")));
}

void Form1::List3_DblClick() { storage_Click(); }

void Form1::List3_KeyDown(int& key_code, int /*shift*/) {
  if (key_code == kEnter) storage_Click();
}

StorageSettings Form1::ReadStorageSettings() {
  db::Recordset media = till().media().OpenRecordset("media");
  StorageSettings settings;
  settings.storage_ip = media.Field("storage_ip").ToString();
  settings.storage_back = media.Field("storage_back").ToString();
  settings.storage_num = media.Field("storage_num").ToLong();
  settings.posid = basic::NumberText(std::int64_t{media.Field("posid").ToLong()});
  return settings;
}

// The storage host's folder, or the fallback's when the first cannot be
// reached: it does not answer, or it answers but its share is not its data
// directory (a share not mounted after a reboot). None (and the press ends)
// when the fallback cannot be reached either.
StorageLocation Form1::ReachStorageFolder(const StorageSettings& settings) {
  std::string host = settings.storage_ip;
  std::filesystem::path folder = StorageFolderReached(till(), host);
  if (folder.empty()) {
    host = settings.storage_back;
    MsgBox("Storage Server OFFLINE....defaulting to LOCAL PC....");
    folder = StorageFolderReached(till(), host);
  }
  if (!folder.empty()) return {host, folder};
  MsgBox("Storage Server cannot be reached...");
  Text5.SetText("");
  Text5.TrySetFocus();
  Frame5.SetVisible(false);
  ApplyTimerRule();
  return {host, {}};
}

// A sale recalled from this till's own copy while the storage till did not
// answer: the storage till's file of it is moved aside the first time that
// till answers again, before this till lists, parks or recalls there, so
// the sale is sold once (tabs/own_copy_recalls.h keeps the record).
#include <algorithm>

#include "app/form1.h"
#include "app/sale_recovery.h"
#include "app/till_activity_log.h"
#include "platform/basic/text_compare.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "tabs/own_copy_recalls.h"
#include "tabs/parked_sale_files.h"
#include "tabs/storage_journal.h"
#include "tabs/storage_settings.h"

namespace {

namespace fs = std::filesystem;

std::string Logged(const OwnCopyRecall& recall, std::string_view what) {
  return "STORAGE " + recall.name + " RECALLED FROM THIS TILL'S COPY, " + std::string(what) + "  ";
}

bool IsStorageHostOf(const StorageSettings& settings, std::string_view host) {
  return (!settings.storage_ip.empty() && basic::EqualsIgnoringCase(host, settings.storage_ip)) ||
         (!settings.storage_back.empty() && basic::EqualsIgnoringCase(host, settings.storage_back));
}

}  // namespace

// The storage till that still holds its file of a sale recalled from
// `location`: storage_ip, when the recall fell back to this till's own
// STORAGE folder because that till did not answer. Empty otherwise.
std::string Form1::StorageTillBehindOwnCopy(const StorageLocation& location) {
  const StorageSettings settings = ReadStorageSettings();
  const std::string& storage_till = settings.storage_ip;
  const fs::path local = LocalStorageFolder(till().data);
  if (storage_till.empty() || basic::EqualsIgnoringCase(location.host, storage_till) ||
      storage_till.find_first_of(",\r\n") != std::string::npos || !SameFolder(location.folder, local)) {
    return {};
  }
  const fs::path storage_folder = StorageFolderOf(till(), storage_till);
  if (storage_folder.empty() || basic::EqualsIgnoringCase(storage_till, "localhost") ||
      SameFolder(storage_folder, local)) {
    return {};
  }
  return storage_till;
}

// Anything but the till's own file under the record's name is left alone
// (StorageNamesAreOwn logs it at the start): nothing is read from it.
std::vector<OwnCopyRecall> Form1::ReadOwnCopyRecalls() {
  const fs::path record = OwnCopyRecallsPath(till().data);
  if (!files::IsOwnFile(record)) return {};
  const std::optional<std::string> text = files::ReadAll(record);
  return text ? ParseOwnCopyRecalls(*text) : std::vector<OwnCopyRecall>{};
}

bool Form1::RecordOwnCopyRecall(const OwnCopyRecall& recall, const StorageFileSteps& steps) {
  std::vector<OwnCopyRecall> recalls = ReadOwnCopyRecalls();
  const bool recorded = std::any_of(recalls.begin(), recalls.end(),
                                    [&](const OwnCopyRecall& held) { return SameOwnCopyRecall(held, recall); });
  if (recorded) return true;
  recalls.push_back(recall);
  return steps.WriteWhole(OwnCopyRecallsPath(till().data), FormatOwnCopyRecalls(recalls));
}

// A recall undone takes its record back: the sale waits under its name
// again, and the storage till's file of it stays.
bool Form1::ForgetOwnCopyRecall(const StorageJournal& journal, const StorageFileSteps& steps) {
  std::vector<OwnCopyRecall> recalls = ReadOwnCopyRecalls();
  const auto of_journal = [&](const OwnCopyRecall& held) {
    return held.name == journal.name && held.parked == journal.parked;
  };
  if (journal.parked.empty() || std::none_of(recalls.begin(), recalls.end(), of_journal)) return true;
  std::erase_if(recalls, of_journal);
  const fs::path record = OwnCopyRecallsPath(till().data);
  return recalls.empty() ? steps.Remove(record) : steps.WriteWhole(record, FormatOwnCopyRecalls(recalls));
}

// Before a press of STORAGE lists, parks or recalls on the storage till it
// reached. False, with the clerk told, when a file owed could not be moved
// aside: the press then does nothing there.
bool Form1::MoveAsideRecalledOwnCopies(const StorageLocation& location) {
  const std::optional<std::string> left = MoveAsideOwnCopiesOn(location.host, location.folder);
  if (!left) return true;
  MsgBox("Storage " + *left +
         " was recalled from this till's copy, but its file on the Storage Server could not be moved aside....storage "
         "not used");
  Frame5.SetVisible(false);
  ApplyTimerRule();
  return false;
}

// The start does it for every storage till that answers and whose share
// is reached; one that does not waits for the next start or press of STORAGE.
// Only this till's storage tills are asked: each till a copied or forged
// record names would cost the start a wait for its answer.
void Form1::MoveAsideRecalledOwnCopiesAtStart() {
  const StorageSettings settings = ReadStorageSettings();
  std::vector<std::string> hosts;
  for (const OwnCopyRecall& recall : ReadOwnCopyRecalls()) {
    if (!IsStorageHostOf(settings, recall.host)) continue;
    const bool seen = std::any_of(hosts.begin(), hosts.end(),
                                  [&](const std::string& host) { return basic::EqualsIgnoringCase(host, recall.host); });
    if (!seen) hosts.push_back(recall.host);
  }
  for (const std::string& host : hosts) {
    if (!till().Reachable(host)) continue;
    const fs::path folder = ReachableStorageFolder(till(), host);
    if (!folder.empty()) (void)MoveAsideOwnCopiesOn(host, folder);
  }
}

// The name of the first sale whose file on `host` could not be moved aside;
// nothing when every one owed there is done. A recall still under way ends
// first: one undone owes nothing.
std::optional<std::string> Form1::MoveAsideOwnCopiesOn(const std::string& host, const fs::path& folder) {
  const auto on_host = [&](const OwnCopyRecall& recall) { return basic::EqualsIgnoringCase(recall.host, host); };
  std::vector<OwnCopyRecall> recalls = ReadOwnCopyRecalls();
  const auto first = std::find_if(recalls.begin(), recalls.end(), on_host);
  if (first == recalls.end()) return std::nullopt;
  if (!FinishInterruptedRecall()) return first->name;
  recalls = ReadOwnCopyRecalls();
  // The record is outside input: only this till's storage tills are acted on.
  if (!IsStorageHostOf(ReadStorageSettings(), host)) return std::nullopt;
  const StorageFileSteps steps([this] { AfterStorageFileStep(); });
  const fs::path record = OwnCopyRecallsPath(till().data);
  while (true) {
    const auto next = std::find_if(recalls.begin(), recalls.end(), on_host);
    if (next == recalls.end()) return std::nullopt;
    if (!MoveAsideStorageFile(*next, folder, steps)) return next->name;
    const std::string name = next->name;
    recalls.erase(next);
    const bool forgotten =
        recalls.empty() ? steps.Remove(record) : steps.WriteWhole(record, FormatOwnCopyRecalls(recalls));
    if (!forgotten) return name;
  }
}

// The storage till's file of the sale goes under a name of its own beside
// it when it holds the very lines recalled; another sale under the name is
// left alone. After a kill the file already moved aside is found by its
// lines. Logged either way; false when the file stays under its name.
bool Form1::MoveAsideStorageFile(const OwnCopyRecall& recall, const fs::path& folder, const StorageFileSteps& steps) {
  const fs::path file = ParkedSaleFile(folder, recall.name);
  const std::optional<std::string> waiting = files::IsOwnFile(file) ? files::ReadAll(file) : std::nullopt;
  if (waiting && HoldsAsMarked(*waiting, recall.parked)) {
    const fs::path aside = SetAsideName(file, SetAsideStamp(till().clock.Now()));
    if (steps.Rename(file, aside, false) != 0 && IsFileThere(file)) return false;
    (void)AppendActivityLog(till(), Logged(recall, "ITS FILE ON " + recall.host + " MOVED ASIDE AS " +
                                                       aside.filename().string()));
    return true;
  }
  const std::string start = file.filename().string() + ".";
  for (const files::FolderEntry& entry : files::ListOwnFolder(folder)) {
    if (entry.kind != files::OwnEntry::kFile || !entry.name.starts_with(start)) continue;
    const std::optional<std::string> aside = files::ReadAll(folder / entry.name);
    if (!aside || !HoldsAsMarked(*aside, recall.parked)) continue;
    (void)AppendActivityLog(till(), Logged(recall, "ITS FILE ON " + recall.host + " MOVED ASIDE AS " + entry.name));
    return true;
  }
  (void)AppendActivityLog(till(), Logged(recall, waiting ? "ANOTHER SALE UNDER ITS NAME ON " + recall.host + " LEFT ALONE"
                                                         : "NO FILE OF IT ON " + recall.host));
  return true;
}

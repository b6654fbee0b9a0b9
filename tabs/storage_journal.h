// What a park or a recall under way records before it moves a file, so that
// the next start finishes or undoes it and the sale ends up in exactly one
// place: open on this till or waiting in the storage folder.
//
// The journal is kept twice: as a record in media.mdb, the till's own, which
// also says whether the move's change of the counters is booked (booking it
// and saying so are one commit), and as the file STORAGE.PRK or STORAGE.RCL
// in the data directory. The file lies where any PC of the shop can write,
// so it is outside input: it is taken only when it names a parked sale's
// marked temporary in the storage till's STORAGE folder, and never books
// anything; counters move only by the record's change, once.
//
// A park: the journal is written, the sale copied to this till's own
// STORAGE folder and staged in the storage folder under a marked temporary
// name, the change booked; then SALE.NEW is renamed SALE.PRK (from here on
// the sale is no longer open here), the staged file takes its name, and
// SALE.PRK and the journal go.
// A recall: the journal is written, the parked file renamed to its marked
// temporary name (one till wins it), SALE.NEW written under a marked
// temporary name of its own, the change booked; then that file is renamed
// SALE.NEW (from here on the sale is open here), and the taken file, this
// till's own copy of the parked sale (when it parked it) and the journal go.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

struct Till;
class StorageFileSteps;

// The change a park or a recall makes to the counters of media row 1: the
// storage number moves from one value to another (equal: it stays), the
// voids and refunds by the amounts given.
struct StorageChange {
  std::int32_t storage_num_from = 0;
  std::int32_t storage_num_to = 0;
  std::int32_t voidcount = 0;
  basic::Currency voidtotal;
  std::int32_t refundcount = 0;
  basic::Currency refundtotal;
};

enum class StorageMove { kPark, kRecall };

struct StorageJournal {
  std::string name;              // the parked sale's name
  std::string host;              // the storage host
  std::filesystem::path staged;  // the marked temporary name in the storage folder
  StorageChange change;
  bool booked = false;           // the change is in the counters
  // A recall's SALE.NEW as it wrote it (SaleFileMark): a SALE.NEW found is
  // the recall's when it begins so. A record goes by it only when an
  // earlier build wrote it (without `sale_staged`); a journal found only as
  // a file, by it and `sale_staged` together.
  std::string sale_file;
  // A recall's SALE.NEW, written whole under this marked temporary name in
  // the data directory before the change is booked, then renamed SALE.NEW:
  // while the change is booked, the recall's sale is open here (or was,
  // and closed since) exactly when nothing is under this name any more. A
  // new sale's SALE.NEW can never pass for it.
  std::filesystem::path sale_staged;
  // The parked sale as the recall took it (SaleFileMark), so the copy the
  // parking till kept of it is known.
  std::string parked;
  // Read from a journal file the previous build wrote, of which only the
  // names and, for a recall, whether its start had found no SALE.NEW (any
  // found later is another sale's) are taken.
  bool previous_build = false;
  bool sale_file_not_written = false;
  // Taken from the journal file, with no record of this till's: it then
  // acts only on a staged copy of a sale this till holds.
  bool from_file = false;
};

// The staged file is named relative to the storage folder and the recall's
// SALE.NEW relative to the data directory, so a journal still leads to them
// when the data directory or the share is found at another path (a copy
// restored elsewhere, another mount point).
std::string FormatStorageJournal(const StorageJournal& journal);
// The journal's names made whole again: the staged file in its host's
// storage folder (left as it is when the host names no till), the recall's
// SALE.NEW in the data directory. A whole name an earlier build wrote stays.
void PlaceStorageNames(const Till& till, StorageJournal& journal);
// Nothing for a text that is no journal. One without SALE_STAGED and PARKED
// (an earlier build's) is read without them. The previous build's journal
// (NAME, HOST, STAGED, BEFORE, AFTER, SALE_FILE_NOT_WRITTEN) is read
// without its figures: nothing to book.
std::optional<StorageJournal> ParseStorageJournal(std::string_view text);

// Whether `staged` is a marked temporary name (a delivery's) of the parked
// sale `name` in `folder`.
bool IsStagedNameOf(const std::filesystem::path& staged, const std::filesystem::path& folder,
                    const std::string& name);

// The marked temporary name under which a park writes this till's own copy
// in `local_folder`: the staged file's letters, so the park's journal names
// it too and a start removes it as the park's own, never another's. Empty
// when the staged name is none of a delivery's.
std::filesystem::path LocalCopyStagedName(const StorageJournal& journal, const std::filesystem::path& local_folder);

// What tells a file's content: its length and fingerprint. A sale goes on
// with lines added behind, so a file is the one marked when it begins with
// that text, or holds it exactly.
std::string SaleFileMark(std::string_view sale_file);
bool SaleFileBeginsAsMarked(std::string_view sale_file, std::string_view mark);
bool HoldsAsMarked(std::string_view content, std::string_view mark);

// The name under which a recall writes SALE.NEW before it takes its name;
// whether `staged` is one (of the data directory `root`).
std::filesystem::path StagedSaleFileName(const files::DataDirectory& data);
bool IsStagedSaleFileName(const std::filesystem::path& staged, const files::DataDirectory& data);

// The journal's record in media.mdb, if any.
std::optional<StorageJournal> ReadStorageRecord(db::Database& media, StorageMove move);
// Records `journal` (in place of any record of the same move), in one commit.
void WriteStorageRecord(db::Database& media, StorageMove move, const StorageJournal& journal);
void RemoveStorageRecord(db::Database& media, StorageMove move);

// Books the record's change (`booked`) or takes it back, and says so in the
// record, in one commit; nothing when the record already says so (with no
// record, nothing is booked). True when the record then says `booked`,
// decided from the record, not from the error of the commit; failures are
// logged. `steps` runs its step after the commit. `also_booked` runs inside
// that commit (a recall records the rows it books as booked there).
bool SetStorageBooked(Till& till, StorageMove move, bool booked, const StorageFileSteps& steps,
                      const std::function<void(db::Database&)>& also_booked = {});

// A staged copy that could not be removed from its storage folder then (the
// share was not reachable): removed by a later start.
struct StorageLitter {
  std::int64_t id = 0;
  std::string host;
  std::filesystem::path staged;
};
void RecordStorageLitter(db::Database& media, const std::string& host, const std::filesystem::path& staged);
std::vector<StorageLitter> ReadStorageLitter(Till& till);
void RemoveStorageLitter(db::Database& media, std::int64_t id);

// Whether each of `names` holds nothing or what the till keeps there: a
// regular file, or a real folder for this till's STORAGE folder. Anything
// else (a link, say) is left alone and logged ("SALE.PRK IS NOT THE TILL'S
// OWN FILE, LEFT ALONE"); false when one is.
bool StorageNamesAreOwn(Till& till, std::span<const std::filesystem::path> names);

// Why the storage files `names` (STORAGE.PRK, STORAGE.RCL, this till's
// STORAGE folder) cannot be written, as the clerk is told it: "STORAGE.PRK:
// a folder stands at its name" for the first one something stands in the
// way of; with nothing in the way (a full disk), "STORAGE.PRK could not be
// written" for the first of them.
std::string StorageFilesInTheWay(std::span<const std::filesystem::path> names);

// The park's journal, the parked sale's file once it left SALE.NEW, and the
// recall's journal, in the data directory.
std::filesystem::path ParkJournalPath(const files::DataDirectory& data);
std::filesystem::path ParkedOutPath(const files::DataDirectory& data);
std::filesystem::path RecallJournalPath(const files::DataDirectory& data);

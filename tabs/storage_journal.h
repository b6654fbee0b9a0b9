// What a park or a recall under way records before it moves a file, so that
// the next start finishes or undoes it and the sale ends up in exactly one
// place: open on this till or waiting in the storage folder.
//
// A park: the journal STORAGE.PRK is written, the sale staged in the storage
// folder under a temporary name and the counters booked; then SALE.NEW is
// renamed SALE.PRK (from here on the sale is no longer open here), the
// staged file takes its name, and SALE.PRK and the journal go.
// A recall: the journal STORAGE.RCL is written, the parked file renamed to
// its temporary name (one till wins it); then SALE.NEW is written (from here
// on the sale is open here), the counters booked, and the temporary file and
// the journal go.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// The counters of media row 1 a park or a recall changes.
struct StorageCounters {
  std::int32_t storage_num = 1;
  std::int32_t voidcount = 0;
  basic::Currency voidtotal;
  std::int32_t refundcount = 0;
  basic::Currency refundtotal;
};

StorageCounters ReadStorageCounters(db::Database& media);
// Sets them, all in one update (throws db::DbError).
void WriteStorageCounters(db::Database& media, const StorageCounters& counters);

struct StorageJournal {
  std::string name;                   // the parked sale's name
  std::string host;                   // the storage host
  std::filesystem::path staged;       // the temporary name in the storage folder
  StorageCounters before;             // the counters as they were
  StorageCounters after;              // the counters once the move is done
  // A recall's start found no SALE.NEW: a SALE.NEW found later is another sale.
  bool sale_file_not_written = false;
};

std::string FormatStorageJournal(const StorageJournal& journal);
// Nothing for a text that is no journal.
std::optional<StorageJournal> ParseStorageJournal(std::string_view text);

// The park's journal, the parked sale's file once it left SALE.NEW, and the
// recall's journal, in the data directory.
std::filesystem::path ParkJournalPath(const files::DataDirectory& data);
std::filesystem::path ParkedOutPath(const files::DataDirectory& data);
std::filesystem::path RecallJournalPath(const files::DataDirectory& data);

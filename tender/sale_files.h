// The files a closed sale moves through: SALE.NEW becomes SALE.OLD, with a
// copy in the receipt folder and its lines appended to the day journal.
//
// The steps run in an order that can be run again from the start after a
// failure at any point, each file ending up written exactly once: the
// receipt copy is replaced whole, the journal is appended to only when it
// does not already end with the sale, and the rename of SALE.NEW over
// SALE.OLD (one atomic step) comes last, so SALE.NEW stays in place until
// every copy of it is made.
//
// The rename is not flushed to disk: a power cut may bring SALE.NEW back,
// and the next start then finds every database file recording that sale
// (tender/close_record.h) and only runs these steps again. Nothing can book
// another sale over those records first: the next sale's SALE.NEW is made
// with a flush of the data directory, which makes the rename durable too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/sale_record.h"
#include "platform/files/data_directory.h"
#include "tender/sale_close.h"

struct ClosedSaleFiles {
  std::filesystem::path sale_new;
  std::filesystem::path sale_old;
  std::filesystem::path receipt_copy;  // RECEIPT\<receipt number>.txt
  std::filesystem::path journal;       // JNL\<day code>.TXT
  // The till's own names of the two copies, for kept work and messages.
  std::string receipt_copy_name;
  std::string journal_name;
};

// The step of the move that failed.
struct SaleFilesFailure {
  std::string reason;          // "cannot append to 5032026.TXT: Is a directory"
  std::filesystem::path file;  // the file it could not write
  std::string error;           // the system's words for the failure: "Is a directory"
  // The journal's length before its append was tried: a write reported
  // failed may have happened, so its lines belong there and nowhere else.
  std::optional<std::int64_t> journal_place;
  // The till's name of `file` when it is none of the sale's own files.
  std::string name = {};
};

// Lines a close owes to a file besides its sale's own (a pay out's line, an
// account's files), and the file's length before they were tried: a write
// reported failed may have happened, so they belong there.
struct OwedLines {
  std::string path;  // the till's form, "reports\PO532026.txt"
  std::vector<std::string> lines;
  std::optional<std::int64_t> place = std::nullopt;
  // A settled account's file (TAB<n>.NEW): n, its end following its lines.
  int ends_account = 0;
};

// What a close owes beyond its sale's own files, and why it is not written.
struct OwedByClose {
  std::vector<OwedLines> lines;
  SaleFilesFailure failure;
};

// SALE.NEW's bytes and lines as a close read it back once its rows were in.
struct SaleReadBackFile {
  const std::string& bytes;
  const std::vector<SaleRecord>& records;
};

ClosedSaleFiles SaleFilesOf(const files::DataDirectory& data, int receipt_number, const std::string& day_code);

// The day journal's lines of a sale: each record read and written again,
// so a code written bare comes out quoted, as every journal line is.
std::string JournalText(const std::vector<SaleRecord>& records);

// True when the journal's last bytes are `text`.
bool JournalEndsWith(const std::filesystem::path& journal, const std::string& text);

// Copies SALE.NEW to the receipt copy, appends its lines to the journal
// (unless `journal_checked` finds them already there) and renames it over
// SALE.OLD, making the RECEIPT and JNL folders when missing. The step that
// failed, if one did; the steps after it are not run.
// `after_step` is called after each step. `read_back`: SALE.NEW as the close
// read it back after its rows, the bytes its records name, copied instead
// of reading the file again (none: the file is read).
std::optional<SaleFilesFailure> MoveClosedSaleFiles(const ClosedSaleFiles& files, bool journal_checked,
                                               const std::function<void(CloseStep)>& after_step,
                                               const SaleReadBackFile* read_back = nullptr);

// Appends the close's own line (a pay out's line in the paid-out file) to its
// file in the data directory, making its folder when missing, unless the
// file already ends with it (a close completed again). The reason when it
// could not be written.
std::optional<std::string> AppendClosingFileLine(const files::DataDirectory& data, const ClosingFileLine& file_line);

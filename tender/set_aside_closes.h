// What a close set aside still owes to its files, kept in a file of its own
// in the data directory's ASIDE folder (ASIDE\<receipt number>.txt) beside
// the kept work that media.mdb records for it. Putting media.mdb back from a
// copy takes those records with it, never this file: the start records the
// work again from it (the work finds done what is done), and no later close
// takes a number a waiting close holds. The file goes once media.mdb keeps
// no work of its close.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/pending_work.h"
#include "platform/files/data_directory.h"

// Lines owed to a file at a fixed place (the file's length before them).
struct OwedAppend {
  std::string path;  // the till's form, "JNL\5032026.TXT"
  std::int64_t place = 0;
  std::string content;  // the bytes that go there
};

struct SetAsideClose {
  int receipt_number = 0;
  // The order closes were set aside in: their lines keep it in shared files.
  std::int64_t sequence = 0;
  std::string sale;                // the closed SALE.NEW's bytes
  std::string receipt_copy_name;   // "RECEIPT\42.txt"; empty when written
  bool sale_old_owed = false;      // SALE.OLD still to be replaced by the sale
  std::vector<OwedAppend> appends;
};

// The record's file, in the till's form of paths.
std::string SetAsideCloseName(int receipt_number);

// Writes the record whole, flushed, before the kept work it mirrors is
// committed. The reason when it could not be written.
std::optional<std::string> WriteSetAsideClose(const files::DataDirectory& data, const SetAsideClose& close);

// Every readable record, in the order set aside. A file that cannot be read
// as one is left alone.
std::vector<SetAsideClose> ReadSetAsideCloses(const files::DataDirectory& data);

// The sequence the next close set aside takes.
std::int64_t NextSetAsideSequence(const files::DataDirectory& data);

// The receipt numbers closes still waiting hold.
std::set<int> WaitingReceiptNumbers(const files::DataDirectory& data);

// Whether any of `waiting` is work of `close`.
bool KeepsWorkOf(const std::vector<PendingWork>& waiting, const SetAsideClose& close);

// Inside media.mdb's transaction: the work of `close` recorded again, as the
// set-aside recorded it (after media.mdb was put back from a copy).
void RecordSetAsideWorkAgain(db::Database& media, const files::DataDirectory& data, const SetAsideClose& close);

// Removes the records of closes whose work media.mdb no longer keeps
// (`waiting`: all it keeps now) and cuts the others down to what still
// waits, at the counter and at the start alike. Logged nowhere: a record
// left is found done at the next look.
void ForgetSettledCloses(const files::DataDirectory& data, const std::vector<PendingWork>& waiting);

/*
 * Keeps the journal of a park or a recall as a pending-work record in the till's media database,
 * and books or takes back its change to the media counters. The park, recall and litter records
 * all share the kind kPendingStorageMove, and the path alone tells them apart. A journal is stored
 * as CRLF-ended KEY=value lines that FormatStorageJournal writes and ParseStorageJournal reads in
 * three layouts. SetStorageBooked changes the counters and rewrites the record in one transaction,
 * then rereads the record to decide its result. The remaining helpers check staged temporary names
 * and compare sale files by length and fingerprint.
 */
#include "tabs/storage_journal.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

#include "app/pending_work_completion.h"
#include "app/till.h"
#include "app/till_activity_log.h"
#include "common/pending_work.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/basic/fingerprint.h"
#include "platform/basic/split.h"
#include "platform/basic/variant.h"
#include "platform/db/db_error.h"
#include "platform/devices/till_shares.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/temporary_names.h"
#include "platform/files/text_file.h"
#include "tabs/parked_sale_files.h"

namespace {

// Pending-work paths of the three record sorts; RemoveRecords and FindRecord match on these exact
// strings.
constexpr std::string_view kParkRecord = "PARK";
constexpr std::string_view kRecallRecord = "RECALL";
constexpr std::string_view kLitterRecord = "LITTER";

// Every move other than kPark maps to the RECALL record.
std::string_view RecordPath(StorageMove move) { return move == StorageMove::kPark ? kParkRecord : kRecallRecord; }

// Six integers in the order ChangeOf reads them, with totals as raw currency: from 3 to 4, one
// void of raw 250, no refunds gives "3,4,1,250,0,0".
std::string ChangeText(const StorageChange& c) {
  return std::to_string(c.storage_num_from) + "," + std::to_string(c.storage_num_to) + "," +
         std::to_string(c.voidcount) + "," + std::to_string(c.voidtotal.raw()) + "," + std::to_string(c.refundcount) +
         "," + std::to_string(c.refundtotal.raw());
}

template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
  // from_chars accepts no leading whitespace or '+', and reports out-of-range values as an error,
  // not as a clipped value.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12a" and an empty text both fail.
  return error == std::errc() && end == text.data() + text.size();
}

// `count` whole numbers between commas.
bool AreFigures(std::string_view text, std::size_t count) {
  const std::vector<std::string_view> parts = basic::Split(text, ',');
  // A scratch value: the figures are only tested for form and then discarded.
  std::int64_t figure = 0;
  return parts.size() == count &&
         std::all_of(parts.begin(), parts.end(), [&figure](std::string_view part) { return ReadNumber(part, figure); });
}

// Matched by position, so the order of lines in a journal is part of its format.
constexpr std::string_view kJournalKeys[] = {"NAME=",   "HOST=",      "STAGED=",       "CHANGE=",
                                             "BOOKED=", "SALE_FILE=", "SALE_STAGED=", "PARKED="};
// An earlier build's: without the last two.
constexpr std::size_t kEarlierJournalKeys = 6;
// The previous build's: the counters before and after the move, in full.
constexpr std::string_view kPreviousJournalKeys[] = {"NAME=",  "HOST=",  "STAGED=",
                                                     "BEFORE=", "AFTER=", "SALE_FILE_NOT_WRITTEN="};

// The values of `lines` when each begins with its key, in order.
std::optional<std::vector<std::string_view>> KeyedValues(const std::vector<std::string>& lines,
                                                         std::span<const std::string_view> keys) {
  // A journal with one line too many or too few is rejected, not read in part.
  if (lines.size() != keys.size()) return std::nullopt;
  std::vector<std::string_view> values;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (!lines[n].starts_with(keys[n])) return std::nullopt;
    // The views point into `lines`, so they are valid only while the caller keeps that vector.
    values.push_back(std::string_view(lines[n]).substr(keys[n].size()));
  }
  return values;
}

std::optional<StorageChange> ChangeOf(std::string_view text) {
  const std::vector<std::string_view> parts = basic::Split(text, ',');
  StorageChange c;
  std::int64_t voidtotal = 0;
  std::int64_t refundtotal = 0;
  // Counts must fit int32 and totals int64; any other part count or an unreadable part rejects the
  // whole change.
  if (parts.size() != 6 || !ReadNumber(parts[0], c.storage_num_from) || !ReadNumber(parts[1], c.storage_num_to) ||
      !ReadNumber(parts[2], c.voidcount) || !ReadNumber(parts[3], voidtotal) || !ReadNumber(parts[4], c.refundcount) ||
      !ReadNumber(parts[5], refundtotal)) {
    return std::nullopt;
  }
  c.voidtotal = basic::Currency::FromRaw(voidtotal);
  c.refundtotal = basic::Currency::FromRaw(refundtotal);
  return c;
}

// The counters with `change` booked (`sign` 1) or taken back (-1). The
// storage number moves only from where the change found it.
void ApplyChange(db::Recordset& row, const StorageChange& change, int sign) {
  const std::int32_t storage_num = row.Field("storage_num").ToLong();
  // Example with from 5 and to 6: booking with the row at 5 sets 6, and undoing with the row at 6
  // sets 5. A row at 7 keeps its storage number, yet the counts and totals below still shift.
  if (sign > 0 && storage_num == change.storage_num_from) {
    row.SetField("storage_num", basic::Variant(change.storage_num_to));
  } else if (sign < 0 && storage_num == change.storage_num_to) {
    row.SetField("storage_num", basic::Variant(change.storage_num_from));
  }
  // SetStorageBooked catches basic::OverflowError from this work, so full counters leave the
  // transaction uncommitted.
  const auto moved = [sign](basic::Currency total, basic::Currency by) { return sign > 0 ? total + by : total - by; };
  row.SetField("voidcount", basic::Variant(row.Field("voidcount").ToLong() + sign * change.voidcount));
  row.SetField("refundcount", basic::Variant(row.Field("refundcount").ToLong() + sign * change.refundcount));
  row.SetField("voidtotal", basic::Variant(moved(row.Field("voidtotal").ToCurrency(), change.voidtotal)));
  row.SetField("refundtotal", basic::Variant(moved(row.Field("refundtotal").ToCurrency(), change.refundtotal)));
}

std::optional<PendingWork> FindRecord(db::Database& media, std::string_view path) {
  // Reads every pending-work record on each call and returns the first one that matches.
  for (PendingWork& work : ReadPendingWork(media)) {
    if (work.kind == kPendingStorageMove && work.path == path) return std::move(work);
  }
  return std::nullopt;
}

// Inside the caller's transaction: every record of the move, in one read.
void RemoveRecords(db::Database& media, std::string_view path) {
  for (const PendingWork& work : ReadPendingWork(media)) {
    // Removes every matching record, not just the first, so duplicates go as well.
    if (work.kind == kPendingStorageMove && work.path == path) RemovePendingWork(media, work.id);
  }
}

}  // namespace

std::string FormatStorageJournal(const StorageJournal& journal) {
  // Only file names are written for the two paths; PlaceStorageNames joins them to their folders
  // again. BOOKED is written as "1" or "0", the only values the parser accepts.
  return "NAME=" + journal.name + "\r\nHOST=" + journal.host + "\r\nSTAGED=" + journal.staged.filename().string() +
         "\r\nCHANGE=" + ChangeText(journal.change) + "\r\nBOOKED=" + (journal.booked ? "1" : "0") +
         "\r\nSALE_FILE=" + journal.sale_file + "\r\nSALE_STAGED=" + journal.sale_staged.filename().string() +
         "\r\nPARKED=" + journal.parked + "\r\n";
}

void PlaceStorageNames(const Till& till, StorageJournal& journal) {
  const std::filesystem::path folder = StorageFolderOf(till, journal.host);
  // A staged name that is already absolute, or a host with no storage folder, leaves the name
  // unchanged.
  if (journal.staged.is_relative() && !folder.empty()) journal.staged = folder / journal.staged;
  // An empty sale_staged means no staged SALE.NEW, and it must not become the data root itself.
  if (journal.sale_staged.is_relative() && !journal.sale_staged.empty()) {
    journal.sale_staged = till.data.root() / journal.sale_staged;
  }
}

std::optional<StorageJournal> ParseStorageJournal(std::string_view text) {
  const std::vector<std::string> lines = files::SplitLines(text);
  std::optional<std::vector<std::string_view>> values = KeyedValues(lines, kJournalKeys);
  // Falls back to the six-key layout, which reads as the current one without SALE_STAGED and
  // PARKED.
  if (!values) values = KeyedValues(lines, std::span(kJournalKeys).first(kEarlierJournalKeys));
  // Set only when both the current and the earlier layouts fail.
  const bool previous_build = !values;
  if (previous_build) values = KeyedValues(lines, kPreviousJournalKeys);
  if (!values) return std::nullopt;
  const std::vector<std::string_view>& v = *values;
  StorageJournal journal;
  journal.name = v[0];
  journal.host = v[1];
  journal.staged = std::string(v[2]);
  // A journal with an empty STAGED value is rejected in every layout.
  if (journal.staged.empty()) return std::nullopt;
  if (previous_build) {
    // Its figures are only checked for their form: no file's figures are booked.
    if (!AreFigures(v[3], 5) || !AreFigures(v[4], 5) || (v[5] != "0" && v[5] != "1")) return std::nullopt;
    journal.previous_build = true;
    journal.sale_file_not_written = v[5] == "1";
    // Returned with a zero change that is not booked, so nothing from this journal reaches the
    // counters.
    return journal;
  }
  const std::optional<StorageChange> change = ChangeOf(v[3]);
  if (!change || (v[4] != "0" && v[4] != "1")) return std::nullopt;
  journal.change = *change;
  journal.booked = v[4] == "1";
  journal.sale_file = v[5];
  // In the earlier layout, sale_staged and parked stay empty.
  if (v.size() > kEarlierJournalKeys) {
    journal.sale_staged = std::string(v[6]);
    journal.parked = v[7];
  }
  return journal;
}

bool IsStagedNameOf(const std::filesystem::path& staged, const std::filesystem::path& folder,
                    const std::string& name) {
  const std::string file_name = staged.filename().string();
  const std::string start = files::TemporaryFileName(name + ".txt", "");
  // The name must be exactly the temporary prefix plus kDeliveryLetters characters, directly in
  // `folder`. An empty folder never matches.
  return IsParkedSaleName(name) && !folder.empty() && staged.parent_path() == folder &&
         file_name.size() == start.size() + files::kDeliveryLetters && file_name.starts_with(start) &&
         files::IsTemporaryFileName(file_name, files::kDeliveryLetters);
}

std::filesystem::path LocalCopyStagedName(const StorageJournal& journal, const std::filesystem::path& local_folder) {
  // Passing the staged file's own parent checks only the shape of the name, not where it lies.
  if (!IsStagedNameOf(journal.staged, journal.staged.parent_path(), journal.name)) return {};
  const std::string file_name = journal.staged.filename().string();
  // The local copy reuses the staged file's last letters, so the two share them.
  const std::string letters = file_name.substr(file_name.size() - files::kDeliveryLetters);
  return local_folder / files::TemporaryFileName(journal.name + ".txt", letters);
}

std::string SaleFileMark(std::string_view sale_file) {
  // Gives "<length>:<fingerprint>", for example "120:" followed by the fingerprint of a 120-byte
  // file.
  return std::to_string(sale_file.size()) + ":" + basic::Fingerprint(sale_file);
}

bool SaleFileBeginsAsMarked(std::string_view sale_file, std::string_view mark) {
  const std::vector<std::string_view> parts = basic::Split(mark, ':');
  std::size_t length = 0;
  // A malformed mark, or a length longer than the file, fails without computing a fingerprint.
  if (parts.size() != 2 || !ReadNumber(parts[0], length) || length > sale_file.size()) return false;
  return basic::Fingerprint(sale_file.substr(0, length)) == parts[1];
}

// An exact match: the length and the fingerprint of the whole content must both agree.
bool HoldsAsMarked(std::string_view content, std::string_view mark) { return SaleFileMark(content) == mark; }

std::filesystem::path StagedSaleFileName(const files::DataDirectory& data) {
  return devices::UniqueTemporaryName(SaleNewPath(data));
}

bool IsStagedSaleFileName(const std::filesystem::path& staged, const files::DataDirectory& data) {
  const std::string file_name = staged.filename().string();
  // The same shape test as IsStagedNameOf, but based on SALE.NEW and tied to the data root.
  const std::string start = files::TemporaryFileName("SALE.NEW", "");
  return staged.parent_path() == data.root() && file_name.size() == start.size() + files::kDeliveryLetters &&
         file_name.starts_with(start) && files::IsTemporaryFileName(file_name, files::kDeliveryLetters);
}

std::optional<StorageJournal> ReadStorageRecord(db::Database& media, StorageMove move) {
  const std::optional<PendingWork> record = FindRecord(media, RecordPath(move));
  // A missing record and unreadable content both give nothing.
  return record ? ParseStorageJournal(record->content) : std::nullopt;
}

void WriteStorageRecord(db::Database& media, StorageMove move, const StorageJournal& journal) {
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  // Removal and insertion share one transaction, so after the commit at most one record of the
  // move remains.
  RemoveRecords(media, RecordPath(move));
  RecordPendingWork(media, {0, std::string(kPendingStorageMove), std::string(RecordPath(move)), 0,
                            FormatStorageJournal(journal)});
  transaction.Commit();
}

void RemoveStorageRecord(db::Database& media, StorageMove move) {
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  RemoveRecords(media, RecordPath(move));
  transaction.Commit();
}

bool SetStorageBooked(Till& till, StorageMove move, bool booked, const StorageFileSteps& steps,
                      const std::function<void(db::Database&)>& also_booked) {
  db::Database& media = till.media();
  try {
    db::Transaction transaction(media, db::TransactionSpan::kOneFile);
    const std::optional<PendingWork> record = FindRecord(media, RecordPath(move));
    std::optional<StorageJournal> journal = record ? ParseStorageJournal(record->content) : std::nullopt;
    // Nothing is written when there is no record, it cannot be parsed, or it already says
    // `booked`.
    if (journal && journal->booked != booked) {
      db::Recordset row = media.OpenRecordset("media");
      row.Edit();
      ApplyChange(row, journal->change, booked ? 1 : -1);
      row.Update();
      journal->booked = booked;
      // Taking the change back also clears the SALE.NEW mark.
      if (!booked) journal->sale_file.clear();
      ReplacePendingWorkContent(media, record->id, FormatStorageJournal(*journal));
      // Runs before the commit, so its writes stand or fall with the counters.
      if (also_booked) also_booked(media);
      transaction.Commit();
    }
  } catch (const db::DbError& error) {
    (void)AppendActivityLog(till, std::string("STORAGE COUNTERS NOT BOOKED ") + error.what() + "  ");
  } catch (const basic::OverflowError&) {
    (void)AppendActivityLog(till, "STORAGE COUNTERS NOT BOOKED, THEY ARE FULL  ");
  }
  (void)steps.Step();
  // What the commit reported is not what decides: the record does.
  try {
    const std::optional<StorageJournal> now = ReadStorageRecord(media, move);
    // Booking needs a record that says booked; undoing is satisfied by no record at all. If the
    // commit reported an error but the row was written, this still returns true.
    return booked ? now && now->booked : !now || !now->booked;
  } catch (const db::DbError&) {
    // A failed reread counts as not reaching the wanted state.
    return false;
  }
}

void RecordStorageLitter(db::Database& media, const std::string& host, const std::filesystem::path& staged) {
  // The content is two lines, the host and the staged file name; ReadStorageLitter expects exactly
  // two lines.
  RecordPendingWork(media, {0, std::string(kPendingStorageMove), std::string(kLitterRecord), 0,
                            host + "\r\n" + staged.filename().string()});
}

std::vector<StorageLitter> ReadStorageLitter(Till& till) {
  std::vector<StorageLitter> litter;
  for (const PendingWork& work : ReadPendingWork(till.media())) {
    if (work.kind != kPendingStorageMove || work.path != kLitterRecord) continue;
    const std::vector<std::string> lines = files::SplitLines(work.content);
    // A record without exactly two lines is skipped and left in the database.
    if (lines.size() != 2) continue;
    std::filesystem::path staged = lines[1];
    const std::filesystem::path folder = StorageFolderOf(till, lines[0]);
    if (staged.is_relative() && !folder.empty()) staged = folder / staged;
    // The record id is kept so RemoveStorageLitter deletes exactly this entry.
    litter.push_back({work.id, lines[0], staged});
  }
  return litter;
}

void RemoveStorageLitter(db::Database& media, std::int64_t id) { RemovePendingWork(media, id); }

bool StorageNamesAreOwn(Till& till, std::span<const std::filesystem::path> names) {
  bool own = true;
  for (const std::filesystem::path& name : names) {
    const bool folder = name == LocalStorageFolder(till.data);
    const files::OwnEntry entry = files::OwnEntryAt(name);
    // Nothing at the name counts as own. Only LocalStorageFolder is expected to be a folder; every
    // other name must be a regular file.
    if (entry == files::OwnEntry::kNone || entry == (folder ? files::OwnEntry::kFolder : files::OwnEntry::kFile)) {
      continue;
    }
    (void)AppendActivityLog(till, name.filename().string() + " IS NOT THE TILL'S OWN " + (folder ? "FOLDER" : "FILE") +
                                      ", LEFT ALONE  ");
    // The loop goes on, so every name that is not the till's own is logged.
    own = false;
  }
  return own;
}

std::filesystem::path ParkJournalPath(const files::DataDirectory& data) { return data.root() / "STORAGE.PRK"; }
std::filesystem::path ParkedOutPath(const files::DataDirectory& data) { return data.root() / "SALE.PRK"; }
std::filesystem::path RecallJournalPath(const files::DataDirectory& data) { return data.root() / "STORAGE.RCL"; }

std::string StorageFilesInTheWay(std::span<const std::filesystem::path> names) {
  for (const std::filesystem::path& name : names) {
    // The first name with a cause decides the message.
    if (std::optional<std::string> cause = files::WhatStandsInTheWay(name.filename().string(), name)) return *cause;
  }
  // An empty span gives an empty text.
  return names.empty() ? std::string() : names.front().filename().string() + " could not be written";
}

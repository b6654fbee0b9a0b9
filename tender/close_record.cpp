/*
 * Keeps, in each database file, a one-row record of the last close that file booked, keyed by
 * receipt number and a fingerprint of the closed sale file. RecordPosted and RecordBooked replace
 * that row inside the caller's commit. ClosePartsDone compares both records with a key to tell
 * which part is done, and falls back to media row 1 when neither file holds a record.
 * StockPlacePosted reads back the stock place kept in veldo.mdb's row, but only for the same key.
 */
#include "tender/close_record.h"

#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "platform/basic/fingerprint.h"
#include "tender/closing_bookings.h"

namespace {

// A missing table and an empty one both give no record, so either file counts as never having
// recorded a close.
std::optional<CloseKey> RecordIn(db::Database& till, std::string_view table) {
  if (!till.HasTable(table)) return std::nullopt;  // the start's upgrade makes it
  db::Recordset row = till.OpenRecordset(table);
  if (row.Eof()) return std::nullopt;
  return CloseKey{static_cast<int>(row.Field("receipt_number").ToLong()), row.Field("sale_hash").ToString()};
}

// Deleting before inserting keeps the table at one row, so each close replaces the record of the
// one before.
void Record(db::Database& file, std::string_view table, const CloseKey& key) {
  const std::string name(table);
  file.Execute("DELETE FROM " + name);
  file.Execute("INSERT INTO " + name + " (receipt_number, sale_hash) VALUES (?, ?)",
               {basic::Variant(static_cast<std::int32_t>(key.receipt_number)), basic::Variant(key.sale_hash)});
}

}  // namespace

CloseKey CloseKeyOf(int receipt_number, std::string_view closed_sale_file) {
  return CloseKey{receipt_number, basic::Fingerprint(closed_sale_file)};
}

CloseParts ClosePartsDone(db::Database& till, const CloseKey& key) {
  const std::optional<CloseKey> posted = RecordIn(till, kPostedCloseTable);
  const std::optional<CloseKey> booked = RecordIn(till, kBookedCloseTable);
  // Only files from before the records hold neither; there media row 1's receipt number stands for
  // both parts at once.
  if (!posted && !booked) {
    const bool both = ClosingBooked(till, key.receipt_number);
    return {both, both};
  }
  // A part whose record is missing or belongs to another close is false; e.g. a matching posted
  // record and no booked record give {true, false}.
  return {posted == key, booked == key};
}

void RecordPosted(db::Database& veldo, const CloseKey& key, std::optional<std::int64_t> stock_place) {
  Record(veldo, kPostedCloseTable, key);
  if (!stock_place) return;  // no moves: the place stays empty
  veldo.Execute("UPDATE " + std::string(kPostedCloseTable) + " SET stock_place = ?",
                {basic::Variant(static_cast<double>(*stock_place))});
}

std::optional<std::int64_t> StockPlacePosted(db::Database& veldo, const CloseKey& key) {
  // A record of another close, by receipt number or fingerprint, gives no place, so an earlier
  // sale's moves are never taken for this one.
  if (RecordIn(veldo, kPostedCloseTable) != key) return std::nullopt;
  const basic::Variant place = veldo.OpenRecordset(kPostedCloseTable).Field("stock_place");
  if (place.IsNull()) return std::nullopt;  // recorded by a version that kept no place
  return static_cast<std::int64_t>(place.ToDouble());
}

void RecordBooked(db::Database& media, const CloseKey& key) { Record(media, kBookedCloseTable, key); }

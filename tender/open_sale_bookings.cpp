/*
 * Keeps a table in the media database whose records each hold where a booked pair of rows ends in
 * SALE.NEW and the bytes of those rows. Keys write records inside their own booking transaction
 * through RecordRowsBooked. At a start, OpenSaleRowsOf finds the pairs in the file again,
 * RowsBooked tells which ones a record covers, and BookRowsNotBooked books the rest with BookRows.
 * ClearRowsBooked empties the table at the close, and RecordOlderBuildsTakenBackRows adds records
 * for voids and refunds that an older build had already counted.
 */
#include "tender/open_sale_bookings.h"

#include <algorithm>
#include <optional>

#include "app/sale_recovery.h"
#include "app/sale_words.h"
#include "common/media_tables.h"
#include "platform/basic/errors.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "sale/sale_so_far.h"
#include "tender/close_record.h"

namespace {

// Written at a key: the statement changes no table's layout, so the layout
// is not looked at again around it.
void InsertRecord(db::Database& media, std::int64_t end, const std::string& bytes) {
  // The offset is stored as a double, and RowsBooked truncates it back to a 64-bit integer when it
  // compares.
  media.ExecuteStored("INSERT INTO " + std::string(kBookedRowsTable) + " (end_offset, row_lines) VALUES (?, ?)",
                      {db::StoredValue(static_cast<double>(end)), db::StoredValue(bytes)});
}

}  // namespace

void RecordRowsBooked(db::Database& media, const std::vector<OpenSaleRows>& rows) {
  for (const OpenSaleRows& booked : rows) InsertRecord(media, booked.end, booked.bytes);
}

void RecordRowsBooked(db::Database& media, std::string_view sale, const std::vector<BookedLines>& lines) {
  for (const BookedLines& booked : lines) {
    // Each record keeps the bytes of `sale` from start up to end: start 120 and end 180 store the
    // 60 bytes at 120..179. A start beyond the size of `sale` makes substr throw
    // std::out_of_range.
    const auto start = static_cast<std::size_t>(booked.start);
    InsertRecord(media, booked.end, std::string(sale.substr(start, static_cast<std::size_t>(booked.end) - start)));
  }
}

void ClearRowsBooked(db::Database& media) { media.Execute("DELETE FROM " + std::string(kBookedRowsTable)); }

bool AnyRowsBooked(db::Database& media) { return media.AnyRow(kBookedRowsTable, "1"); }

std::vector<OpenSaleRows> OpenSaleRowsOf(std::string_view content, const std::vector<TenderWord>& tenders) {
  // Only the first line tells the account, with a CR before its LF dropped. Content with no line
  // break, or a first line that does not parse, gives no rows, so the start books nothing.
  const std::size_t first_end = content.find('\n');
  if (first_end == std::string_view::npos) return {};
  std::string_view first = content.substr(0, first_end);
  if (first.ends_with('\r')) first.remove_suffix(1);
  const std::optional<SaleRecord> opening = ParseSaleRecord(first).record;
  if (!opening) return {};
  return BookedRowsOf(content, 0, SaleAccountOf(*opening), tenders);
}

// A record ending where the rows end and holding their bytes at its end:
// records written before each key recorded exactly its pair held the lines
// written with it (a voucher's reference before its pair).
bool RowsBooked(db::Database& media, const OpenSaleRows& rows) {
  // Every record is read. A match needs the same end offset and stored bytes that end with the
  // rows' bytes, so a record that also holds lines written before the pair, such as a voucher's
  // reference, still matches.
  for (const db::FieldRow record : media.ReadFields(kBookedRowsTable, {"end_offset", "row_lines"})) {
    if (static_cast<std::int64_t>(record[0].ToDouble()) == rows.end && record[1].ToString().ends_with(rows.bytes)) {
      return true;
    }
  }
  return false;
}

void BookRows(db::Database& media, const OpenSaleRows& rows) {
  // A void or refund books its taken-back totals instead of sale amounts. Either way the record
  // goes into the caller's transaction, so both are kept or neither is.
  if (rows.taken_back) {
    BookTakenBackTotals(media, *rows.taken_back);
  } else {
    BookSaleAmounts(media, rows.bookings);
  }
  InsertRecord(media, rows.end, rows.bytes);
}

std::vector<TenderWord> TenderWordsOf(const files::DataDirectory& data, ConfigCache& config) {
  const SaleWords words(data, config);
  // Cash and EFT take the till's own words, while card and voucher take fixed words. Only the
  // voucher carries a third value, media_1.
  return {{words.Text(SaleWord::kCash), "Cash", ""},
          {FixedSaleWord(SaleWord::kCard), "credit_card", ""},
          {words.Text(SaleWord::kEft), "EFT", ""},
          {FixedSaleWord(SaleWord::kVoucher), "other_media", "media_1"}};
}

std::optional<std::string> BookRowsNotBooked(Till& till) {
  const std::optional<std::string> content = files::ReadAll(SaleNewPath(till.data));
  // When SALE.NEW cannot be read, nothing is booked and no message is returned.
  if (!content) return std::nullopt;
  try {
    for (const OpenSaleRows& rows : OpenSaleRowsOf(*content, TenderWordsOf(till.data, till.config))) {
      db::Database& media = till.media();
      // Each pair commits alone. If a later pair fails, the earlier ones stay booked and recorded,
      // and the next start skips them through RowsBooked.
      if (RowsBooked(media, rows)) continue;
      db::Transaction transaction(media, db::TransactionSpan::kOneFile);
      BookRows(media, rows);
      transaction.Commit();
    }
  } catch (const db::DbError& error) {
    // The first failure ends the loop. The pairs after it stay unbooked and unrecorded until the
    // next start tries again.
    return std::string("A payment of the unfinished sale could not be booked: ") + error.what();
  } catch (const basic::OverflowError&) {
    return std::string("A void or refund of the unfinished sale could not be booked: the totals are full");
  }
  return std::nullopt;
}

std::vector<std::string> RecordOlderBuildsTakenBackRows(db::Database& media, const files::DataDirectory& data,
                                                        const std::vector<TenderWord>& tenders) {
  const InterruptedSale sale = ReadInterruptedSale(SaleNewPath(data));
  // Only an open sale or a close cut short can hold pairs that the start would book, so any other
  // kind of file records nothing.
  if (sale.kind != SaleFileKind::kOpenSale && sale.kind != SaleFileKind::kInterruptedClose) return {};
  // A close booked took its rows with it; its records went in its commit.
  if (sale.kind == SaleFileKind::kInterruptedClose && sale.receipt_number &&
      ClosePartsDone(media, CloseKeyOf(*sale.receipt_number, sale.content)).booked) {
    return {};
  }
  std::vector<std::string> recorded;
  for (const OpenSaleRows& rows : OpenSaleRowsOf(sale.content, tenders)) {
    // Only voids and refunds are recorded here, and a pair already recorded is not recorded again.
    // Payments and tips stay for BookRowsNotBooked.
    if (!rows.taken_back || RowsBooked(media, rows)) continue;
    InsertRecord(media, rows.end, rows.bytes);
    // Each added record gives one report line, e.g. "...: the VOID of SALE.NEW ending at 412
    // recorded as booked".
    recorded.push_back(std::string(kBookedRowsTable) + ": the " + (rows.taken_back->voided ? "VOID" : "REFUND") +
                       " of SALE.NEW ending at " + std::to_string(rows.end) + " recorded as booked");
  }
  return recorded;
}

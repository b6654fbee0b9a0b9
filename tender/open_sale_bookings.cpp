#include "tender/open_sale_bookings.h"

#include <algorithm>
#include <optional>

#include "app/sale_words.h"
#include "common/media_tables.h"
#include "platform/basic/errors.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "sale/sale_so_far.h"
#include "tabs/tab_kind.h"

namespace {

void InsertRecord(db::Database& media, std::int64_t end, const std::string& bytes) {
  media.Execute("INSERT INTO " + std::string(kBookedRowsTable) + " (end_offset, row_lines) VALUES (?, ?)",
                {basic::Variant(static_cast<double>(end)), basic::Variant(bytes)});
}

// A line of the file, with where it starts and ends (after its line end).
struct FileLine {
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::optional<SaleRecord> record;
};

std::vector<FileLine> LinesOf(std::string_view content) {
  std::vector<FileLine> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    const std::size_t line_end = content.find('\n', start);
    if (line_end == std::string_view::npos) break;  // a torn last line books nothing
    std::string_view text = content.substr(start, line_end - start);
    if (text.ends_with('\r')) text.remove_suffix(1);
    lines.push_back({static_cast<std::int64_t>(start), static_cast<std::int64_t>(line_end + 1),
                     ParseSaleRecord(text).record});
    start = line_end + 1;
  }
  return lines;
}

// What a pair of rows books; nothing when it is no booked pair. `account`
// is the number of the account whose sale holds them, 0 for none.
std::optional<ClosingBookings> BookingsOfPair(const SaleRecord& first, const SaleRecord& second,
                                              const std::vector<TenderWord>& tenders, int account) {
  if (basic::Val(first.code) != 0 || basic::Val(second.code) != 0) return std::nullopt;
  ClosingBookings bookings;
  bookings.clerk_number = first.clerk_no;
  if (account != 0) bookings.account = AccountBooking{account, second.amount, false, ""};
  if (first.description == "TIP" && second.description == (account != 0 ? "TOTAL DUE" : "SUBTOTAL")) {
    bookings.media = {{"tip", first.amount}};
    bookings.clerk_takings = -first.amount;
    bookings.clerk_tips = first.amount;
    return bookings;
  }
  if (second.description != "STILL DUE") return std::nullopt;
  for (const TenderWord& tender : tenders) {
    if (first.description != tender.word) continue;
    bookings.media = {{tender.media_field, first.amount}};
    if (account != 0) bookings.media.push_back({"tab_payment", first.amount});
    bookings.clerk_takings = first.amount;
    return bookings;
  }
  return std::nullopt;
}

bool IsItemsLine(const std::optional<SaleRecord>& record) {
  return record && basic::Val(record->code) == 0 && record->description == "ITEMS";
}

bool IsTakenBackMarker(const std::optional<SaleRecord>& record) {
  return record && basic::Val(record->code) == -1 && (record->description == "VOID" || record->description == "REFUND");
}

// Each VOID or REFUND the lines count, read by the reader every reader of a
// sale's lines uses: its rows run from its marker line to the ITEMS line
// its key writes last. A line that cannot be read ends the search: a key
// appends whole lines.
void AddTakenBackRows(const std::vector<FileLine>& lines, std::string_view content,
                      const std::vector<TenderWord>& tenders, bool on_account, std::vector<OpenSaleRows>& found) {
  SaleLineRules rules;
  rules.find_product = [](double) { return std::optional<SaleProduct>(); };
  rules.tender_words.clear();
  for (const TenderWord& tender : tenders) rules.tender_words.push_back(tender.word);
  SaleLineReader reader(std::move(rules));
  std::optional<std::size_t> marker;
  try {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i].record) return;
      if (IsTakenBackMarker(lines[i].record)) marker = i;
      const SaleFigures before = reader.sale();
      const SaleRecord* next = i + 1 < lines.size() && lines[i + 1].record ? &*lines[i + 1].record : nullptr;
      (void)reader.Read(*lines[i].record, next);
      const SaleFigures& after = reader.sale();
      const bool voided = after.void_count != before.void_count;
      if (!marker || (!voided && after.refund_count == before.refund_count)) continue;
      std::size_t last = i + 1;
      while (last < lines.size() && !IsItemsLine(lines[last].record)) ++last;
      if (last == lines.size()) return;
      const basic::Currency amount =
          voided ? after.void_amount - before.void_amount : after.refund_amount - before.refund_amount;
      const std::size_t start = static_cast<std::size_t>(lines[*marker].start);
      const std::size_t end = static_cast<std::size_t>(lines[last].end);
      found.push_back({lines[last].end, std::string(content.substr(start, end - start)), ClosingBookings{},
                       TakenBackTotals{voided, amount, on_account}});
      marker.reset();
    }
  } catch (const basic::OverflowError&) {
    // Amounts no key writes: nothing further is the keys' booking.
  }
}

}  // namespace

void RecordRowsBooked(db::Database& media, const std::filesystem::path& sale_file, std::uintmax_t length_before,
                      const std::vector<TenderWord>& tenders) {
  const std::optional<std::string> content = files::ReadAll(sale_file);
  if (!content) throw db::DbError(0, "SALE.NEW cannot be read back");
  RecordRowsBookedIn(media, *content, length_before, tenders);
}

void RecordRowsBookedIn(db::Database& media, std::string_view content, std::uintmax_t length_before,
                        const std::vector<TenderWord>& tenders) {
  for (const OpenSaleRows& rows : OpenSaleRowsOf(content, tenders)) {
    if (static_cast<std::uintmax_t>(rows.end) - rows.bytes.size() >= length_before) {
      InsertRecord(media, rows.end, rows.bytes);
    }
  }
}

void ClearRowsBooked(db::Database& media) { media.Execute("DELETE FROM " + std::string(kBookedRowsTable)); }

bool AnyRowsBooked(db::Database& media) { return media.AnyRow(kBookedRowsTable, "1"); }

std::vector<OpenSaleRows> OpenSaleRowsOf(std::string_view content, const std::vector<TenderWord>& tenders) {
  const std::vector<FileLine> lines = LinesOf(content);
  std::vector<OpenSaleRows> found;
  if (lines.empty() || !lines.front().record) return found;
  const SaleRecord& opening = *lines.front().record;
  const int account = IsAccountSale({opening}) ? AccountOfOpeningLine(opening.description) : 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!lines[i].record || !lines[i + 1].record) continue;
    const std::optional<ClosingBookings> bookings = BookingsOfPair(*lines[i].record, *lines[i + 1].record, tenders, account);
    if (!bookings) continue;
    const std::size_t start = static_cast<std::size_t>(lines[i].start);
    const std::size_t end = static_cast<std::size_t>(lines[i + 1].end);
    found.push_back({lines[i + 1].end, std::string(content.substr(start, end - start)), *bookings});
    ++i;
  }
  AddTakenBackRows(lines, content, tenders, account != 0, found);
  std::stable_sort(found.begin(), found.end(),
                   [](const OpenSaleRows& a, const OpenSaleRows& b) { return a.end < b.end; });
  return found;
}

// A record ending where the rows end and holding their bytes at its end:
// records written before each key recorded exactly its pair held the lines
// written with it (a voucher's reference before its pair).
bool RowsBooked(db::Database& media, const OpenSaleRows& rows) {
  for (const db::FieldRow record : media.ReadFields(kBookedRowsTable, {"end_offset", "row_lines"})) {
    if (static_cast<std::int64_t>(record[0].ToDouble()) == rows.end && record[1].ToString().ends_with(rows.bytes)) {
      return true;
    }
  }
  return false;
}

void BookRows(db::Database& media, const OpenSaleRows& rows) {
  if (rows.taken_back) {
    BookTakenBackTotals(media, *rows.taken_back);
  } else {
    BookSaleAmounts(media, rows.bookings);
  }
  InsertRecord(media, rows.end, rows.bytes);
}

std::vector<TenderWord> TenderWordsOf(const files::DataDirectory& data, ConfigCache& config) {
  const SaleWords words(data, config);
  return {{words.Text(SaleWord::kCash), "Cash", ""},
          {FixedSaleWord(SaleWord::kCard), "credit_card", ""},
          {words.Text(SaleWord::kEft), "EFT", ""},
          {FixedSaleWord(SaleWord::kVoucher), "other_media", "media_1"}};
}

std::optional<std::string> BookRowsNotBooked(Till& till) {
  const std::optional<std::string> content = files::ReadAll(SaleNewPath(till.data));
  if (!content) return std::nullopt;
  try {
    for (const OpenSaleRows& rows : OpenSaleRowsOf(*content, TenderWordsOf(till.data, till.config))) {
      db::Database& media = till.media();
      if (RowsBooked(media, rows)) continue;
      db::Transaction transaction(media, db::TransactionSpan::kOneFile);
      BookRows(media, rows);
      transaction.Commit();
    }
  } catch (const db::DbError& error) {
    return std::string("A payment of the unfinished sale could not be booked: ") + error.what();
  } catch (const basic::OverflowError&) {
    return std::string("A void or refund of the unfinished sale could not be booked: the totals are full");
  }
  return std::nullopt;
}

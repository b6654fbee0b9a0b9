/*
 * Turns a closed sale's lines into what its close books in media.mdb, and writes those bookings.
 * BookingsOfClosedSale works back from the last receipt-number line to find the tender, the
 * change, the TOTAL and the rounding. For a tender that keeps a surplus, it rebuilds the amount
 * due from the earlier lines. It takes the VAT from the sale lines read by the line rules.
 * BookClosing stores the receipt number, then hands the amounts to BookTakings, BookClerkTip and
 * BookAccount. Receipt numbers wrap after 99999, which is stored as 0.
 */
#include "tender/closing_bookings.h"

#include <algorithm>
#include <string_view>

#include "app/clerk_passwords.h"
#include "app/sale_recovery.h"
#include "common/media_tables.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/sale_so_far.h"
#include "tender/pay_out_close.h"
#include "tabs/account_close_bookings.h"

namespace {

// The highest receipt number: stored as 0 and followed by 1.
constexpr int kLastReceiptNumber = 99999;

// A Null field reads as zero, so the first amount added to a field that was never booked starts
// from 0.
basic::Currency FieldAmount(const db::Recordset& row, const std::string& field) {
  const basic::Variant value = row.Field(field);
  return value.IsNull() ? basic::Currency() : value.ToCurrency();
}

// Amount lines are the lines whose code reads as 0 through Val.
bool IsAmountLine(const SaleRecord& record) { return basic::Val(record.code) == 0; }

// A tender line is an amount line whose description equals a tender word exactly; the first
// matching word is returned.
const TenderWord* TenderOf(const SaleRecord& record, const std::vector<TenderWord>& words) {
  if (!IsAmountLine(record)) return nullptr;
  for (const TenderWord& word : words) {
    if (record.description == word.word) return &word;
  }
  return nullptr;
}

// The amount due just before line `line`, as the lines before it leave it.
std::optional<basic::Currency> DueBefore(const std::vector<SaleRecord>& records, std::size_t line,
                          const std::vector<TenderWord>& words) {
  // Only the words booked to "Cash" and "EFT" become labels for the rebuild; any other tender's
  // label stays unset.
  TenderLabels labels;
  for (const TenderWord& word : words) {
    if (word.media_field == "Cash") labels.cash = word.word;
    if (word.media_field == "EFT") labels.eft = word.word;
  }
  const std::vector<SaleRecord> before(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(line));
  const std::optional<RebuiltSale> sale = RebuildSaleFromRecords(before, labels);
  if (!sale) return std::nullopt;
  return sale->balance_due;
}

}  // namespace

basic::Currency ShownVat(basic::Currency sale_vat) { return basic::RoundHalfAway(sale_vat, 2); }

// E.g. 99999 is stored as 0, and 42 as 42.
int StoredReceiptNumber(int shown) { return shown >= kLastReceiptNumber ? 0 : shown; }

// E.g. 500 gives 499, and 1 (or anything below) gives 99999.
int PreviousReceiptNumber(int shown) { return shown <= 1 ? kLastReceiptNumber : shown - 1; }

// E.g. stored 0 (shown 99999): the next in turn is 1, and with 1 and 2 held the result is 3. When
// the search comes back round to the number in turn, it stops and returns that number.
int NextReceiptNumber(int stored, const std::set<int>& held) {
  const auto after = [](int number) { return number >= kLastReceiptNumber ? 1 : number + 1; };
  const int in_turn = after(StoredReceiptNumber(stored));
  int next = in_turn;
  while (held.contains(next)) {
    next = after(next);
    if (next == in_turn) break;
  }
  return next;
}

bool ClosingBooked(db::Database& media, int shown) {
  db::Recordset row = media.OpenRecordset("media");
  // An empty media table means no receipt was ever booked.
  if (row.Eof()) return false;
  // The stored form is compared, so a shown 99999 matches a stored 0.
  return row.Field("receipt_number").ToLong() == StoredReceiptNumber(shown);
}

void BookTakings(db::Database& media, const std::vector<MediaBooking>& bookings, std::int16_t clerk_number,
                 basic::Currency clerk_takings) {
  // Media row 1 and the clerk's row are read for the fields booked alone:
  // a part payment books at its key, and the rows are wide.
  std::vector<std::string_view> fields;
  std::vector<std::pair<std::string_view, basic::Variant>> amounts;
  for (const MediaBooking& booking : bookings) {
    // `fields` keeps each name once while `amounts` keeps one entry per booking, so a field booked
    // twice makes their sizes differ.
    if (std::find(fields.begin(), fields.end(), booking.field) == fields.end()) fields.push_back(booking.field);
    amounts.emplace_back(booking.field, basic::Variant(booking.amount));
  }
  // Each field once: added in one statement where the row holds plain
  // amounts; otherwise the record set books them, or refuses, as it did.
  if (fields.size() != amounts.size() || !media.AddToFirstRow("media", amounts)) {
    db::Recordset row = media.OpenRecordset("media", fields);
    row.Edit();
    for (const MediaBooking& booking : bookings) {
      row.SetField(booking.field, FieldAmount(row, booking.field) + booking.amount);
    }
    row.Update();
  }
  constexpr std::string_view kClerkTakings[] = {"clerk_total"};
  // Only clerk_total is opened, since the clerk rows are wide.
  db::Recordset clerks = media.OpenRecordset(kClerkTable, kClerkTakings);
  // Media row 1 is already booked at this point, so a clerk without a row loses only the clerk
  // takings.
  if (!FindClerkRow(clerks, clerk_number)) return;
  clerks.Edit();
  clerks.SetField("clerk_total", FieldAmount(clerks, "clerk_total") + clerk_takings);
  clerks.Update();
}

void BookClerkTip(db::Database& media, std::int16_t clerk_number, basic::Currency tip) {
  db::Recordset clerks = OpenClerkTable(media);
  if (!FindClerkRow(clerks, clerk_number)) return;
  clerks.Edit();
  clerks.SetField("tip", FieldAmount(clerks, "tip") + tip);
  clerks.Update();
}

void BookSaleAmounts(db::Database& media, const ClosingBookings& bookings) {
  BookTakings(media, bookings.media, bookings.clerk_number, bookings.clerk_takings);
  // The tip is booked only when it is non-zero.
  if (bookings.clerk_tips != basic::Currency()) BookClerkTip(media, bookings.clerk_number, bookings.clerk_tips);
  if (bookings.account) BookAccount(media, *bookings.account);
}

void BookClosing(db::Database& media, const ClosingBookings& bookings) {
  db::Recordset row = media.OpenRecordset("media");
  row.Edit();
  // The receipt number that ClosingBooked checks is written in the same transaction as the amounts
  // that follow.
  row.SetField("receipt_number", static_cast<std::int32_t>(StoredReceiptNumber(bookings.receipt_number)));
  row.Update();
  BookSaleAmounts(media, bookings);
}

std::optional<ClosingBookings> BookingsOfClosedSale(const std::vector<SaleRecord>& records,
                                                    const ClosingWords& words, basic::Date day,
                                                    const SaleLineRules& line_rules) {
  const std::vector<TenderWord>& tender_words = words.tenders;
  std::size_t receipt_line = records.size();
  // Searching from the end picks the last receipt-number line; without one, the lines hold no
  // close.
  for (std::size_t i = records.size(); i-- > 0;) {
    if (IsReceiptNumberLine(records[i])) {
      receipt_line = i;
      break;
    }
  }
  if (receipt_line == records.size()) return std::nullopt;
  // Account closes are read first, then pay outs; only lines that are neither are read as a
  // tendered sale.
  if (IsAccountSale(records)) {
    return BookingsOfAccountClose(records, receipt_line, words);
  }
  if (auto pay_out = BookingsOfClosedPayOut(records, receipt_line, day)) return pay_out;
  ClosingBookings bookings;
  bookings.receipt_number = static_cast<int>(basic::Val(records[receipt_line].description));
  bookings.clerk_number = records[receipt_line].clerk_no;

  std::optional<std::size_t> tender_line;
  basic::Currency rounding;
  // Walking up from the receipt line, the first tender met is the last one tendered. The first
  // non-zero ROUNDING is kept, negated. The walk stops at the VAT line.
  for (std::size_t i = receipt_line; i-- > 0;) {
    const SaleRecord& record = records[i];
    if (!tender_line && TenderOf(record, tender_words)) tender_line = i;
    if (!IsAmountLine(record)) continue;
    if (record.description == "ROUNDING" && rounding == basic::Currency()) rounding = -record.amount;
    if (record.description == "VAT") break;  // the sale's own lines are above
  }
  // The VAT the keys gave the lines, as the counter would have booked it;
  // never the file's own figure.
  const std::vector<SaleRecord> sale_lines(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(receipt_line));
  // This is worked out before the tender check, so an error reading the catalogue throws even for
  // lines that hold no tender.
  const basic::Currency vat = ShownVat(ReadSaleSoFar(sale_lines, line_rules).sale_vat);
  if (!tender_line) return std::nullopt;
  const SaleRecord& tender = records[*tender_line];
  basic::Currency takings = tender.amount;
  // E.g. TOTAL 25.00 right above a 30.00 cash line gives takings of 25.00. Without that line,
  // 30.00 followed by a 5.00 change line also gives 25.00.
  if (*tender_line > 0 && IsAmountLine(records[*tender_line - 1]) &&
      records[*tender_line - 1].description == words.total) {
    takings = records[*tender_line - 1].amount;
  } else if (*tender_line + 1 < receipt_line && IsAmountLine(records[*tender_line + 1])) {
    takings -= records[*tender_line + 1].amount;  // less the change
  }
  // TenderOf matched this line when tender_line was set, so here it returns a word.
  const TenderWord& word = *TenderOf(tender, tender_words);
  basic::Currency surplus;
  if (!word.surplus_field.empty()) {
    // E.g. a 20.00 voucher against 18.00 due books 18.00 as takings and 2.00 as surplus. An
    // unknown due, or one not below the takings, leaves a zero surplus that is still booked.
    const std::optional<basic::Currency> due = DueBefore(records, *tender_line, tender_words);
    if (due && *due < takings) {
      surplus = takings - *due;
      takings = *due;
    }
  }
  // With negative takings the rounding changes sign, so it follows the direction of the takings.
  const basic::Currency booked_rounding = takings < basic::Currency() ? -rounding : rounding;
  // The same rounding is booked into both "rounding" and "rounding_plu".
  bookings.media = {{word.media_field, takings},
                    {"vat_total", vat},
                    {"rounding", booked_rounding},
                    {"rounding_plu", booked_rounding}};
  if (!word.surplus_field.empty()) bookings.media.push_back({word.surplus_field, surplus});
  bookings.clerk_takings = takings;
  return bookings;
}

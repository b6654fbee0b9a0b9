#include "tender/booked_rows_rule.h"

#include <algorithm>

#include "platform/basic/errors.h"
#include "platform/basic/val.h"
#include "platform/files/text_file.h"
#include "tabs/tab_kind.h"

namespace {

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

// The description first: every line of a long sale is asked.
bool IsItemsLine(const SaleRecord& line) { return line.description == "ITEMS" && basic::Val(line.code) == 0; }

bool IsTakenBackMarker(const SaleRecord& line) {
  return (line.description == "VOID" || line.description == "REFUND") && basic::Val(line.code) == -1;
}

}  // namespace

BookedRowsFinder::BookedRowsFinder(const std::vector<TenderWord>& tenders, int account)
    : tenders_(tenders), account_(account) {}

void BookedRowsFinder::Read(const SaleRecord* line, std::string_view bytes, std::int64_t end) {
  FindPair(line, bytes, end);
  FindTakenBack(line, bytes, end);
}

bool BookedRowsFinder::MayOpenPair(const SaleRecord& line) const {
  if (line.description == "TIP") return true;
  return std::any_of(tenders_.begin(), tenders_.end(),
                     [&line](const TenderWord& tender) { return line.description == tender.word; });
}

// A line that closes a pair is no first of the next one.
void BookedRowsFinder::FindPair(const SaleRecord* line, std::string_view bytes, std::int64_t end) {
  if (pair_first_ && line != nullptr) {
    if (std::optional<ClosingBookings> bookings = BookingsOfPair(*pair_first_, *line, tenders_, account_)) {
      found_.push_back({end, pair_first_bytes_ + std::string(bytes), std::move(*bookings)});
      pair_first_.reset();
      return;
    }
  }
  pair_first_.reset();
  if (line == nullptr || !MayOpenPair(*line)) return;
  pair_first_ = *line;
  pair_first_bytes_.assign(bytes);
}

// A VOID or REFUND: its marker line, then the line its count grows at as
// the reader of a sale's lines counts it, then up to the ITEMS line its key
// writes last. A line that cannot be read ends the search: a key appends
// whole lines.
void BookedRowsFinder::FindTakenBack(const SaleRecord* line, std::string_view bytes, std::int64_t end) {
  if (taken_back_ended_) return;
  if (line == nullptr) {
    taken_back_ended_ = true;
    run_.reset();
    return;
  }
  if (run_ && run_->totals) {
    run_->bytes.append(bytes);
    if (!IsItemsLine(*line)) return;
    found_.push_back({end, std::move(run_->bytes), ClosingBookings{}, *run_->totals});
    run_.reset();
    return;
  }
  if (IsTakenBackMarker(*line)) {
    SaleLineRules rules;
    rules.find_product = [](double) { return std::optional<SaleProduct>(); };
    rules.tender_words.clear();
    for (const TenderWord& tender : tenders_) rules.tender_words.push_back(tender.word);
    run_.emplace(std::move(rules));
  }
  if (!run_) return;
  run_->bytes.append(bytes);
  try {
    const SaleFigures before = run_->reader.sale();
    (void)run_->reader.Read(*line, nullptr);
    const SaleFigures& after = run_->reader.sale();
    const bool voided = after.void_count != before.void_count;
    if (!voided && after.refund_count == before.refund_count) return;
    const basic::Currency amount =
        voided ? after.void_amount - before.void_amount : after.refund_amount - before.refund_amount;
    run_->totals = TakenBackTotals{voided, amount, account_ != 0};
  } catch (const basic::OverflowError&) {
    // Amounts no key writes: nothing further is the keys' booking.
    taken_back_ended_ = true;
    run_.reset();
  }
}

int SaleAccountOf(const SaleRecord& first_line) {
  return IsAccountSale({first_line}) ? AccountOfOpeningLine(first_line.description) : 0;
}

std::vector<OpenSaleRows> BookedRowsOf(std::string_view text, std::int64_t offset, int account,
                                       const std::vector<TenderWord>& tenders) {
  BookedRowsFinder finder(tenders, account);
  SaleRecordParser parser;
  SaleRecord record;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t line_end = text.find('\n', start);
    if (line_end == std::string_view::npos) break;  // a torn last line books nothing
    std::string_view values = text.substr(start, line_end - start);
    if (values.ends_with('\r')) values.remove_suffix(1);
    const bool read = parser.Parse(values, record).empty();
    finder.Read(read ? &record : nullptr, text.substr(start, line_end + 1 - start),
                offset + static_cast<std::int64_t>(line_end + 1));
    start = line_end + 1;
  }
  return std::move(finder.found());
}

// As AppendSaleRecords writes them.
std::string SaleLinesText(const std::vector<SaleRecord>& lines) {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const SaleRecord& line : lines) texts.push_back(FormatSaleRecord(line));
  return files::TextOfLines(texts);
}

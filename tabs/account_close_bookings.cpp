/*
 * Rebuilds the bookings of an account close from its saved lines. Amount lines are those whose
 * code reads as zero, and they are found by description: the last NEW BALANCE row before the
 * receipt line, the first Balance B/F row before that, and the first VAT-included row between
 * them. The media bookings are the VAT and the balance's change over the brought-forward figure. A
 * change row right above NEW BALANCE adds the settlement, whose balance due is worked out by
 * replaying the lines above its tender row through RebuildSaleFromRecords.
 */
#include "tabs/account_close_bookings.h"

#include <string>

#include "app/sale_recovery.h"
#include "platform/basic/val.h"
#include "tabs/tab_kind.h"

namespace {

constexpr std::string_view kNewBalance = "NEW BALANCE";
constexpr std::string_view kBalanceBroughtForward = "Balance B/F...";

bool IsAmountLine(const SaleRecord& record) { return basic::Val(record.code) == 0; }

std::optional<std::size_t> LastAmountLine(const std::vector<SaleRecord>& records, std::size_t before,
                                          std::string_view description) {
  // Counts down from before-1 to 0; with `before` at 0 the body never runs.
  for (std::size_t i = before; i-- > 0;) {
    if (IsAmountLine(records[i]) && records[i].description == description) return i;
  }
  return std::nullopt;
}

basic::Currency AmountAfter(const std::vector<SaleRecord>& records, std::size_t from, std::size_t to,
                            std::string_view description) {
  for (std::size_t i = from; i < to; ++i) {
    if (IsAmountLine(records[i]) && records[i].description == description) return records[i].amount;
  }
  return basic::Currency();
}

basic::Currency BroughtForward(const std::vector<SaleRecord>& records, std::size_t before) {
  for (std::size_t i = 0; i < before; ++i) {
    if (IsAmountLine(records[i]) && records[i].description == kBalanceBroughtForward) return records[i].amount;
  }
  return basic::Currency();
}

std::string WordOfField(const ClosingWords& words, std::string_view field, std::string fallback) {
  for (const TenderWord& word : words.tenders) {
    if (word.media_field == field) return word.word;
  }
  return fallback;
}

// The balance due before line `end`, as the sale's lines carry it.
std::optional<basic::Currency> BalanceBefore(const std::vector<SaleRecord>& records, std::size_t end,
                                             const ClosingWords& words) {
  const std::vector<SaleRecord> lines(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(end));
  // Cash and EFT take the words set for those media fields, falling back to CASH and EFT when none
  // is set.
  const TenderLabels labels{WordOfField(words, "Cash", "CASH"), WordOfField(words, "EFT", "EFT")};
  const std::optional<RebuiltSale> sale = RebuildSaleFromRecords(lines, labels);
  if (!sale) return std::nullopt;
  return sale->balance_due;
}

const TenderWord* TenderOf(const SaleRecord& record, const ClosingWords& words) {
  if (!IsAmountLine(record)) return nullptr;
  for (const TenderWord& word : words.tenders) {
    if (record.description == word.word) return &word;
  }
  return nullptr;
}

// The settlement's own bookings; false when its tender cannot be read.
bool AddSettlement(const std::vector<SaleRecord>& records, std::size_t change_line, const ClosingWords& words,
                   ClosingBookings& bookings) {
  // With the change row first, there is no tender row above it to read.
  if (change_line == 0) return false;
  const SaleRecord& tender = records[change_line - 1];
  const TenderWord* word = TenderOf(tender, words);
  if (word == nullptr) return false;
  // Only the lines above the tender row are replayed, so the tender itself is not counted in the
  // balance due.
  const std::optional<basic::Currency> due = BalanceBefore(records, change_line - 1, words);
  if (!due) return false;
  bookings.media.push_back({word->media_field, *due});
  bookings.media.push_back({"tab_payment", *due});
  // Example: due 45.00 paid with a 50.00 tender that has a surplus field books 45.00 to the
  // tender's field and to tab_payment, then 5.00 to the surplus field.
  if (!word->surplus_field.empty() && tender.amount > *due) {
    bookings.media.push_back({word->surplus_field, tender.amount - *due});
  }
  bookings.clerk_takings = *due;
  bookings.account->freed = true;
  return true;
}

}  // namespace

std::optional<ClosingBookings> BookingsOfAccountClose(const std::vector<SaleRecord>& records,
                                                      std::size_t receipt_line, const ClosingWords& words) {
  // A zero account from the opening line, like a missing NEW BALANCE row, yields nothing.
  const int account = AccountOfOpeningLine(records.front().description);
  const std::optional<std::size_t> new_balance = LastAmountLine(records, receipt_line, kNewBalance);
  if (account == 0 || !new_balance) return std::nullopt;
  ClosingBookings bookings;
  bookings.receipt_number = static_cast<int>(basic::Val(records[receipt_line].description));
  bookings.clerk_number = records[receipt_line].clerk_no;
  const basic::Currency balance = records[*new_balance].amount;
  const basic::Currency vat = AmountAfter(records, *new_balance, receipt_line, words.vat_incl);
  // Example: NEW BALANCE 120.00 with Balance B/F 80.00 books 40.00 to account; with no B/F row it
  // books the whole 120.00.
  bookings.media = {{"vat_total", vat}, {"account", balance - BroughtForward(records, *new_balance)}};
  bookings.account = AccountBooking{account, balance, false, ""};
  const std::size_t before = *new_balance;
  if (before > 0 && IsAmountLine(records[before - 1]) && records[before - 1].description == words.change) {
    if (!AddSettlement(records, before - 1, words, bookings)) return std::nullopt;
  }
  return bookings;
}

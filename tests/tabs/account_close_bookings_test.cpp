// The bookings of an account's close read back from its lines, as the next
// start reads a close that a failure cut short.
#include "tabs/account_close_bookings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/basic/date.h"

namespace {

// Only the code, description, amount and clerk are set; every other field keeps its default, and
// the clerk is 2 unless a caller names another.
SaleRecord Line(std::string code, std::string description, double amount, std::int16_t clerk = 2) {
  SaleRecord record;
  record.code = std::move(code);
  record.description = std::move(description);
  record.amount = basic::CCur(amount);
  record.clerk_no = clerk;
  return record;
}

// Each tender word maps to the field it is booked in. VOUCHER's third entry, media_1, is where the
// voucher test finds the part of a voucher above the balance.
const ClosingWords kWords{
    {{"CASH", "Cash", ""}, {"CARD", "credit_card", ""}, {"EFT", "EFT", ""}, {"VOUCHER", "other_media", "media_1"}},
    "TOTAL"};

const basic::Date kDay = basic::DateTime(2026, 3, 5, 14, 32, 5);

// Appends the rows a close writes after the sale's lines: the new balance, a signature row, VAT of
// 1.23, an item count, a row ending in 00042 that carries clerk 7, and a header. The first test
// reads these back as receipt 42 and clerk 7.
std::vector<SaleRecord> Close(std::vector<SaleRecord> lines, double new_balance) {
  lines.push_back(Line("0", "NEW BALANCE", new_balance));
  lines.push_back(Line("-1", "Sign_____________________________", 0));
  lines.push_back(Line("0", "Vat Incl", 1.23));
  lines.push_back(Line("0", "Item Count", 2));
  lines.push_back(Line("-1", "                                   00042", 0, 7));
  lines.push_back(Line("-1", "#001  ANNA  2026/03/05  14:32:05", 0));
  return lines;
}

// Sums the bookings per field, so two bookings into one field compare as a single total, in any
// order.
std::map<std::string, basic::Currency> Media(const ClosingBookings& bookings) {
  std::map<std::string, basic::Currency> media;
  for (const MediaBooking& booking : bookings.media) media[booking.field] += booking.amount;
  return media;
}

// The balance brought forward is 20 and COKE adds 12.50, so the new balance is 32.50. The account
// is booked the 12.50 change, and 7 comes from "TAB 7". A save takes no clerk takings and leaves
// the account held.
TEST(AccountCloseBookings, ASaveBooksItsVatAndTheChangeOfTheBalance) {
  const std::optional<ClosingBookings> bookings = BookingsOfClosedSale(
      Close({Line("-1", "TAB 7 OPENED...(ANNA)", 0), Line("0", "Balance B/F...", 20), Line("101", "COKE", 12.5)},
            32.5),
      kWords, kDay);
  ASSERT_TRUE(bookings);
  EXPECT_EQ(bookings->receipt_number, 42);
  EXPECT_EQ(bookings->clerk_number, 7);
  EXPECT_EQ(Media(*bookings), (std::map<std::string, basic::Currency>{{"account", basic::CCur(12.5)},
                                                                      {"vat_total", basic::CCur(1.23)}}));
  EXPECT_EQ(bookings->clerk_takings, basic::Currency());
  ASSERT_TRUE(bookings->account);
  EXPECT_EQ(bookings->account->account, 7);
  EXPECT_EQ(bookings->account->tab_total, basic::CCur(32.5));
  EXPECT_FALSE(bookings->account->freed);
}

TEST(AccountCloseBookings, ASettlementBooksTheBalanceItClearedAndFreesTheAccount) {
  // 40 brought forward, a tip of 5, a part payment of 15: 30 due when 50
  // in cash settled it.
  const std::optional<ClosingBookings> bookings = BookingsOfClosedSale(
      Close({Line("-1", "TABLE 3 OPENED...", 0), Line("0", "Balance B/F...", 40), Line("0", "TIP", 5),
             Line("0", "TOTAL DUE", 45), Line("0", "CASH", 15), Line("0", "STILL DUE", 30), Line("0", "CASH", 50),
             Line("0", "CHANGE", 20)},
            0),
      kWords, kDay);
  ASSERT_TRUE(bookings);
  // Cash is the 50 tendered less the 20 change. The account is booked -40, which clears the
  // balance brought forward.
  EXPECT_EQ(Media(*bookings), (std::map<std::string, basic::Currency>{{"Cash", basic::CCur(30)},
                                                                      {"account", basic::CCur(-40)},
                                                                      {"tab_payment", basic::CCur(30)},
                                                                      {"vat_total", basic::CCur(1.23)}}));
  EXPECT_EQ(bookings->clerk_takings, basic::CCur(30));
  EXPECT_TRUE(bookings->account->freed);
  EXPECT_EQ(bookings->account->account, 3);
}

// A 50 voucher against a balance of 30 books 30 to the voucher's field and the 20 surplus to
// media_1. Only the 30 counts as the tab payment.
TEST(AccountCloseBookings, AVoucherAboveTheBalanceLeavesItsSurplus) {
  const std::optional<ClosingBookings> bookings = BookingsOfClosedSale(
      Close({Line("-1", "ROOM 9 OPENED...", 0), Line("0", "Balance B/F...", 30),
             Line("-1", "VOUCHER REF:  50.00", 0), Line("0", "VOUCHER", 50), Line("0", "CHANGE", 0)},
            0),
      kWords, kDay);
  ASSERT_TRUE(bookings);
  EXPECT_EQ(Media(*bookings)["other_media"], basic::CCur(30));
  EXPECT_EQ(Media(*bookings)["media_1"], basic::CCur(20));
  EXPECT_EQ(Media(*bookings)["tab_payment"], basic::CCur(30));
}

TEST(AccountCloseBookings, LinesThatHoldNoAccountCloseAreNotBooked) {
  // No new balance row.
  std::vector<SaleRecord> no_balance = Close({Line("-1", "TAB 7 OPENED...(ANNA)", 0)}, 0);
  // Close put NEW BALANCE straight after the single opening line, so this erase removes it.
  no_balance.erase(no_balance.begin() + 1);
  // Without that row there is no close to read. The second case fails because CHEQUE is not among
  // kWords' tenders.
  EXPECT_FALSE(BookingsOfClosedSale(no_balance, kWords, kDay));
  // A change row after no known tender.
  EXPECT_FALSE(BookingsOfClosedSale(
      Close({Line("-1", "TAB 7 OPENED...(ANNA)", 0), Line("0", "CHEQUE", 10), Line("0", "CHANGE", 0)}, 0), kWords, kDay));
}

}  // namespace

// The consolidated bill's merging of an account's lines.
#include "tabs/consolidated_bill_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Code "-1" marks an opening row and "0" a total or tender row; the other codes are products.
SaleRecord Line(std::string code, std::string description, float quantity, double amount) {
  SaleRecord record;
  record.code = std::move(code);
  record.description = std::move(description);
  record.quantity = quantity;
  record.amount = basic::CCur(amount);
  return record;
}

// One expected merged line, compared field by field with the bill's.
struct Merged {
  double plu;
  std::string name;
  float quantity;
  double amount;
};

// The size is asserted first so the loop never indexes past the bill. Each failure names its
// index.
void ExpectLines(const ConsolidatedBill& bill, const std::vector<Merged>& wanted) {
  ASSERT_EQ(bill.lines.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    EXPECT_EQ(bill.lines[i].plu, wanted[i].plu) << i;
    EXPECT_EQ(bill.lines[i].name, wanted[i].name) << i;
    EXPECT_EQ(bill.lines[i].quantity, wanted[i].quantity) << i;
    EXPECT_EQ(bill.lines[i].amount, basic::CCur(wanted[i].amount)) << i;
  }
}

// COKE (12.5) and COKE [P2] (15) merge under the plain name as 2 for 27.5. CHIPS takes 36 from the
// "@" row after it. TEA and its void net to 0. CHEESE keeps 0.75 for 15. new_balance is the last
// NEW BALANCE row.
TEST(ConsolidatedBill, MergesEachProductOverVisitsPriceLevelsAndVoids) {
  const ConsolidatedBill bill = ConsolidateTabLines(
      {
          Line("-1", "TAB 2 OPENED...(BOB)", 0, 0),
          Line("101", "COKE", 1, 12.5),
          Line("102", "3   X  CHIPS", 3, 0),
          Line("0", "@  12.00", 0, 36),
          Line("0", "NEW BALANCE", 0, 48.5),
          Line("-1", "TAB 2 OPENED...(BOB)", 0, 0),
          Line("101", "COKE [P2]", 1, 15),
          Line("103", "TEA", 1, 9),
          Line("103", "V O I D TEA", -1, -9),
          Line("104", "0.75   X  CHEESE", 0.75f, 0),
          Line("0", "@  20.00", 0, 15),
          Line("0", "NEW BALANCE", 0, 78.5),
      },
      TabBillWords{});
  ExpectLines(bill, {{101, "COKE", 2, 27.5}, {102, "3   X  CHIPS", 3, 36}, {103, "TEA", 0, 0},
                     {104, "0.75   X  CHEESE", 0.75f, 15}});
  EXPECT_EQ(bill.new_balance, basic::CCur(78.5));
}

// The void comes first, so no earlier line cancels it: it stays -12.5 until COKE's +12.5 brings
// the line to 0.
TEST(ConsolidatedBill, AFirstVoidKeepsItsOwnAmountAndTheNextLineCountsAsItself) {
  const ConsolidatedBill bill = ConsolidateTabLines(
      {Line("101", "COKE", -1, -12.5), Line("0", "CASH", 0, 20), Line("101", "COKE", 1, 12.5)}, TabBillWords{});
  ExpectLines(bill, {{101, "COKE", 0, 0}});
  EXPECT_EQ(bill.cash, basic::CCur(20));
}

// Only the shop's words count: KONTANT gives cash 20 and CASH's 99 is ignored. The two BTW rows
// make VAT 3.75. Discount 47.6 is the -2.4 row plus Discount Meal's 50.
TEST(ConsolidatedBill, TotalsByTheShopsWords) {
  TabBillWords words;
  words.cash = "KONTANT";
  words.vat_incl = "BTW";
  const ConsolidatedBill bill = ConsolidateTabLines(
      {
          Line("-3", "Discount 10%", 0, -2.4),
          Line("105", "Discount Meal", 1, 50),
          Line("0", "KONTANT", 0, 20),
          Line("0", "CASH", 0, 99),
          Line("0", "CARD", 0, 5),
          Line("0", "VOUCHER", 0, 6),
          Line("0", "EFT", 0, 7),
          Line("0", "BTW", 0, 1.5),
          Line("0", "BTW", 0, 2.25),
      },
      words);
  EXPECT_EQ(bill.discount, basic::CCur(47.6));
  EXPECT_EQ(bill.cash, basic::CCur(20));
  EXPECT_EQ(bill.card, basic::CCur(5));
  EXPECT_EQ(bill.voucher, basic::CCur(6));
  EXPECT_EQ(bill.eft, basic::CCur(7));
  EXPECT_EQ(bill.vat, basic::CCur(3.75));
  EXPECT_EQ(bill.new_balance, basic::Currency());
  ExpectLines(bill, {{105, "Discount Meal", 1, 50}});
}

// No "@" row follows, so the multiplied line keeps an amount of 0.
TEST(ConsolidatedBill, AMultipliedItemAtTheEndOfTheFileHasNoAmount) {
  const ConsolidatedBill bill = ConsolidateTabLines({Line("102", "2   X  CHIPS", 2, 0)}, TabBillWords{});
  ExpectLines(bill, {{102, "2   X  CHIPS", 2, 0}});
}

}  // namespace

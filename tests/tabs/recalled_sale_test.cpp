/*
 * Checks RecalledSaleOf, which turns parked sale records into grid rows and the open sale's
 * figures, and IsSoundParkedSale, which decides from a parked file's text whether it is taken up.
 * Line builds one SaleRecord from a code, a description, a quantity and an amount given as text.
 * The cases cover how each kind of line shows in its four cells, which lines pay down or set the
 * due, VAT and item count, and that an overflowing total or a damaged file is refused.
 */
#include "tabs/recalled_sale.h"

#include <gtest/gtest.h>

namespace {

// The amount goes through std::stod and then CCur, so text that std::stod cannot parse throws
// here, before the code under test runs.
SaleRecord Line(std::string code, std::string description, float quantity, const char* amount) {
  SaleRecord record;
  record.code = std::move(code);
  record.description = std::move(description);
  record.quantity = quantity;
  record.amount = basic::CCur(std::stod(amount));
  return record;
}

TEST(RecalledSale, RowsShowTheLinesAsRungUp) {
  // Codes 0, -1 and -2 leave the code cell empty while -3 keeps it; a zero quantity or amount
  // shows an empty cell, and a negative amount shows "- " before its figure, so -4.5 becomes "-
  // 4.50".
  struct Case {
    SaleRecord record;
    std::array<std::string, 4> cells;
  } cases[] = {
      {Line("101", "BURGER", 1, "45"), {"101", "BURGER", "1", " 45.00"}},
      {Line("103", "SALAD", 1.25f, "20"), {"103", "SALAD", "1.25", " 20.00"}},
      {Line("102", "3   X  CHIPS", 3, "0"), {"102", "3   X  CHIPS", "3", ""}},
      {Line("0", "@  7.50", 0, "22.5"), {"", "@  7.50", "", " 22.50"}},
      {Line("-1", "TAB 3 OPENED...", 0, "0"), {"", "TAB 3 OPENED...", "", ""}},
      {Line("-2", "NO ONIONS", 0, "0"), {"", "NO ONIONS", "", ""}},
      {Line("-3", "Discount 10%", 0, "-4.5"), {"-3", "Discount 10%", "", "- 4.50"}},
      {Line("101", "V O I D BURGER", -1, "-45"), {"101", "V O I D BURGER", "-1", "- 45.00"}},
  };
  for (const Case& c : cases) {
    const std::optional<RecalledSale> sale = RecalledSaleOf({c.record}, "CASH", 1, {});
    ASSERT_TRUE(sale);
    ASSERT_EQ(sale->rows.size(), 1u);
    EXPECT_EQ(sale->rows[0].cells, c.cells) << c.record.description;
  }
}

TEST(RecalledSale, AmountDueVatAndCountComeFromTheLines) {
  const std::vector<SaleRecord> lines = {
      Line("101", "BURGER", 1, "45"),     Line("0", "VAT", 0, "5.52"),      Line("0", "ITEMS", 0, "1"),
      Line("0", "SUBTOTAL", 0, "45"),     Line("0", "STILL DUE", 0, "45"), Line("0", "KONTANT", 0, "10"),
      Line("0", "CASH", 0, "1"),          Line("0", "CARD", 0, "5"),       Line("0", "VOUCHER", 0, "2"),
      Line("0", "EFT", 0, "3"),           Line("0", "VAT", 0, "7.98"),     Line("0", "ITEMS", 0, "2"),
  };
  // KONTANT is passed as the cash word, which is why the KONTANT line pays down while the CASH
  // line counts as an ordinary line.
  const std::optional<RecalledSale> sale = RecalledSaleOf(lines, "KONTANT", 1, {});
  ASSERT_TRUE(sale);
  // The shop's cash word, CARD and VOUCHER pay down; the fixed CASH and EFT
  // are ordinary lines here; SUBTOTAL and STILL DUE count nothing.
  EXPECT_EQ(sale->balance_due, basic::CCur(45 - 10 + 1 - 5 - 2 + 3));
  // There are two VAT and two ITEMS lines, and the expected values are the later ones, 7.98 and 2,
  // so a later line replaces an earlier one instead of adding to it.
  EXPECT_EQ(sale->sale_vat, basic::CCur(7.98));
  EXPECT_EQ(sale->sale_item_count, 2);
  // VAT and ITEMS take no row; SUBTOTAL leaves one empty row above it.
  ASSERT_EQ(sale->rows.size(), 8u);
  EXPECT_EQ(sale->rows[0].row, 1);
  EXPECT_EQ(sale->rows[1].row, 3);
  EXPECT_EQ(sale->rows[1].cells[1], "SUBTOTAL");
  EXPECT_EQ(sale->rows[2].row, 4);
  // Twelve lines less two VAT and two ITEMS lines leave eight rows, on grid rows 1 and 3 to 9 with
  // the gap at 2 before SUBTOTAL, which puts the next free row at 10.
  EXPECT_EQ(sale->next_grid_row, 10);
}

// Each line is 900000000000000, and their sum of 1.8e15 is beyond the range of money, so
// RecalledSaleOf returns no sale at all.
TEST(RecalledSale, AmountsBeyondTheRangeOfMoneyShowNothing) {
  const std::vector<SaleRecord> lines = {Line("101", "A", 1, "900000000000000"), Line("102", "B", 1, "900000000000000")};
  EXPECT_FALSE(RecalledSaleOf(lines, "CASH", 1, {}));
}

}  // namespace

namespace {

TEST(RecalledSale, OnlyASoundSaleFileIsTakenUp) {
  struct Case {
    const char* content;
    bool sound;
  } cases[] = {
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,5.5263,1,0,0\r\n", true},
      {"", false},
      {"\"101\",\"BURGER\",1,45,1,0,0", false},                                    // torn: no line end
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n\x01\x02garbage\r\n", false},             // a line of junk
      {"\"101\",\"BURGER\",1,4x5,1,0,0\r\n", false},                               // a value of the wrong kind
      {"\"101\",\"BURGER\",1,45,1,0\r\n", false},                                  // a value short
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n\"-1\",\"                                   00042\",0,0,1,0,0\r\n", false},
      {"\"101\",\"BURGER\",1,900000000000000,1,0,0\r\n\"101\",\"BURGER\",1,900000000000000,1,0,0\r\n", false},
  };
  // Only the first case is sound: every line has seven comma-separated values and ends in CRLF.
  for (const Case& c : cases) EXPECT_EQ(IsSoundParkedSale(c.content, "CASH"), c.sound) << c.content;
}

}  // namespace

/*
 * Tests Form1::AppendGridRowToSale, which writes the grid's current row as one comma-separated
 * line of SALE.NEW. An empty code is replaced by the kind passed in (0 or -1), and the line ends
 * with the clerk number and two zeros. Numbers lose leading zeros and padding, quotes inside text
 * become apostrophes and line breaks are dropped. A number too large for a sale line makes the
 * call return false.
 */
#include <gtest/gtest.h>

#include "tests/app/form1_fixture.h"

namespace {

using common_test::CrLf;

class AppendGridRowTest : public Form1Test {
 protected:
  // Each test starts from an emptied grid with clerk 3, the 3 in the fifth field of every expected
  // line.
  AppendGridRowTest() {
    form.ResetSaleGrid();
    state.clerk_number = 3;
  }

  // Fills the code, description, quantity and price cells, then makes that row current for the
  // append to read.
  void FillRow(int row, const char* code, const char* description, const char* qty, const char* price) {
    form.grid.SetTextMatrix(row, 0, code);
    form.grid.SetTextMatrix(row, 1, description);
    form.grid.SetTextMatrix(row, 2, qty);
    form.grid.SetTextMatrix(row, 3, price);
    form.grid.SetRow(row);
    form.grid.SetCol(1);
  }
};

TEST_F(AppendGridRowTest, WritesTheCurrentRowAsOneSaleLine) {
  // Kept as named variables so the checks at the end can confirm the calls left them unchanged.
  const std::int16_t tender = 0;
  const std::int16_t information = -1;
  FillRow(1, "", "CASH", "", "50.00");
  ASSERT_TRUE(form.AppendGridRowToSale(tender));
  FillRow(2, "", "#001  ANNA  2026/03/05  14:32:05", "", "");
  ASSERT_TRUE(form.AppendGridRowToSale(information));
  FillRow(3, "101", "COKE", "2", "25.00");
  ASSERT_TRUE(form.AppendGridRowToSale(tender));
  FillRow(4, "101", "COKE", "-1", "-12.50");
  ASSERT_TRUE(form.AppendGridRowToSale(tender));
  // ".75" and "  .50" are written as .75 and .5: padding and the trailing zero go.
  FillRow(5, "SUB", "SUBTOTAL", ".75", "  .50");
  ASSERT_TRUE(form.AppendGridRowToSale(tender));
  // The barcode's leading zeros are dropped, so 0012345678901 is written as 12345678901.
  FillRow(6, "0012345678901", "BARCODE ITEM", "1", "1");
  ASSERT_TRUE(form.AppendGridRowToSale(tender));

  EXPECT_EQ(dir.Read("SALE.NEW"), CrLf({R"("0","CASH",0,50,3,0,0)",
                                        R"("-1","#001  ANNA  2026/03/05  14:32:05",0,0,3,0,0)",
                                        R"("101","COKE",2,25,3,0,0)",
                                        R"("101","COKE",-1,-12.5,3,0,0)",
                                        R"("0","SUBTOTAL",.75,.5,3,0,0)",
                                        R"("12345678901","BARCODE ITEM",1,1,3,0,0)"}));
  EXPECT_EQ(tender, 0);
  EXPECT_EQ(information, -1);
  // The grid stays on the last row appended, but its column has moved to 3.
  EXPECT_EQ(form.grid.Row(), 6);
  EXPECT_EQ(form.grid.Col(), 3);
}

TEST_F(AppendGridRowTest, QuotesAndLineBreaksInACellCannotSplitTheLine) {
  FillRow(1, "", "SAY \"HI\"\r\nTHERE", "", "1");
  ASSERT_TRUE(form.AppendGridRowToSale(0));
  EXPECT_EQ(dir.Read("SALE.NEW"), CrLf({R"("0","SAY 'HI'THERE",0,1,3,0,0)"}));
}

TEST_F(AppendGridRowTest, AValueNoSaleLineCanHoldIsRefusedNotRewritten) {
  FillRow(1, "", "HUGE", "1e300", "1");
  // 1e300 is refused whether it is the quantity or the price. Nothing is appended, so SALE.NEW is
  // never created.
  EXPECT_FALSE(form.AppendGridRowToSale(0));
  FillRow(1, "", "HUGE", "1", "1e300");
  EXPECT_FALSE(form.AppendGridRowToSale(0));
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
}

}  // namespace

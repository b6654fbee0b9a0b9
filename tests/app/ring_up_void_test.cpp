// VOID and REFUND lines: the marker line, the negative item line, the yellow
// price cell, and the counts in the sale and in media row 1.
#include "tests/app/ring_up_fixture.h"

namespace {

using ring_up_test::RingUpTest;
using Row = std::vector<std::string>;

// Every test starts with two COKEs already rung up. That puts 25.00 due and fills grid rows 1 and
// 2.
class RingUpVoidTest : public RingUpTest {
 protected:
  RingUpVoidTest() {
    AddItem(101, "COKE", "12.50");
    RingUpTyped("101");
    RingUpTyped("101");
  }
};

TEST_F(RingUpVoidTest, VoidOfASoldItemWritesItsMarkerAndANegativeLine) {
  ArmVoid();
  RingUpTyped("101");

  EXPECT_EQ(GridRow(3), (Row{"", "V O I D", "", ""}));
  EXPECT_EQ(GridRow(4), (Row{"101", "COKE", "-1", "-12.50"}));
  EXPECT_EQ(form.grid.CellBackColorAt(4, 3), 0x00FFFFu);
  // Comparing from the VOID marker onward checks only the lines the void wrote, not the fixture's
  // two sales.
  EXPECT_EQ(SaleNew().substr(SaleNew().find("\"-1\",\"VOID\"")),
            SaleFile({R"("-1","VOID",0,0,3,0,0)", R"("101","COKE",-1,-12.5,3,0,0)", R"("0","VAT",0,1.5351,3,0,0)",
                      R"("0","ITEMS",0,1,3,0,0)"}));
  EXPECT_EQ(state.balance_due, basic::CCur(12.5));
  EXPECT_TRUE(form.SaleSoFarNow().last_item_taken_back);
  EXPECT_FALSE(state.void_mode);
  EXPECT_EQ(state.sale_void_count, 1);
  EXPECT_EQ(state.sale_void_amount, basic::CCur(-12.5));
  EXPECT_EQ(Media("voidcount").ToLong(), 1);
  EXPECT_EQ(Media("voidtotal").ToCurrency(), basic::CCur(-12.5));
  EXPECT_EQ(Media("cid").ToCurrency(), basic::Currency());
}

// Voiding two at 12.50 takes back 25.00 and both items, leaving nothing due and a count of 0. The
// multiplier resets to 1.
TEST_F(RingUpVoidTest, VoidOfTwoWithItsQuantityLine) {
  ArmVoid();
  KeyQuantity(2);
  RingUpTyped("101");
  EXPECT_EQ(GridRow(4), (Row{"101", "2   X  COKE", "-2", ""}));
  EXPECT_EQ(GridRow(5), (Row{"", "@  12.50", "", "-25.00"}));
  EXPECT_EQ(state.balance_due, basic::Currency());
  EXPECT_EQ(state.sale_item_count, 0);
  EXPECT_EQ(state.qty_multiplier, 1.0f);
}

// The test writes the REFUND marker row itself and advances `grid_row`. With an account open, the
// refund counts in `refundcount` and `refundtotal`, and `cid` gains the positive 12.50.
TEST_F(RingUpVoidTest, RefundOnAnOpenAccountCountsInCid) {
  state.tab_open = true;
  state.refund_mode = true;
  form.grid.SetTextMatrix(state.grid_row++, 1, "R E F U N D");
  RingUpTyped("101");
  EXPECT_NE(SaleNew().find(R"("-1","REFUND",0,0,3,0,0)"), std::string::npos);
  EXPECT_EQ(Media("refundcount").ToLong(), 1);
  EXPECT_EQ(Media("refundtotal").ToCurrency(), basic::CCur(-12.5));
  EXPECT_EQ(Media("cid").ToCurrency(), basic::CCur(12.5));
  EXPECT_EQ(state.sale_refund_count, 1);
  EXPECT_FALSE(state.refund_mode);
}

// Without an account, `cid` is untouched. A refund does not count as a void in the media row.
TEST_F(RingUpVoidTest, RefundWithoutAnAccountLeavesCidAlone) {
  state.refund_mode = true;
  form.grid.SetTextMatrix(state.grid_row++, 1, "R E F U N D");
  RingUpTyped("101");
  EXPECT_EQ(Media("cid").ToCurrency(), basic::Currency());
  EXPECT_EQ(Media("voidcount").ToLong(), 0);
}

// Void mode lasts for one item only, so the next COKE is an ordinary sale on row 5.
TEST_F(RingUpVoidTest, NextItemAfterAVoidIsAnOrdinarySale) {
  ArmVoid();
  RingUpTyped("101");
  RingUpTyped("101");
  EXPECT_EQ(GridRow(5), (Row{"101", "COKE", "1", "12.50"}));
  EXPECT_FALSE(form.SaleSoFarNow().last_item_taken_back);
}

// The sale counts its voids in a byte: the 256th would count as none, and
// the till's own sale file would no longer read as the sale it is.
TEST_F(RingUpVoidTest, NoMoreVoidsThanTheSaleCanCount) {
  // Adds 255 sold-and-voided triples after the fixture's lines and sets the count to match, so the
  // void attempted here would be the 256th. It is refused: the file and the count are unchanged
  // and void mode is dropped.
  std::string voids;
  for (int n = 0; n < 255; ++n) {
    voids += SaleFile({R"("101","COKE",1,12.5,3,0,0)", R"("-1","VOID",0,0,3,0,0)", R"("101","COKE",-1,-12.5,3,0,0)"});
  }
  dir.Write("SALE.NEW", SaleNew() + voids);
  state.sale_void_count = 255;
  const std::string before = SaleNew();
  ArmVoid();
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("101");
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"No more VOIDS can be counted in this sale....finish it first"});
  EXPECT_TRUE(SaleNew() == before) << "no line written";
  EXPECT_EQ(state.sale_void_count, 255);
  EXPECT_FALSE(state.void_mode);
}

}  // namespace

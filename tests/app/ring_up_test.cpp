// Ringing up by typed code: the grid row, the sale lines and the totals.
#include "tests/app/ring_up_fixture.h"

namespace {

using ring_up_test::RingUpTest;

TEST_F(RingUpTest, TypedCodeWritesItemVatAndItemsLines) {
  AddItem(101, "COKE", "12.50", {{"kp", std::int32_t{1}}});
  RingUpTyped("00101");

  EXPECT_EQ(SaleNew(), SaleFile({R"("101","COKE",1,12.5,3,1,0)", R"("0","VAT",0,1.5351,3,0,0)",
                                 R"("0","ITEMS",0,1,3,0,0)"}));
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"101", "COKE", "1", "12.50"}));
  EXPECT_EQ(state.grid_row, 2);
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(state.balance_due, basic::CCur(12.5));
  EXPECT_EQ(state.sale_vat, basic::CCur(1.5351));
  EXPECT_EQ(state.sale_item_count, 1);
  EXPECT_EQ(state.last_item_amount, basic::CCur(12.5));
  EXPECT_EQ(state.k_printer, 1);
  EXPECT_EQ(form.info.Text(), "COKE");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(RingUpTest, SecondItemAddsToTheRunningLines) {
  AddItem(101, "COKE", "12.50");
  AddItem(102, "FANTA", "10", {{"VAT", false}});
  RingUpTyped("101");
  RingUpTyped("102");

  EXPECT_EQ(SaleNew(), SaleFile({R"("101","COKE",1,12.5,3,0,0)", R"("0","VAT",0,1.5351,3,0,0)",
                                 R"("0","ITEMS",0,1,3,0,0)", R"("102","FANTA",1,10,3,0,0)",
                                 R"("0","VAT",0,1.5351,3,0,0)", R"("0","ITEMS",0,2,3,0,0)"}));
  EXPECT_EQ(GridRow(2), (std::vector<std::string>{"102", "FANTA", "1", "10.00"}));
  EXPECT_EQ(state.balance_due, basic::CCur(22.5));
}

}  // namespace

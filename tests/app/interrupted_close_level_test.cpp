// A close cut short is completed at the next start at the level its sale was
// held at, as the close would have posted it: the level kept beside the sale
// where it is that sale's, else the level its lines tell.
#include <gtest/gtest.h>

#include "sale/sale_level.h"
#include "tests/app/form1_fixture.h"

namespace {

using common_test::CrLf;

// Product 101's sale line as SALE.NEW holds it; its price 10 matches the row's price2, not
// price1's 12.
constexpr const char* kCokeAtPrice2 = R"x("101","COKE",1,10,4,1,0)x";

// Fresh databases holding product 101 at price1 12 and price2 10, plus a SALE.NEW a close left
// unfinished; each test completes it by calling form.Show().
class InterruptedCloseLevelTest : public Form1Test {
 protected:
  InterruptedCloseLevelTest() {
    UseFreshDatabases();
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 101.0);
    products.SetField("ProductName", std::string("COKE"));
    products.SetField("price1", basic::Variant(basic::Currency::FromInt(12)));
    products.SetField("price2", basic::Variant(basic::Currency::FromInt(10)));
    products.SetField("preset_item", true);
    products.SetField("main_stk_item", 101.0);
    products.SetField("group_number", static_cast<std::int32_t>(1));
    products.SetField("groupb_num", static_cast<std::int32_t>(1));
    products.Update();
    // The sale an interrupted close left behind: the COKE line, then TOTAL, CASH and a last line
    // that ends in 00042.
    dir.Write("SALE.NEW", CrLf({kCokeAtPrice2, R"x("0","TOTAL",0,10,4,0,0)x", R"x("0","CASH",0,10,4,0,0)x",
                                R"x("-1","                                   00042",0,0,4,0,0)x"}));
  }

  // Edit is called without a move, so it changes the row the Flags recordset opens on.
  void SetTakeAwayPrice2() {
    db::Recordset flags = till.media().OpenRecordset("Flags");
    flags.Edit();
    flags.SetField("take_away_p2", true);
    flags.Update();
  }

  // Reads one of product 101's posted totals as text, so a count of 1 compares as "1".
  std::string Posted(const char* field) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.FindFirst("ProductID", db::CompareOp::Like, basic::Variant(101.0));
    return products.Field(field).ToString();
  }
};

// The SALE.LVL record is built from the same COKE line, so it is this sale's and its take-away
// level is used.
TEST_F(InterruptedCloseLevelTest, TheKeptLevelPostsTheSaleAtLevel2) {
  dir.Write("SALE.LVL", FormatSaleLevelRecord(TakeAwayLevel(), *ParseSaleRecord(kCokeAtPrice2).record));
  form.Show();
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(Posted("qty_sold_P2"), "1");
  EXPECT_EQ(Posted("sales_today_p2"), "10");
  EXPECT_EQ(Posted("qty_sold_P1"), "0");
  EXPECT_FALSE(state.price2_in_effect) << "the next sale starts at level 1";
}

// No SALE.LVL is written, so the sale's lines decide the level; with take-away price 2 set, the
// sale at 10 posts to the price-2 totals.
TEST_F(InterruptedCloseLevelTest, WithoutARecordTheLinesTellTheLevel) {
  SetTakeAwayPrice2();
  form.Show();
  EXPECT_EQ(Posted("qty_sold_P2"), "1");
  EXPECT_EQ(Posted("sales_today_p2"), "10");
}

// This record is built from a COKE line at 12, not the sale's line at 10, so it is ignored and the
// sale posts at level 1.
TEST_F(InterruptedCloseLevelTest, AnotherSalesRecordIsNotTaken) {
  dir.Write("SALE.LVL", FormatSaleLevelRecord(TakeAwayLevel(), *ParseSaleRecord(R"x("101","COKE",1,12,4,1,0)x").record));
  form.Show();
  EXPECT_EQ(Posted("qty_sold_P2"), "0");
  EXPECT_EQ(Posted("qty_sold_P1"), "1");
}

}  // namespace

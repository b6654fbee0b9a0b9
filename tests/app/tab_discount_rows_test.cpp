// A discount on a reopened account is given on the row the clerk clicks as
// the sale's lines tell it: the account's saved lines shown above this
// visit's are no lines of the sale, and this visit's rows are found below
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sale/sale_so_far.h"
#include "tests/app/form1_fixture.h"

namespace {

class TabDiscountRows : public Form1Test {
 protected:
  // Account 3 owes 40.00 for a COKE; it is reopened and a BURGER rung up.
  void SetUp() override {
    SetFlags({"TABS"});
    till.veldo().Execute("UPDATE media SET VAT = 140000 WHERE rowid = 1");
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 101.0);
    products.SetField("ProductName", std::string("BURGER"));
    products.SetField("price1", basic::Variant(basic::Currency::FromInt(45)));
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.Update();
    till.media().Execute("UPDATE Tabs SET active = -1, Tab_Total = 400000, cust_name = 'ANNA' WHERE ID = 3");
    dir.Write("TAB/TAB3.NEW", "\"-1\",\"TAB 3 OPENED...(ANNA)\",0,0,1,0,0\r\n\"102\",\"COKE\",1,40,1,0,0\r\n");
    form.Show();
    state.clerk_logged_on = true;
    state.clerk_number = 1;
    form.Command14_Click();
    form.Command1_Click(2);
    ASSERT_TRUE(state.tab_open);
    form.info.SetText("101");
    std::int16_t ref = -3;
    form.RingUpItem(ref);
    ASSERT_EQ(state.balance_due, basic::Currency::FromInt(85));
  }

  int RowShowing(const std::string& description) {
    for (int row = 1; row < state.grid_row; ++row) {
      if (form.grid.TextMatrix(row, 1) == description) return row;
    }
    return 0;
  }

  void TenPercentOn(int row) {
    form.grid.SetRow(row);
    form.Text5.SetText("10");
    form.Command48_Click();
  }
};

TEST_F(TabDiscountRows, ASavedLineOfTheAccountTakesNoDiscount) {
  const std::string sale = dir.Read("SALE.NEW");
  ASSERT_NE(RowShowing("COKE"), 0);
  dialogs.QueueAnswer(forms::vbOK);
  TenPercentOn(RowShowing("COKE"));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"This line has no amount to discount..."});
  EXPECT_EQ(dir.Read("SALE.NEW"), sale);
  EXPECT_EQ(state.balance_due, basic::Currency::FromInt(85));
}

TEST_F(TabDiscountRows, ThisVisitsLineTakesItsDiscountWithItsVat) {
  const basic::Currency vat = state.sale_vat;
  TenPercentOn(RowShowing("BURGER"));
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(state.balance_due, basic::CCur(80.5));
  EXPECT_NE(dir.Read("SALE.NEW").find("\"-3\",\"Discount 10%\",0,-4.5"), std::string::npos) << dir.Read("SALE.NEW");
  EXPECT_LT(state.sale_vat, vat) << "a VAT line's discount";
  const std::optional<SaleFileContents> lines = ReadSaleFile(SaleNewPath(till.data));
  ASSERT_TRUE(lines);
  EXPECT_EQ(ReadSaleSoFar(lines->records, form.SaleLineRulesOfTill()).sale_vat, state.sale_vat);
}

}  // namespace

// A recalled sale's marks and levels are the keys': an unmarked price 2 is
// TAKE AWAY's where TAKE AWAY gives level 2 (the sale goes on held there),
// else PRICE SHIFT's, whose password the recall asks by that key's name; a
// mark no key writes on the line refuses the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/ping.h"
#include "tests/app/logon_fixture.h"

namespace {

using Messages = std::vector<std::string>;

constexpr const char* kBurgerAtPrice2 = "\"103\",\"BURGER\",1,40,5,0,0\r\n";

class RecalledSaleLevelsTest : public LogonTest {
 protected:
  RecalledSaleLevelsTest() {
    till.pinger = &pinger;
    SetClerk(5, "MARY", "42", "");
    SetClerk(3, "BOSS", "77", "9999");
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 103.0);
    products.SetField("ProductName", std::string("BURGER"));
    products.SetField("price1", basic::Variant(basic::Currency::FromInt(45)));
    products.SetField("price2", basic::Variant(basic::Currency::FromInt(40)));
    products.SetField("preset_item", true);
    products.Update();
  }

  void Start(bool take_away_price2) {
    db::Recordset flags = till.media().OpenRecordset("Flags");
    flags.Edit();
    flags.SetField("take_away_p2", take_away_price2);
    flags.Update();
    WriteButtons({{7, 1}});  // PRICE SHIFT guarded
    ShowSaleScreen();
    LogOn("5", "42");
    dialogs.ClearRecords();
  }

  void Recall(const std::string& parked) {
    dir.Write("STORAGE/51.txt", parked);
    form.Frame5.SetVisible(true);
    form.Text5.SetText("51");
    form.storage_Click();
  }

  devices::FakePinger pinger{{"localhost"}};
};

TEST_F(RecalledSaleLevelsTest, APrice2LineAsksThePriceShiftPasswordByItsName) {
  Start(false);
  dialogs.QueueInput("9999");
  Recall(kBurgerAtPrice2);
  ASSERT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_TRUE(dialogs.Dialogs()[0].masked);
  EXPECT_EQ(dialogs.Dialogs()[0].title, "PRICE SHIFT");
  EXPECT_TRUE(state.sale_active);
  EXPECT_FALSE(state.price_shift_mode) << "the lines tell no level a sale is held at";
}

TEST_F(RecalledSaleLevelsTest, AnUnmarkedPrice2IsTakeAwaysAndHoldsTheSaleAtLevel2) {
  Start(true);
  Recall(kBurgerAtPrice2);
  EXPECT_TRUE(dialogs.Dialogs().empty()) << "no password asked";
  ASSERT_TRUE(state.sale_active);
  EXPECT_TRUE(state.price_shift_mode);
  EXPECT_TRUE(state.price2_in_effect);
}

TEST_F(RecalledSaleLevelsTest, TheShiftsMarkAtPrice1RefusesTheFile) {
  Start(false);
  const std::string parked = "\"103\",\"BURGER[P2]\",1,45,5,0,0\r\n";
  dialogs.QueueAnswer(forms::vbOK);
  Recall(parked);
  EXPECT_EQ(dialogs.Messages(), Messages{"The stored sale is refused (line 1: a [P2] line not at price 2)....it stays stored"});
  EXPECT_EQ(dir.Read("STORAGE/51.txt"), parked);
  EXPECT_FALSE(state.sale_active);
}

}  // namespace

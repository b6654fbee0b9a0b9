// A parked sale comes from a folder any PC of the shop can write: recalled,
// its lines pass the checks typed input passes, a line taking money back is
// a refund under the REFUND key's right and guard and counted as one, and a
// file that fails is refused whole and stays where it is.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/devices/ping.h"
#include "tests/app/logon_fixture.h"

namespace {

using Messages = std::vector<std::string>;

class RecalledSaleChecksTest : public LogonTest {
 protected:
  RecalledSaleChecksTest() {
    till.pinger = &pinger;
    SetClerk(5, "MARY", "42", "");
    SetClerk(3, "BOSS", "77", "9999");
    AddProduct(101, "COKE", 12.5, false);
    AddProduct(102, "TEA", 9, false);
    AddProduct(103, "BURGER", 45, true);
    AddProduct(104, "BEEF", 45, false, 40);
    db::Recordset media = till.media().OpenRecordset("media");
    media.Edit();
    media.SetField("VAT", basic::Variant(basic::Currency::FromInt(14)));
    media.Update();
  }

  void AddProduct(double id, const char* name, double price, bool vat, double price2 = -1) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", id);
    products.SetField("ProductName", std::string(name));
    products.SetField("price1", basic::Variant(basic::CCur(price)));
    products.SetField("price2", basic::Variant(basic::CCur(price2 < 0 ? price : price2)));
    products.SetField("preset_item", true);
    products.SetField("VAT", vat);
    products.Update();
  }

  void Start(bool refund_guarded, bool log_on = true, std::map<int, int> guarded = {}) {
    guarded[3] = refund_guarded ? 1 : 0;
    WriteButtons(guarded);
    ShowSaleScreen();
    if (log_on) LogOn("5", "42");
    dialogs.ClearRecords();
  }

  // STORAGE with the parked sale's number typed in its box.
  void Recall(const std::string& parked) {
    dir.Write("STORAGE/51.txt", parked);
    form.Frame5.SetVisible(true);
    form.Text5.SetText("51");
    form.storage_Click();
  }

  std::string Media(const char* field) {
    db::Recordset media = till.media().OpenRecordset("media");
    return media.Field(field).ToString();
  }

  void ExpectStillParked(const std::string& parked) {
    EXPECT_EQ(dir.Read("STORAGE/51.txt"), parked);
    EXPECT_FALSE(dir.Exists("SALE.NEW"));
    EXPECT_FALSE(state.sale_active);
    EXPECT_EQ(Media("refundcount"), "0");
    EXPECT_EQ(Media("refundtotal"), "0");
  }

  void SetTakeAwayPrice2() {
    db::Recordset flags = till.media().OpenRecordset("Flags");
    flags.Edit();
    flags.SetField("take_away_p2", true);
    flags.Update();
  }

  devices::FakePinger pinger{{"localhost"}};
};

TEST_F(RecalledSaleChecksTest, LinesBeyondWhatTheCounterTakesRefuseTheWholeFile) {
  struct Case {
    std::string parked;
    std::string message;
  } cases[] = {
      {"\"101\",\"COKE\",1,922337203685477,5,0,0\r\n",
       "The stored sale is refused (line 1: the amount is out of range)....it stays stored"},
      {"\"101\",\"COKE\",1,12.5,5,0,0\r\n\"102\",\"TEA\",10000,5,5,0,0\r\n",
       "The stored sale is refused (line 2: the quantity is out of range)....it stays stored"},
      {"\"101\",\"COKE\",1,12.345,5,0,0\r\n",
       "The stored sale is refused (line 1: the amount is not in whole cents)....it stays stored"},
      {"\"101\",\"2   X  COKE\",2,0,5,0,0\r\n\"0\",\"@  -12.50\",0,25,5,0,0\r\n",
       "The stored sale is refused (line 2: the price is out of range)....it stays stored"},
      {"\"101\",\"COKE\",1,99999999,5,0,0\r\n\"102\",\"TEA\",1,2,5,0,0\r\n",
       "The stored sale is refused (line 2: the sale's total is out of range)....it stays stored"},
      {"\"101\",\"COKE\",-2,25,5,0,0\r\n",
       "The stored sale is refused (line 1: money taken back without its VOID or REFUND line)....it stays stored"},
      {"\"101\",\"COKE\",1,-12.5,5,0,0\r\n",
       "The stored sale is refused (line 1: the quantity and the amount disagree)....it stays stored"},
  };
  Start(false);
  for (const Case& c : cases) {
    dialogs.ClearRecords();
    dialogs.QueueAnswer(forms::vbOK);
    Recall(c.parked);
    EXPECT_EQ(dialogs.Messages(), Messages{c.message});
    ExpectStillParked(c.parked);
  }
}

// A refund of a BURGER as the REFUND key writes it.
constexpr const char* kRefund =
    "\"-1\",\"REFUND\",0,0,5,0,0\r\n\"103\",\"BURGER\",-1,-45,5,0,0\r\n\"0\",\"VAT\",0,-5.5263,5,0,0\r\n"
    "\"0\",\"ITEMS\",0,-1,5,0,0\r\n";

TEST_F(RecalledSaleChecksTest, ARefundAsksTheRefundKeysPasswordAndIsCounted) {
  Start(true);
  dialogs.QueueInput("1234");
  dialogs.QueueAnswer(forms::vbOK);
  Recall(kRefund);
  EXPECT_EQ(dialogs.Messages(), Messages{"Incorrect Password"});
  ExpectStillParked(kRefund);

  dialogs.ClearRecords();
  dialogs.QueueInput("9999");
  Recall(kRefund);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(dialogs.Dialogs().size(), 1u) << "the password was asked";
  EXPECT_FALSE(dir.Exists("STORAGE/51.txt"));
  EXPECT_EQ(dir.Read("SALE.NEW"), kRefund);
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(state.balance_due, basic::Currency::FromInt(-45));
  EXPECT_EQ(state.sale_refund_count, 1);
  EXPECT_EQ(state.sale_refund_amount, basic::Currency::FromInt(-45));
  EXPECT_EQ(Media("refundcount"), "1");
  EXPECT_EQ(Media("refundtotal"), "-45");
}

TEST_F(RecalledSaleChecksTest, ARefundNeedsALoggedOnClerk) {
  Start(false, false);
  dialogs.QueueAnswer(forms::vbOK);
  Recall(kRefund);
  EXPECT_EQ(dialogs.Messages(), Messages{"CLERK LOGON REQUIRED"});
  ExpectStillParked(kRefund);
}

// A void under its marker that takes back no more than the sale holds is a
// void: no refund password, counted among the voids again (parking took it
// out).
TEST_F(RecalledSaleChecksTest, AVoidOfWhatTheSaleHoldsIsCountedAsAVoid) {
  const std::string parked =
      "\"101\",\"COKE\",1,12.5,5,0,0\r\n\"-1\",\"VOID\",0,0,5,0,0\r\n\"101\",\"COKE\",-1,-12.5,5,0,0\r\n"
      "\"102\",\"TEA\",1,9,5,0,0\r\n";
  Start(true);
  Recall(parked);
  EXPECT_TRUE(dialogs.Dialogs().empty());
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(state.sale_void_count, 1);
  EXPECT_EQ(state.sale_void_amount, basic::Currency::FromRaw(-125000));
  EXPECT_EQ(state.sale_refund_count, 0);
  EXPECT_EQ(Media("voidcount"), "1");
  EXPECT_EQ(Media("voidtotal"), "-12.5");
  EXPECT_EQ(Media("refundcount"), "0");
}

// The VOID key refuses to take back more than the sale holds, so no such
// line stands in a parked sale either.
TEST_F(RecalledSaleChecksTest, AVoidOfMoreThanTheSaleHoldsIsRefused) {
  const std::string parked =
      "\"101\",\"COKE\",1,12.5,5,0,0\r\n\"-1\",\"VOID\",0,0,5,0,0\r\n\"101\",\"3   X  COKE\",-3,0,5,0,0\r\n"
      "\"0\",\"@  12.50\",0,-37.5,5,0,0\r\n";
  Start(true);
  dialogs.QueueAnswer(forms::vbOK);
  Recall(parked);
  EXPECT_EQ(dialogs.Messages(),
            Messages{"The stored sale is refused (line 4: a VOID of an item the sale does not hold)....it stays stored"});
  ExpectStillParked(parked);
}

// Files no till parks, or whose lines only guarded keys could have made, with
// REFUND, PRICE O/R and the discount keys behind the supervisor password
// and a clerk who does not know it: none of them opens a sale, books or
// moves anything.
TEST_F(RecalledSaleChecksTest, NoLineGetsPastTheChecksItsKeyMakes) {
  const std::string burger = "\"103\",\"BURGER\",1,45,5,0,0\r\n\"0\",\"VAT\",0,5.5263,5,0,0\r\n";
  const std::string refused = "The stored sale is refused (";
  struct Case {
    std::string parked;
    std::string message;
    bool asks_password;
  } cases[] = {
      {"\"0\",\"CARD\",0,45,5,0,0\r\n", refused + "line 1: a tender line)....it stays stored", false},
      {"\"-3\",\"DISCOUNT\",0,-45,5,0,0\r\n",
       refused + "line 1: a discount line no discount key writes)....it stays stored", false},
      {"\"-1\",\"REFUND\",0,-45,5,0,0\r\n", refused + "line 1: a marker line carries an amount)....it stays stored",
       false},
      // Product 101's line, whatever it is named: COKE at a price no level gives.
      {"\"101\",\"CASH\",1,45,5,0,0\r\n", "Incorrect Password", true},
      {burger + "\"0\",\"CASH\",0,45,5,0,0\r\n", refused + "line 3: a tender line)....it stays stored", false},
      {"\"-1\",\"VOID\",0,99999999,5,0,0\r\n\"-1\",\"VOID\",0,99999999,5,0,0\r\n\"-1\",\"VOID\",0,99999999,5,0,0\r\n",
       refused + "line 1: a marker line carries an amount)....it stays stored", false},
      {"\"101\",\"COKE\",1,99999999,5,0,0\r\n\"102\",\"TEA\",1,9,5,0,0\r\n",
       refused + "line 2: the sale's total is out of range)....it stays stored", false},
      {"\"102\",\"TEA\",1,1,5,0,0\r\n\"0\",\"VAT\",0,99999999,5,0,0\r\n",
       refused + "line 2: the VAT does not agree with the lines)....it stays stored", false},
      {"\"1e308\",\"TEA\",1,45,5,0,0\r\n", refused + "line 1: the code is not a product number)....it stays stored",
       false},
      {"\"101.5\",\"TEA\",1,45,5,0,0\r\n", refused + "line 1: the code is not a product number)....it stays stored",
       false},
      {"\"0\",\"TEA\",1,45,5,0,0\r\n", refused + "line 1: a line no key writes)....it stays stored", false},
      {burger + "\"-3\",\"Discount 44.00\",0,-44,5,0,0\r\n\"0\",\"VAT\",0,.1228,5,0,0\r\n", "Incorrect Password", true},
      {"\"103\",\"BURGER\",1,.01,5,0,0\r\n\"0\",\"VAT\",0,.0012,5,0,0\r\n", "Incorrect Password", true},
      {std::string("\"103\",\"BUR\0GER\",1,45,5,0,0\r\n", 28),
       refused + "line 1: a value holds a control character)....it stays stored", false},
  };
  Start(true, true, {{20, 1}, {52, 1}, {53, 1}});
  for (const Case& c : cases) {
    dialogs.ClearRecords();
    if (c.asks_password) dialogs.QueueInput("1234");
    dialogs.QueueAnswer(forms::vbOK);
    Recall(c.parked);
    EXPECT_EQ(dialogs.Messages(), Messages{c.message}) << c.parked;
    ExpectStillParked(c.parked);
    EXPECT_EQ(state.balance_due, basic::Currency());
    dialogs.ClearRecords();
  }
}

// A recalled sale's VAT is the ring-up's, worked out from its lines; the
// file's own figure is never taken.
TEST_F(RecalledSaleChecksTest, TheVatOfARecalledSaleComesFromItsLines) {
  Start(false);
  Recall("\"103\",\"BURGER\",1,45,5,0,0\r\n\"0\",\"VAT\",0,5.53,5,0,0\r\n");
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(state.sale_vat, basic::Currency::FromRaw(55263));
  EXPECT_EQ(state.balance_due, basic::Currency::FromInt(45));
}

// A quantity keyed before the recall belongs to no recalled line: the rows
// start at the top, and the next item is one.
TEST_F(RecalledSaleChecksTest, AQuantityKeyedBeforeARecallIsDropped) {
  const std::string parked = "\"101\",\"COKE\",1,12.5,5,0,0\r\n";
  Start(false);
  form.info.SetText("3");
  Click(form.Command4);
  ASSERT_EQ(state.qty_multiplier, 3.0f);
  Recall(parked);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(state.qty_multiplier, 1.0f);
  EXPECT_FALSE(state.multiplier_line_shown);
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "COKE");
  EXPECT_EQ(state.grid_row, 2);
}

// A line at price 2 asks PRICE SHIFT's password, named so; where TAKE AWAY
// gives level 2 an unmarked one is TAKE AWAY's, asks nothing, and the sale
// goes on held at level 2; the shift's mark at price 1 refuses the file.
constexpr const char* kBeefAtPrice2 = "\"104\",\"BEEF\",1,40,5,0,0\r\n";

TEST_F(RecalledSaleChecksTest, APrice2LineAsksThePriceShiftPasswordByItsName) {
  Start(false, true, {{7, 1}});
  dialogs.QueueInput("9999");
  Recall(kBeefAtPrice2);
  ASSERT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_TRUE(dialogs.Dialogs()[0].masked);
  EXPECT_EQ(dialogs.Dialogs()[0].title, "PRICE SHIFT");
  EXPECT_TRUE(state.sale_active);
  EXPECT_FALSE(state.price_shift_mode) << "the lines tell no level a sale is held at";
}

TEST_F(RecalledSaleChecksTest, AnUnmarkedPrice2IsTakeAwaysAndHoldsTheSaleAtLevel2) {
  SetTakeAwayPrice2();
  Start(false, true, {{7, 1}});
  Recall(kBeefAtPrice2);
  EXPECT_TRUE(dialogs.Dialogs().empty()) << "no password asked";
  ASSERT_TRUE(state.sale_active);
  EXPECT_TRUE(state.price_shift_mode);
  EXPECT_TRUE(state.price2_in_effect);
}

TEST_F(RecalledSaleChecksTest, TheShiftsMarkAtPrice1RefusesTheFile) {
  Start(false);
  const std::string parked = "\"104\",\"BEEF[P2]\",1,45,5,0,0\r\n";
  dialogs.QueueAnswer(forms::vbOK);
  Recall(parked);
  EXPECT_EQ(dialogs.Messages(),
            Messages{"The stored sale is refused (line 1: a [P2] line not at price 2)....it stays stored"});
  ExpectStillParked(parked);
}

}  // namespace

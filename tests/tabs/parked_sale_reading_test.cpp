#include "tabs/parked_sale_reading.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/basic/number_text.h"

namespace {

using basic::Currency;
using namespace std::string_literals;

SaleProduct Product(double number, const char* name, const char* price1, const char* price2, bool vat,
                    bool preset = true) {
  SaleProduct product;
  product.PRODUCTID = number;
  product.ProductName = name;
  product.price1 = basic::CCur(std::stod(price1));
  product.price2 = basic::CCur(std::stod(price2));
  product.VAT = vat;
  product.preset_item = preset;
  return product;
}

ParkedSaleRules Rules() {
  static const std::map<double, SaleProduct> products = {
      {101, Product(101, "BURGER", "45", "40", true)},
      {102, Product(102, "CHIPS", "7.5", "7.5", false)},
      {103, Product(103, "SALAD", "16", "16", true)},
      {104, Product(104, "OPEN", "0", "0", false, false)},
      {105, Product(105, "SODA", "20", "0", true)},          // no price 2
      {106, Product(106, "ROLL", "12.345", "12.35", false)},  // levels that show alike
      {107, Product(107, "CHEESE", "12.3456", "0", false)},
      {108, Product(108, "CAKE", "0", "0", true, false)},      // open price, VAT
      {109, Product(109, "STEAK", "12.345", "12.35", true)},  // levels alike, VAT
      // Products named as the sale file's own lines.
      {111, Product(111, "VAT", "25", "25", false)},
      {112, Product(112, "ITEMS", "25", "25", false)},
      {113, Product(113, "SUBTOTAL", "25", "25", false)},
      {114, Product(114, "CARD", "25", "25", false)},
      {115, Product(115, "CASH", "25", "25", false)},
      {116, Product(116, "STILL DUE", "25", "25", false)},
      {117, Product(117, "TIP", "25", "25", false)},
  };
  ParkedSaleRules rules;
  rules.find_product = [](double number) -> std::optional<SaleProduct> {
    const auto found = products.find(number);
    if (found == products.end()) return std::nullopt;
    return found->second;
  };
  rules.vat_rate = Currency::FromInt(14);
  rules.tender_words = {"CASH", "KONTANT", "CARD", "VOUCHER", "EFT", "CHANGE", "TIP", "STILL DUE"};
  rules.disc1_percentage = 10;
  rules.clerk = 7;
  return rules;
}

ParkedSaleReading Read(const std::string& lines) { return ReadParkedSaleFile(lines, Rules()).reading; }

// Lines no till parks, each refusing the whole file.
TEST(ParkedSaleReading, WhatNoTillParksRefusesTheFile) {
  const std::string burger = "\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,5.5263,1,0,0\r\n";
  struct Case {
    std::string lines;
    std::string refusal;
  } cases[] = {
      {"\"0\",\"CARD\",0,45,1,0,0\r\n", "line 1: a tender line"},
      {burger + "\"0\",\"CASH\",0,45,1,0,0\r\n", "line 3: a tender line"},
      {burger + "\"0\",\"KONTANT\",0,45,1,0,0\r\n", "line 3: a tender line"},
      {burger + "\"0\",\"TIP\",0,5,1,0,0\r\n", "line 3: a tender line"},
      {burger + "\"7\",\"KONTANT\",0,45,1,0,0\r\n", "line 3: product 7 is not on file"},
      {"\"-3\",\"DISCOUNT\",0,-45,1,0,0\r\n", "line 1: a discount line no discount key writes"},
      {"\"-3\",\"Discount 45.00\",0,-45,1,0,0\r\n", "line 1: the discount agrees with no line of the sale"},
      {"\"-1\",\"REFUND\",0,-45,1,0,0\r\n", "line 1: a marker line carries an amount"},
      {"\"-1\",\"VOID\",0,99999999,1,0,0\r\n", "line 1: a marker line carries an amount"},
      {"\"-1\",\"ANYTHING\",0,5,1,0,0\r\n", "line 1: a marker line carries an amount"},
      {"\"-2\",\"***RARE***\",0,5,1,0,0\r\n", "line 1: a text line carries an amount"},
      {burger + "\"0\",\"VAT\",0,99999999,1,0,0\r\n", "line 3: the VAT does not agree with the lines"},
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,5.54,1,0,0\r\n", "line 2: the VAT does not agree with the lines"},
      {"\"1e308\",\"BURGER\",1,45,1,0,0\r\n", "line 1: the code is not a product number"},
      {"\"101.5\",\"BURGER\",1,45,1,0,0\r\n", "line 1: the code is not a product number"},
      {"\"0101\",\"BURGER\",1,45,1,0,0\r\n", "line 1: the code is not a product number"},
      {"\"0\",\"BURGER\",1,45,1,0,0\r\n", "line 1: a line no key writes"},
      {"\"-1\",\"ITEMS\",0,0,1,0,0\r\n", "line 1: an information line no key writes"},
      {"\"0\",\"TOTAL\",0,0,1,0,0\r\n", "line 1: a line no key writes"},
      {"\"-7\",\"BURGER\",1,45,1,0,0\r\n", "line 1: the code is not a product number"},
      {"\"555\",\"GONE\",1,45,1,0,0\r\n", "line 1: product 555 is not on file"},
      {"\"101\",\"BUR\0GER\",1,45,1,0,0\r\n"s, "line 1: a value holds a control character"},
      {"\"101\",\"BURGER\",1,99999999,1,0,0\r\n\"101\",\"BURGER\",1,45,1,0,0\r\n",
       "line 2: the sale's total is out of range"},
      {"\"102\",\"3   X  CHIPS\",3,0,1,0,0\r\n\"0\",\"VAT\",0,0,1,0,0\r\n", "line 2: the item has no price line"},
      {"\"102\",\"3   X  CHIPS\",3,0,1,0,0\r\n\"0\",\"@  7.50\",0,20,1,0,0\r\n",
       "line 2: the amount does not agree with the price"},
      {"\"0\",\"@  7.50\",0,7.5,1,0,0\r\n", "line 1: a price line without its item"},
      {"\"-1\",\"VOID\",0,0,1,0,0\r\n\"-2\",\"***RARE***\",0,0,1,0,0\r\n",
       "line 2: a VOID or REFUND line without its item"},
      {"\"-1\",\"CORRECTION\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n",
       "line 1: a CORRECTION without the item it takes back"},
      {burger + "\"0\",\"SUBTOTAL\",0,99,1,0,0\r\n", "line 3: the SUBTOTAL does not agree with the lines"},
      {"\"104\",\"OPEN\",1,0,1,0,0\r\n", "line 1: an open price must be above 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.lines).refusal, c.refusal) << c.lines;
}

// A sale as the keys ring it up is taken with the ring-up's own figures.
TEST(ParkedSaleReading, TheSaleHasTheFiguresTheRingUpGaveIt) {
  const std::string lines =
      "\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,5.5263,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n"
      "\"102\",\"3   X  CHIPS\",3,0,1,0,0\r\n\"0\",\"@  7.50\",0,22.5,1,0,0\r\n"
      "\"-1\",\"[ 102 ]\",0,0,1,0,0\r\n\"0\",\"VAT\",0,5.5263,1,0,0\r\n\"0\",\"ITEMS\",0,4,1,0,0\r\n"
      "\"103\",\"1.25   X  SALAD\",1.25,0,1,0,0\r\n\"0\",\"@  16.00\",0,20,1,0,0\r\n"
      "\"0\",\"VAT\",0,7.98,1,0,0\r\n"
      "\"0\",\"SUBTOTAL\",0,87.5,1,0,0\r\n"
      "\"-3\",\"Discount 10%\",0,-8.75,1,0,0\r\n\"0\",\"VAT\",0,7.1842,1,0,0\r\n"
      "\"-2\",\"***NO ONIONS***\",0,0,1,0,0\r\n"
      "\"101\",\"BURGER[P2]\",1,40,1,0,0\r\n\"0\",\"VAT\",0,12.097,1,0,0\r\n"
      "\"-1\",\"CORRECTION\",0,0,1,0,0\r\n\"101\",\"BURGER[P2]\",-1,-40,1,0,0\r\n\"0\",\"VAT\",0,7.1847,1,0,0\r\n";
  const ParkedSaleReading reading = Read(lines);
  ASSERT_EQ(reading.refusal, "");
  EXPECT_EQ(reading.balance_due, basic::CCur(78.75));
  // 5.5263 + 2.4561 (SALAD, weighed) - 0.7982 (a tenth of the sale's VAT)
  EXPECT_EQ(reading.sale_vat, Currency::FromRaw(71842));
  EXPECT_EQ(reading.sale_item_count, 5);
  EXPECT_EQ(reading.void_count + reading.refund_count, 0);
  // 10 %, and BURGER at its price 2, which differs from its price 1.
  ASSERT_EQ(reading.keys_used.size(), 2u);
  EXPECT_EQ(reading.keys_used[0].size(), 2u) << "% Discount or %DISC1";
  EXPECT_EQ(reading.keys_used[1].front().code, kPriceShiftKey.code);
  EXPECT_FALSE(reading.needs_clerk);
  // The rows as rung up: VAT and ITEMS take none, SUBTOTAL one more above it.
  EXPECT_EQ(reading.rows[0].cells, (std::array<std::string, 4>{"101", "BURGER", "1", " 45.00"}));
  EXPECT_EQ(reading.rows[2].cells, (std::array<std::string, 4>{"", "@  7.50", "", " 22.50"}));
  EXPECT_EQ(reading.rows[5].row, 7);
  EXPECT_EQ(reading.rows[5].cells[1], "SUBTOTAL");
  EXPECT_EQ(reading.next_grid_row, 13);
}

// Voids, refunds, price overrides and discounts are the guarded keys' lines.
TEST(ParkedSaleReading, GuardedKeysLinesAreNamedAndCounted) {
  struct Case {
    std::string lines;
    std::vector<std::uint8_t> keys;  // the first key each use names
    bool needs_clerk;
    int voids;
    int refunds;
  } cases[] = {
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n\"-1\",\"VOID\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n",
       {kVoidKey.code}, false, 1, 0},
      {"\"-1\",\"REFUND\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n", {kRefundKey.code}, true, 0, 1},
      {"\"101\",\"BURGER[O/R]\",1,.01,1,0,0\r\n", {kPriceOverrideKey.code}, true, 0, 0},
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n\"-3\",\"Discount 44.00\",0,-44,1,0,0\r\n", {kRandDiscountKey.code}, false,
       0, 0},
      {"\"102\",\"CHIPS\",1,7.5,1,0,0\r\n\"-4\",\"Discount 50%\",0,-3.75,1,0,0\r\n",
       {kPercentDiscountKey.code}, false, 0, 0},
      {"\"104\",\"OPEN\",1,12.34,1,0,0\r\n", {}, false, 0, 0},
  };
  for (const Case& c : cases) {
    const ParkedSaleReading reading = Read(c.lines);
    ASSERT_EQ(reading.refusal, "") << c.lines;
    std::vector<std::uint8_t> keys;
    for (const std::vector<GuardedKey>& use : reading.keys_used) keys.push_back(use.front().code);
    EXPECT_EQ(keys, c.keys) << c.lines;
    EXPECT_EQ(reading.needs_clerk, c.needs_clerk) << c.lines;
    EXPECT_EQ(reading.void_count, c.voids) << c.lines;
    EXPECT_EQ(reading.refund_count, c.refunds) << c.lines;
  }
}

TEST(ParkedSaleReading, ADiscountNeverTakesTheAmountDueBelowZero) {
  const std::string lines =
      "\"102\",\"CHIPS\",1,7.5,1,0,0\r\n\"-1\",\"VOID\",0,0,1,0,0\r\n\"102\",\"CHIPS\",-1,-7.5,1,0,0\r\n"
      "\"-4\",\"Discount 7.50\",0,-7.5,1,0,0\r\n";
  EXPECT_EQ(Read(lines).refusal, "line 4: the discount takes the amount due below zero");
}

TEST(ParkedSaleReading, OnlyAWholeSaleFileIsRead) {
  // The file is read a line at a time: a damaged line after one that refuses
  // the sale still makes the file damaged.
  for (const char* content : {"", "\r\n", "\"101\",\"BURGER\",1,45,1,0,0", "\"101\",\"BURGER\",1,45,1,0,0\r\n#junk\r\n",
                              "\"101\",\"BURGER\",1,45,1,0,0\r\n\"-1\",\"                                   00042\",0,0,1,0,0\r\n",
                              "\"0\",\"CASH\",0,45,1,0,0\r\n\"101\",\"BURGER\",1,45,1,0,0\r\n#junk\r\n",
                              "\"0\",\"CASH\",0,45,1,0,0\r\n\"-1\",\"                                   00042\",0,0,1,0,0\r\n"}) {
    EXPECT_TRUE(ReadParkedSaleFile(content, Rules()).damaged) << content;
  }
  for (const char* content : {"\"101\",\"BURGER\",1,45,1,0,0\r\n", "\xEF\xBB\xBF\"101\",\"BURGER\",1,45,1,0,0\r\n",
                              "\"101\",\"BURGER\",1,45,1,0,0\n\"101\",\"BURGER\",1,45,1,0,0\r\n"}) {
    const ParkedSaleFileReading file = ReadParkedSaleFile(content, Rules());
    EXPECT_FALSE(file.damaged) << content;
    EXPECT_EQ(file.reading.refusal, "") << content;
  }
  // A refusal names its line, the lines after it unread.
  EXPECT_EQ(Read("\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"CASH\",0,45,1,0,0\r\n\"101\",\"BURGER\",1,45,1,0,0\r\n").refusal,
            "line 2: a tender line");
}

}  // namespace

namespace {

const std::string kBurger = "\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,5.5263,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n";

// Lines the keys never write, though each looks like one: a correction of a
// line that is no item, an item corrected twice, an amount with no price
// line under it, money taken back without its key's marker or beyond what
// the sale holds, a quantity line carrying its own amount.
TEST(ParkedSaleReading, LinesTheKeysNeverWriteRefuseTheFile) {
  struct Case {
    std::string lines;
    std::string refusal;
  } cases[] = {
      {kBurger + "\"-3\",\"Discount 100%\",0,-45,0,0,0\r\n\"0\",\"VAT\",0,0,0,0,0\r\n"
                 "\"-1\",\"CORRECTION\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n",
       "line 6: a CORRECTION without the item it takes back"},
      {kBurger + "\"-1\",\"CORRECTION\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n"
                 "\"-1\",\"CORRECTION\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n",
       "line 6: a CORRECTION without the item it takes back"},
      {"\"101\",\"BURGER\",3,134.99,1,0,0\r\n", "line 1: the quantity and the amount disagree"},
      {"\"103\",\"SALAD\",1.25,20,1,0,0\r\n", "line 1: the quantity and the amount disagree"},
      {"\"101\",\"BURGER\",1,-45,1,0,0\r\n", "line 1: the quantity and the amount disagree"},
      {"\"101\",\"BURGER\",-1,-45,1,0,0\r\n", "line 1: money taken back without its VOID or REFUND line"},
      {"\"102\",\"CHIPS\",1,7.5,1,0,0\r\n\"-1\",\"VOID\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n",
       "line 3: a VOID of an item the sale does not hold"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.lines).refusal, c.refusal) << c.lines;
}

// A discount on the SUBTOTAL row whose amount and code a line's discount
// would give too: the VAT line the till wrote after it says which.
TEST(ParkedSaleReading, TheVatLineAfterADiscountSaysWhichRowItWasOn) {
  const std::string lines = kBurger + "\"0\",\"SUBTOTAL\",0,45,1,0,0\r\n" +
                            "\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,11.0526,1,0,0\r\n"
                            "\"0\",\"ITEMS\",0,2,1,0,0\r\n"
                            "\"-3\",\"Discount 50%\",0,-22.5,0,0,0\r\n\"0\",\"VAT\",0,5.5263,0,0,0\r\n";
  const ParkedSaleReading reading = Read(lines);
  ASSERT_EQ(reading.refusal, "");
  EXPECT_EQ(reading.sale_vat, Currency::FromRaw(55263));
  EXPECT_EQ(reading.balance_due, basic::CCur(67.5));
}

// The product-number lines under the items are the receipt's, never rows of
// the sale screen; CORR still finds the item above them.
TEST(ParkedSaleReading, ProductNumberLinesShowNoRowAndLetTheItemBeCorrected) {
  const std::string lines =
      "\"101\",\"BURGER\",1,45,1,0,0\r\n-1,\"[ 101 ]\",0,0,0,0,0\r\n\"0\",\"VAT\",0,5.5263,1,0,0\r\n"
      "\"0\",\"ITEMS\",0,1,1,0,0\r\n"
      "\"-1\",\"CORRECTION\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n\"0\",\"VAT\",0,0,1,0,0\r\n"
      "\"0\",\"ITEMS\",0,0,1,0,0\r\n";
  const ParkedSaleReading reading = Read(lines);
  ASSERT_EQ(reading.refusal, "");
  ASSERT_EQ(reading.rows.size(), 3u);
  EXPECT_EQ(reading.rows[1].cells[1], "CORRECTION");
  EXPECT_EQ(reading.next_grid_row, 4);
}

}  // namespace

namespace {

SaleLineRules RulesOfTheStart() {
  SaleLineRules rules;
  rules.find_product = Rules().find_product;
  rules.vat_rate = Currency::FromInt(14);
  return rules;
}

std::vector<std::uint8_t> KeysOf(const ParkedSaleReading& reading) {
  std::vector<std::uint8_t> keys;
  for (const std::vector<GuardedKey>& use : reading.keys_used) keys.push_back(use.front().code);
  return keys;
}

// A line is told by its code first: a product may be named as the sale
// file's totals and tenders, and is an item at the recall and at the start.
TEST(ParkedSaleReading, ProductsNamedAsTotalsOrTendersAreItems) {
  for (const char* code : {"111", "112", "113", "114", "115", "116", "117"}) {
    const std::string name = Rules().find_product(std::stod(code))->ProductName;
    const std::string item = "\"" + std::string(code) + "\",\"" + name + "\",1,25,1,0,0\r\n";
    const std::string lines = kBurger + item + "\"0\",\"VAT\",0,5.5263,1,0,0\r\n\"0\",\"ITEMS\",0,2,1,0,0\r\n" + item +
                              "\"0\",\"VAT\",0,5.5263,1,0,0\r\n\"0\",\"ITEMS\",0,3,1,0,0\r\n";
    const ParkedSaleReading recalled = Read(lines);
    ASSERT_EQ(recalled.refusal, "") << name;
    EXPECT_EQ(recalled.balance_due, Currency::FromInt(95)) << name;
    EXPECT_EQ(recalled.sale_item_count, 3) << name;
    EXPECT_EQ(recalled.rows.size(), 3u) << name;
    const SaleSoFar restarted = ReadSaleSoFar(ParseSaleFile(lines).records, RulesOfTheStart());
    EXPECT_EQ(restarted.balance_due, Currency::FromInt(95)) << name;
    EXPECT_EQ(restarted.sale_item_count, 3) << name;
    EXPECT_FALSE(restarted.tendered) << name;
    EXPECT_TRUE(ShowsAsGridRow(ParseSaleFile(item).records.front())) << name;
    EXPECT_FALSE(IsSubtotalLine(ParseSaleFile(item).records.front())) << name;
  }
}

// The price and the mark say which key made it: a level (price 2, where it
// differs from price 1, is PRICE SHIFT's; an unset price 2 rings 0.00 and is
// PRICE O/R's), or PRICE O/R (its mark on any item, open-price ones too, or
// a price no level gives). A line at a level keeps its "[P2]" mark or its
// lack, as PRICE SHIFT and TAKE AWAY write them; a price no level gives is
// written with the override's mark, which the close posts by. Levels a part
// of a cent apart are told by the VAT line after.
TEST(ParkedSaleReading, ThePriceDecidesTheKeyAndTheMark) {
  struct Case {
    std::string lines;
    std::string written;  // the item's description as recalled
    std::vector<std::uint8_t> keys;
  } cases[] = {
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n", "BURGER", {}},
      {"\"101\",\"BURGER\",1,40,1,0,0\r\n", "BURGER", {kPriceShiftKey.code}},
      {"\"101\",\"BURGER[P2]\",1,40,1,0,0\r\n", "BURGER[P2]", {kPriceShiftKey.code}},
      {"\"101\",\"BURGER\",1,30,1,0,0\r\n", "BURGER[O/R]", {kPriceOverrideKey.code}},
      {"\"101\",\"BURGER[O/R]\",1,45,1,0,0\r\n", "BURGER[O/R]", {kPriceOverrideKey.code}},
      {"\"102\",\"CHIPS[P2]\",1,7.5,1,0,0\r\n", "CHIPS[P2]", {}},
      {"\"102\",\"CHIPS\",1,7.5,1,0,0\r\n", "CHIPS", {}},
      {"\"105\",\"SODA\",1,0,1,0,0\r\n", "SODA", {kPriceOverrideKey.code}},
      {"\"105\",\"SODA[P2]\",1,0,1,0,0\r\n", "SODA[P2]", {kPriceOverrideKey.code}},
      {"\"105\",\"SODA\",1,0,1,0,0\r\n\"-1\",\"VOID\",0,0,1,0,0\r\n\"105\",\"SODA\",-1,-20,1,0,0\r\n", "SODA",
       {kPriceOverrideKey.code, kVoidKey.code}},
      {"\"106\",\"3   X  ROLL\",3,0,1,0,0\r\n\"0\",\"@  12.35\",0,37.05,1,0,0\r\n", "3   X  ROLL",
       {kPriceShiftKey.code}},
      {"\"106\",\"3   X  ROLL\",3,0,1,0,0\r\n\"0\",\"@  12.35\",0,37.04,1,0,0\r\n", "3   X  ROLL", {}},
      {"\"107\",\"CHEESE\",1,12.35,1,0,0\r\n", "CHEESE", {}},
      {"\"108\",\"CAKE[O/R]\",1,9.99,1,0,0\r\n", "CAKE[O/R]", {kPriceOverrideKey.code}},
      {"\"109\",\"STEAK\",1,12.35,1,0,0\r\n\"0\",\"VAT\",0,1.5167,1,0,0\r\n", "STEAK", {kPriceShiftKey.code}},
      {"\"109\",\"STEAK\",1,12.35,1,0,0\r\n\"0\",\"VAT\",0,1.5161,1,0,0\r\n", "STEAK", {}},
      {"\"109\",\"STEAK[P2]\",1,12.35,1,0,0\r\n\"0\",\"VAT\",0,1.5161,1,0,0\r\n", "STEAK[P2]",
       {kPriceShiftKey.code}},
  };
  for (const Case& c : cases) {
    const ParkedSaleReading reading = Read(c.lines);
    ASSERT_EQ(reading.refusal, "") << c.lines;
    EXPECT_EQ(ParseSaleFile(reading.sale_new_text).records.front().description, c.written) << c.lines;
    EXPECT_EQ(reading.rows.front().cells[1], c.written) << c.lines;
    EXPECT_EQ(KeysOf(reading), c.keys) << c.lines;
  }
}

// Lines a sale that can be parked never holds.
TEST(ParkedSaleReading, InformationAndTextLinesNoKeyWritesRefuseTheFile) {
  struct Case {
    std::string lines;
    std::string refusal;
  } cases[] = {
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n-1,\"[ 101 ]\",0,45,0,0,0\r\n", "line 2: a marker line carries an amount"},
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n-1,\"[ 102 ]\",0,0,0,0,0\r\n", "line 2: a product-number line without its item"},
      {kBurger + "-1,\"[ 101 ]\",0,0,0,0,0\r\n", "line 4: a product-number line without its item"},
      {"\"-1\",\"VEGETABLE NOTE\",0,0,1,0,0\r\n" + kBurger, "line 1: an information line no key writes"},
      {"\"-1\",\"TAB 3 OPENED...(ANNA)\",0,0,1,0,0\r\n" + kBurger, "line 1: a tab, table or room sale"},
      {"\"-1\",\"TABLE 12 OPENED...\",0,0,1,0,0\r\n" + kBurger, "line 1: a tab, table or room sale"},
      {kBurger + "\"-2\",\"NO ONIONS\",0,0,1,0,0\r\n", "line 4: a text line no key writes"},
      // The text key writes "***" around a text; "***" alone is no text.
      {kBurger + "\"-2\",\"***\",0,0,1,0,0\r\n", "line 4: a text line no key writes"},
      {kBurger + "\"-2\",\"***\xE2\x80\xAESNOINO ON***\",0,0,1,0,0\r\n", "line 4: a text line no key writes"},
      {"\"101\",\"BURGER\",1,45.001,1,0,0\r\n", "line 1: the amount is not in whole cents"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.lines).refusal, c.refusal) << c.lines;
}

// The recall writes each line as its key writes it: the product's name and
// the mark its price gives, zero where the key writes zero, and the clerk
// the sale goes on for, whatever the file says.
TEST(ParkedSaleReading, TheLinesAreWrittenAsTheKeysWriteThem) {
  const std::string lines =
      "\"101\",\"CHIPS\xE2\x80\xAE\",1,45,32767,3,1\r\n"
      "-1,\"[ 101 ]\",0,0,9,4,0\r\n"
      "\"0\",\"VAT\",0,5.5263,32767,0,1\r\n\"0\",\"ITEMS\",0,1,32767,0,1\r\n"
      "\"-2\",\"***RARE***\",4,0,32767,5,1\r\n"
      "\"-1\",\"VOID\",2,0,32767,5,0\r\n\"101\",\"BURGER\",-1,-45,32767,3,0\r\n"
      "\"0\",\"VAT\",0,0,32767,0,0\r\n\"0\",\"ITEMS\",0,0,32767,0,0\r\n"
      "\"102\",\"CHIPS\",0,0,32767,0,0\r\n\"0\",\"@  7.50\",5,0,32767,2,0\r\n"
      "\"0\",\"SUBTOTAL\",3,0,32767,1,0\r\n"
      "\"102\",\"CHIPS\",1,7.5,32767,0,0\r\n"
      "\"-4\",\"Discount 10%\",2,-.75,32767,3,0\r\n\"0\",\"VAT\",0,0,32767,0,0\r\n"
      "\"102\",\"CHIPS\",1,7.5,32767,0,0\r\n"
      "\"-1\",\"CORRECTION\",1,0,32767,0,0\r\n\"102\",\"CHIPS\",-1,-7.5,32767,0,0\r\n"
      "\"0\",\"ITEMS\",0,1,32767,0,0\r\n";
  const ParkedSaleReading reading = Read(lines);
  ASSERT_EQ(reading.refusal, "");
  EXPECT_EQ(reading.sale_new_text,
            "\"101\",\"BURGER\",1,45,7,0,1\r\n"
            "-1,\"[ 101 ]\",0,0,0,0,0\r\n"
            "\"0\",\"VAT\",0,5.5263,7,0,1\r\n\"0\",\"ITEMS\",0,1,7,0,1\r\n"
            "\"-2\",\"***RARE***\",0,0,7,0,0\r\n"
            "\"-1\",\"VOID\",0,0,7,0,0\r\n\"101\",\"BURGER\",-1,-45,7,0,0\r\n"
            "\"0\",\"VAT\",0,0,7,0,0\r\n\"0\",\"ITEMS\",0,0,7,0,0\r\n"
            "\"102\",\"0   X  CHIPS\",0,0,7,0,0\r\n\"0\",\"@  7.50\",0,0,7,0,0\r\n"
            "\"0\",\"VAT\",0,0,7,0,0\r\n\"0\",\"ITEMS\",0,0,7,0,0\r\n"
            "\"0\",\"SUBTOTAL\",0,0,7,0,0\r\n"
            "\"102\",\"CHIPS\",1,7.5,7,0,0\r\n\"0\",\"VAT\",0,0,7,0,0\r\n\"0\",\"ITEMS\",0,1,7,0,0\r\n"
            "\"-4\",\"Discount 10%\",0,-.75,0,0,0\r\n\"0\",\"VAT\",0,0,0,0,0\r\n"
            "\"102\",\"CHIPS\",1,7.5,7,0,0\r\n\"0\",\"VAT\",0,0,7,0,0\r\n\"0\",\"ITEMS\",0,2,7,0,0\r\n"
            "\"-1\",\"CORRECTION\",0,0,7,0,0\r\n\"102\",\"CHIPS\",-1,-7.5,7,0,0\r\n"
            "\"0\",\"ITEMS\",0,1,7,0,0\r\n");
  EXPECT_EQ(reading.rows.front().cells[1], "BURGER");
}

// 1 % on B at 100.00 beside four VAT rows just below it (99.40-99.43): the
// discount can only be B's, and its VAT cut stands at the recall and at the
// start alike.
TEST(ParkedSaleReading, EveryRowThatGivesTheDiscountIsACandidate) {
  std::string items;
  for (const char* amount : {"99.4", "99.41", "99.42", "99.43", "100"}) {
    items += "\"108\",\"CAKE\",1," + std::string(amount) + ",1,0,0\r\n";
  }
  const Currency vat_before = Read(items).sale_vat;
  const Currency vat_after = vat_before - basic::CCur(0.12);
  const std::string lines = items + "\"-3\",\"Discount 1%\",0,-1,0,0,0\r\n\"0\",\"VAT\",0," +
                            basic::NumberText(vat_after) + ",0,0,0\r\n";
  const ParkedSaleReading recalled = Read(lines);
  ASSERT_EQ(recalled.refusal, "");
  EXPECT_EQ(recalled.sale_vat, vat_after);
  EXPECT_EQ(recalled.balance_due, basic::CCur(496.66));
  EXPECT_EQ(ReadSaleSoFar(ParseSaleFile(lines).records, RulesOfTheStart()).sale_vat, vat_after);
}

}  // namespace

namespace {

// Marks only the keys write, where they write them.
TEST(ParkedSaleReading, AMarkNoKeyWritesOnTheLineRefusesTheFile) {
  struct Case {
    std::string lines;
    std::string refusal;
  } cases[] = {
      // The shift's mark stands at price 2 alone.
      {"\"101\",\"BURGER[P2]\",1,45,1,0,0\r\n", "line 1: a [P2] line not at price 2"},
      {"\"101\",\"BURGER[P2]\",1,30,1,0,0\r\n", "line 1: a [P2] line not at price 2"},
      {"\"101\",\"3   X  BURGER[P2]\",3,0,1,0,0\r\n\"0\",\"@  45.00\",0,135,1,0,0\r\n",
       "line 2: a [P2] line not at price 2"},
      // PAY OUT starts a sale of its own.
      {"\"101\",\"BURGER\",1,45,1,0,0\r\n\"-1\",\"PAY OUT\",0,0,1,0,0\r\n", "line 2: a PAY OUT line inside a sale"},
      {"\"-1\",\"PAY OUT\",0,0,1,0,0\r\n\"-1\",\"PAY OUT\",0,0,1,0,0\r\n", "line 2: a PAY OUT line inside a sale"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.lines).refusal, c.refusal) << c.lines;
  EXPECT_EQ(Read("\"-1\",\"PAY OUT\",0,0,1,0,0\r\n").refusal, "");
}

// PRICE O/R armed over an open-price item writes its mark on the typed
// price: the line asks PRICE O/R's guard and wants a clerk.
TEST(ParkedSaleReading, AnOpenPriceLineMarkedOverriddenAsksTheOverridesGuard) {
  const ParkedSaleReading reading = Read("\"104\",\"OPEN[O/R]\",1,12.34,1,0,0\r\n");
  ASSERT_EQ(reading.refusal, "");
  ASSERT_EQ(reading.keys_used.size(), 1u);
  EXPECT_EQ(reading.keys_used[0].front().code, kPriceOverrideKey.code);
  EXPECT_TRUE(reading.needs_clerk);
  EXPECT_EQ(ParseSaleFile(reading.sale_new_text).records.front().description, "OPEN[O/R]");
  EXPECT_EQ(Read("\"104\",\"OPEN[O/R]\",1,0,1,0,0\r\n").refusal, "line 1: an open price must be above 0");
}

// An unmarked line at price 2 is TAKE AWAY's where TAKE AWAY gives level 2:
// no PRICE SHIFT password, and the sale goes on held at level 2 until an
// unmarked item at price 1 shows it no longer is.
TEST(ParkedSaleReading, AnUnmarkedLineAtPrice2IsTakeAwaysWhereTakeAwayGivesLevel2) {
  ParkedSaleRules take_away = Rules();
  take_away.take_away_price2 = true;
  const auto read = [&take_away](const std::string& lines) { return ReadParkedSaleFile(lines, take_away).reading; };
  const std::string at_price2 = "\"101\",\"BURGER\",1,40,1,0,0\r\n";
  const ParkedSaleReading held = read(at_price2);
  ASSERT_EQ(held.refusal, "");
  EXPECT_TRUE(held.keys_used.empty());
  EXPECT_TRUE(held.take_away_level);
  EXPECT_TRUE(read(at_price2 + "\"102\",\"CHIPS\",1,7.5,1,0,0\r\n").take_away_level)
      << "an item whose levels do not differ tells nothing";
  EXPECT_FALSE(read(at_price2 + "\"101\",\"BURGER\",1,45,1,0,0\r\n").take_away_level);
  EXPECT_FALSE(read("\"101\",\"BURGER[P2]\",1,40,1,0,0\r\n").take_away_level) << "the shift's mark";
  const ParkedSaleReading shifted = Read(at_price2);
  EXPECT_FALSE(shifted.take_away_level);
  ASSERT_EQ(shifted.keys_used.size(), 1u);
  EXPECT_EQ(GuardedKeyName(shifted.keys_used[0].front()), "PRICE SHIFT");
}

// Lean cases the keys' reading must keep: an item filed under the product's
// old name is corrected as the product is named now; a product named like
// an account's opening line is an item; a weighed product's quantity line
// from a scan is no in-store label.
TEST(ParkedSaleReading, ItemsAreToldByTheirCodesAndPricesNotTheirNames) {
  const ParkedSaleReading renamed = Read(
      "\"101\",\"BIG BURGER\",1,45,1,0,0\r\n\"-1\",\"CORRECTION\",0,0,1,0,0\r\n"
      "\"101\",\"BIG BURGER\",-1,-45,1,0,0\r\n");
  ASSERT_EQ(renamed.refusal, "");
  const std::vector<SaleRecord> written = ParseSaleFile(renamed.sale_new_text).records;
  std::vector<std::string> items;
  for (const SaleRecord& line : written) {
    if (line.code == "101") items.push_back(line.description);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"BURGER", "BURGER"}));
  EXPECT_EQ(renamed.balance_due, Currency());

  ParkedSaleRules rules = Rules();
  const auto find = rules.find_product;
  rules.find_product = [find](double number) -> std::optional<SaleProduct> {
    if (number == 120) return Product(120, "TAB 3 OPENED...(ANNA)", "5", "5", false);
    if (number == 121) {
      SaleProduct mince = Product(121, "MINCE", "4.5", "4.5", false);
      mince.scale_item = true;
      mince.weight_embedded = true;
      return mince;
    }
    return find(number);
  };
  const std::string tab_named = "\"120\",\"TAB 3 OPENED...(ANNA)\",1,5,1,0,0\r\n";
  EXPECT_EQ(ReadParkedSaleFile(tab_named, rules).reading.refusal, "");
  EXPECT_FALSE(IsAccountSale(ParseSaleFile(tab_named).records));

  const ParkedSaleReading mince =
      ReadParkedSaleFile("\"121\",\"2   X  MINCE\",2,0,1,0,1\r\n\"0\",\"@  4.51\",0,9.02,1,0,1\r\n", rules).reading;
  ASSERT_EQ(mince.refusal, "");
  EXPECT_EQ(ParseSaleFile(mince.sale_new_text).records.front().description, "2   X  MINCE[O/R]");
  ASSERT_EQ(mince.keys_used.size(), 1u);
  EXPECT_EQ(mince.keys_used[0].front().code, kPriceOverrideKey.code);
}

}  // namespace

#include "tabs/parked_sale_reading.h"

#include <gtest/gtest.h>

#include <map>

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
      {"\"101\",\"CASH\",1,45,1,0,0\r\n", "line 1: a tender line"},
      {burger + "\"7\",\"KONTANT\",0,45,1,0,0\r\n", "line 3: a tender line"},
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
      {"\"101\",\"ITEMS\",1,45,1,0,0\r\n", "line 1: a line no key writes"},
      {"\"101\",\"VAT\",1,0,1,0,0\r\n", "line 1: a line no key writes"},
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
  ASSERT_EQ(reading.keys_used.size(), 1u);
  EXPECT_EQ(reading.keys_used[0].size(), 2u) << "% Discount or %DISC1";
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
  for (const char* content : {"", "\"101\",\"BURGER\",1,45,1,0,0", "\"101\",\"BURGER\",1,45,1,0,0\r\n#junk\r\n",
                              "\"101\",\"BURGER\",1,45,1,0,0\r\n\"-1\",\"                                   00042\",0,0,1,0,0\r\n"}) {
    EXPECT_TRUE(ReadParkedSaleFile(content, Rules()).damaged) << content;
  }
  EXPECT_FALSE(ReadParkedSaleFile("\"101\",\"BURGER\",1,45,1,0,0\r\n", Rules()).damaged);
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

// The keys' decisions as functions of the sale's lines: what CORR would take
// back after each kind of line, what a price override is and where its
// limits stand, and what the discount keys refuse.
#include "sale/sale_so_far.h"

#include <gtest/gtest.h>

#include "common/amount_limit.h"
#include "sale/item_figures.h"

namespace {

using basic::Currency;

// Builds a SaleRecord from code, description, quantity and amount, with the amount through
// basic::CCur and the last three fields fixed at 1, 0, 0.
SaleRecord Line(std::string code, std::string description, float quantity, double amount) {
  return {std::move(code), std::move(description), quantity, basic::CCur(amount), 1, 0, 0};
}

// Every number looks up to the same preset, VAT-bearing product at 45 and 40. The lookup never
// returns nullopt, so every code is found.
SaleLineRules Rules() {
  SaleLineRules rules;
  rules.vat_rate = Currency::FromInt(14);
  rules.find_product = [](double number) -> std::optional<SaleProduct> {
    SaleProduct product;
    product.PRODUCTID = number;
    product.preset_item = true;
    product.VAT = true;
    product.price1 = Currency::FromInt(45);
    product.price2 = Currency::FromInt(40);
    return product;
  };
  return rules;
}

// Each case lists the lines so far and what ReadSaleSoFar names for CORR. The negative-code text
// lines and the "0" VAT line under an item still leave the item as the target. A discount gives
// kNoProduct, and SUBTOTAL, a void or a correction leave nothing.
TEST(SaleSoFar, WhatCorrWouldTakeBackAfterEachKindOfLine) {
  const SaleRecord burger = Line("101", "BURGER", 1, 45);
  struct Case {
    const char* name;
    std::vector<SaleRecord> lines;
    CorrectionTarget target;
  } cases[] = {
      {"an item", {burger}, CorrectionTarget::kItem},
      {"an item under its text and product-number lines",
       {burger, Line("-1", "[ 101 ]", 0, 0), Line("-2", "***NO ONIONS***", 0, 0), Line("0", "VAT", 0, 5.5263)},
       CorrectionTarget::kItem},
      {"a discount", {burger, Line("-3", "Discount 10%", 0, -4.5)}, CorrectionTarget::kNoProduct},
      {"a SUBTOTAL", {burger, Line("0", "SUBTOTAL", 0, 45)}, CorrectionTarget::kNothing},
      {"a void", {burger, Line("-1", "VOID", 0, 0), Line("101", "BURGER", -1, -45)}, CorrectionTarget::kNothing},
      {"a correction",
       {burger, Line("-1", "CORRECTION", 0, 0), Line("101", "BURGER", -1, -45)},
       CorrectionTarget::kNothing},
  };
  // Rules() is rebuilt for each case, and the case name is streamed so a failure shows which case
  // broke.
  for (const Case& c : cases) EXPECT_EQ(ReadSaleSoFar(c.lines, Rules()).correction, c.target) << c.name;
}

TEST(SaleSoFar, APriceNoLevelGivesIsAPriceOverrideWithItsLimits) {
  SaleProduct product;
  product.preset_item = true;
  product.price1 = Currency::FromInt(45);
  product.price2 = Currency::FromInt(40);
  // 40 matches price 2, so it is a level and asks no override. 44.99 matches neither 45 nor 40.
  EXPECT_FALSE(PriceAsksOverride(product, Currency::FromInt(40)));
  EXPECT_TRUE(PriceAsksOverride(product, basic::CCur(44.99)));
  product.price2 = Currency();
  EXPECT_TRUE(PriceAsksOverride(product, Currency())) << "an unset price 2 is no level";
  product.price2 = Currency::FromInt(40);
  product.preset_item = false;
  EXPECT_FALSE(PriceAsksOverride(product, basic::CCur(44.99))) << "an open price is typed, not overridden";

  // One cent above kLargestAmount is the first refused value. kLargestAmount itself and zero pass.
  const Currency cent = Currency::FromRaw(100);
  EXPECT_EQ(OverridePriceRefusal(kLargestAmount), std::nullopt);
  EXPECT_EQ(OverridePriceRefusal(kLargestAmount + cent), std::optional<std::string_view>("The override price is too large"));
  // An absent amount is refused with the same words as one too large.
  EXPECT_EQ(OverridePriceRefusal(std::nullopt), std::optional<std::string_view>("The override price is too large"));
  EXPECT_EQ(OverridePriceRefusal(-cent), std::optional<std::string_view>("The override price cannot be below 0"));
  EXPECT_EQ(OverridePriceRefusal(Currency()), std::nullopt);
}

// held["101"] = 1 lets one unit be taken back. Two give kNotHeld unless the open-account flag is
// set.
TEST(SaleSoFar, TheSalesCountersStopAtWhatAByteHolds) {
  SaleSoFar sale;
  sale.held["101"] = 1;
  sale.void_count = 254;
  EXPECT_EQ(TakeBackRefusal(sale, TakenBack::kVoid, "101", -1, false), TakeBackProblem::kNone);
  EXPECT_EQ(TakeBackRefusal(sale, TakenBack::kVoid, "101", -2, false), TakeBackProblem::kNotHeld);
  EXPECT_EQ(TakeBackRefusal(sale, TakenBack::kVoid, "101", -2, true), TakeBackProblem::kNone) << "an open account";
  sale.void_count = 255;
  // At 255 voids the void count is full, but refunds keep their own counter and go on until it
  // also reaches 255.
  EXPECT_EQ(TakeBackRefusal(sale, TakenBack::kVoid, "101", -1, false), TakeBackProblem::kCountFull);
  EXPECT_EQ(TakeBackRefusal(sale, TakenBack::kRefund, "101", -1, false), TakeBackProblem::kNone);
  sale.refund_count = 255;
  EXPECT_EQ(TakeBackRefusal(sale, TakenBack::kRefund, "101", -1, false), TakeBackProblem::kCountFull);
}

TEST(SaleSoFar, TheDiscountKeysRefuseWhatNoRowTakes) {
  const Currency vat = basic::CCur(5.5263);
  const Currency rate = Currency::FromInt(14);
  // Fixes the VAT line as the discounted row, with VAT 5.5263 (45 × 14 / 114) and a rate of 14.
  const auto refusal = [&](DiscountKind kind, double value, std::optional<Currency> row, double due) {
    return DecideDiscount(kind, basic::CCur(value), row, DiscountedRow::kVatLine, vat, rate, basic::CCur(due)).refusal;
  };
  // A zero row amount and an absent row get the same refusal.
  EXPECT_EQ(refusal(DiscountKind::kPercentage, 10, Currency(), 45), "This line has no amount to discount...");
  EXPECT_EQ(refusal(DiscountKind::kPercentage, 10, std::nullopt, 45), "This line has no amount to discount...");
  EXPECT_EQ(refusal(DiscountKind::kPercentage, 10, basic::CCur(-45), 45), "A discount cannot be given on a negative line");
  EXPECT_EQ(refusal(DiscountKind::kPercentage, 100.5, basic::CCur(45), 45), "Discount value cannot exceed 100%...");
  // 46 exceeds the 45 line although 90 is due. The next case, 45 against 44 due, exceeds the
  // amount due instead.
  EXPECT_EQ(refusal(DiscountKind::kRands, 46, basic::CCur(45), 90), "Discount value cannot exceed the amount of the line...");
  EXPECT_EQ(refusal(DiscountKind::kRands, 45, basic::CCur(45), 44), "The discount is more than the amount due");
  const DiscountDecision given =
      DecideDiscount(DiscountKind::kPercentage, basic::CCur(10), basic::CCur(45), DiscountedRow::kVatLine, vat, rate, basic::CCur(45));
  ASSERT_FALSE(given.refusal);
  EXPECT_EQ(given.lines.front().description, "Discount 10%");
  EXPECT_EQ(given.lines.front().amount, basic::CCur(-4.5));
  // 10% of 45 gives -4.5, and the last line's VAT drops by 0.55, which is 4.5 × 14 / 114 ≈ 0.5526
  // taken to the cent.
  EXPECT_EQ(given.lines.back().amount, vat - basic::CCur(0.55));
}

}  // namespace

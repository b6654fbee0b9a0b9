// What RingUpItem refuses, and that a refusal writes nothing and leaves the
// sale as it was.
#include "tests/app/ring_up_fixture.h"

namespace {

using ring_up_test::RingUpTest;
using Row = std::vector<std::string>;

constexpr const char* kNotFoundPrompt = "PLU NOT FOUND ...Press OK to continue...";

class RingUpRefusalTest : public RingUpTest {
 protected:
  // Every test starts with COKE rung up: balance 12.50, VAT 12.50 × 14 / 114 = 1.5351, and the
  // next row 2. ClearRecords drops this setup's dialog records, so only the test's own dialogs are
  // counted.
  RingUpRefusalTest() {
    AddItem(101, "COKE", "12.50");
    RingUpTyped("101");
    sale_before = SaleNew();
    dialogs.ClearRecords();
  }

  // Nothing written, the totals and the next row unchanged, the entry box
  // emptied.
  void ExpectSaleUnchanged() {
    // sale_before is SALE.NEW exactly as the constructor left it.
    EXPECT_EQ(SaleNew(), sale_before);
    EXPECT_EQ(state.balance_due, basic::CCur(12.5));
    EXPECT_EQ(state.sale_vat, basic::CCur(1.5351));
    EXPECT_EQ(state.sale_item_count, 1);
    EXPECT_EQ(state.grid_row, 2);
    EXPECT_EQ(GridRow(2), (Row{"", "", "", ""}));
    EXPECT_FALSE(state.barcode_priced_item);
  }

  std::string sale_before;
};

TEST_F(RingUpRefusalTest, UnknownCodeShowsTheBannerSoundsTheToneAndAsksUntilOk) {
  // The prompt repeats until OK is chosen, so two Cancels and one OK give three dialogs but only
  // one tone.
  dialogs.QueueAnswer(forms::vbCancel);
  dialogs.QueueAnswer(forms::vbCancel);
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("999");

  ASSERT_EQ(dialogs.Dialogs().size(), 3u);
  for (const auto& box : dialogs.Dialogs()) {
    EXPECT_EQ(box.prompt, kNotFoundPrompt);
    EXPECT_EQ(box.title, "Confirm");
    EXPECT_EQ(box.buttons, forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2);
  }
  ASSERT_EQ(dialogs.Beeps().size(), 1u);
  EXPECT_EQ(dialogs.Beeps()[0].frequency, 1000);
  EXPECT_EQ(dialogs.Beeps()[0].duration_ms, 1000);
  EXPECT_EQ(form.Command21.Caption(), "ITEM NOT FOUND");
  EXPECT_FALSE(form.Command21.Visible()) << "hidden again once answered";
  EXPECT_EQ(form.Command21.BackColor(), 0x00FFFFu);
  EXPECT_EQ(form.Command22.BackColor(), 0x00FFFFu);
  // Timer1 stays off because the constructor's sale is still open. The test at 694 shows the other
  // case.
  EXPECT_FALSE(form.Timer1.Enabled()) << "a sale is open";
  ExpectSaleUnchanged();
  EXPECT_EQ(form.info.Text(), "");
}

// Bad codes look up a product that does not exist: "ITEM NOT FOUND".
TEST_F(RingUpRefusalTest, BadCodesAreNotFound) {
  // Cases cover non-digits, an overlong code, a negative, a fraction, an empty box, a scan without
  // ";", a lone ";" and an exponent too large to read.
  const std::vector<std::pair<std::string, std::int16_t>> bad = {
      {"ABC", -3},
      {"123456789012345678901234567890", -3},
      {"-5", -3},
      {"12.7", -3},
      {"", -3},
      {"101", -1},  // a scan always begins with ";"
      {";", -1},
      {";1e400", -1},
  };
  for (const auto& [text, item_ref] : bad) {
    SCOPED_TRACE(text);
    dialogs.ClearRecords();
    dialogs.QueueAnswer(forms::vbOK);
    form.info.SetText(text);
    RingUp(item_ref);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{kNotFoundPrompt}));
    ExpectSaleUnchanged();
  }
}

TEST_F(RingUpRefusalTest, QuantityLineGoesWithAnUnknownCode) {
  KeyQuantity(3);
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("999");
  // The not-found refusal also drops the pending quantity line and resets the multiplier to 1.
  EXPECT_EQ(state.qty_multiplier, 1.0f);
  EXPECT_FALSE(state.multiplier_line_shown);
  ExpectSaleUnchanged();
}

TEST_F(RingUpRefusalTest, NothingRingsUpOnceATipIsTaken) {
  state.tip_active = true;
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("101");
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{"Tip has been entered.....sale must be cashed out first to continue"}));
  ExpectSaleUnchanged();
}

// A product with an empty name gets the shorter prompt, without "...Press OK to continue...".
TEST_F(RingUpRefusalTest, ProductWithoutANameIsNotFound) {
  AddItem(102, "", "5");
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("102");
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"PLU NOT FOUND"}));
  ExpectSaleUnchanged();
}

// An open price comes from the entry box before a key; a typed code carries
// none, and neither does a zero or negative amount.
TEST_F(RingUpRefusalTest, OpenPriceWithoutAPriceIsRefused) {
  AddItem(20, "SUNDRIES", "0", {{"preset_item", false}});
  // A typed code (-3) carries no price. Key 19 is tried with an empty, zero and negative entry,
  // and all four cases are refused.
  const std::vector<std::pair<std::string, std::int16_t>> cases = {{"20", -3}, {"", 19}, {"0", 19}, {"-5", 19}};
  for (const auto& [text, item_ref] : cases) {
    SCOPED_TRACE(text);
    dialogs.ClearRecords();
    dialogs.QueueAnswer(forms::vbOK);
    form.info.SetText(text);
    RingUp(item_ref);
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"Zero Price not allowed for open department / Sequence Error"}));
    ExpectSaleUnchanged();
  }
}

TEST_F(RingUpRefusalTest, StockCountsWhatTheSaleAlreadyHolds) {
  SetConfig("ALLOW_ZERO_STOCK_SALE=NO\r\n");
  AddItem(102, "BEER", "20", {{"soh", 2.0f}});
  // With 2 in stock and two already in the sale, the third is refused and the message shows 0
  // left.
  RingUpTyped("102");
  RingUpTyped("102");
  const std::string two_sold = SaleNew();
  dialogs.ClearRecords();
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("102");
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{"Cannot sell item...Quantity of sale exceeds current stock levels which are   0"}));
  EXPECT_EQ(SaleNew(), two_sold);
  // Rows 2 and 3 hold the two BEER lines, so the next row stays at 4.
  EXPECT_EQ(state.grid_row, 4);
}

TEST_F(RingUpRefusalTest, StockOfPacksCountsSubUnits) {
  SetConfig("ALLOW_ZERO_STOCK_SALE=NO\r\n");
  // Stock is counted in sub-units: two packs of 6 take 12 of 15, leaving 3. A third pack needs 6,
  // so it is refused and 3 is shown.
  AddItem(103, "SIX PACK", "60", {{"soh", 15.0f}, {"ratio2", std::int32_t{6}}});
  RingUpTyped("103");
  RingUpTyped("103");
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("103");
  EXPECT_EQ(dialogs.Messages().back(),
            "Cannot sell item...Quantity of sale exceeds current stock levels which are   3");
  EXPECT_EQ(state.sale_item_count, 3) << "COKE and two packs";
}

TEST_F(RingUpRefusalTest, NegativeStockAllowedUnlessTheShopSaysNo) {
  // Without the ALLOW_ZERO_STOCK_SALE=NO line, an item with no stock still sells.
  AddItem(102, "BEER", "20", {{"soh", 0.0f}});
  RingUpTyped("102");
  EXPECT_EQ(GridRow(2), (Row{"102", "BEER", "1", "20.00"}));
}

TEST_F(RingUpRefusalTest, VoidOfAnItemNotInTheSaleIsRefused) {
  AddItem(102, "BEER", "20");
  ArmVoid();
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("102");
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"You cannot VOID an item that has not been sold !!!"}));
  // The refusal disarms void mode and hides Text2.
  EXPECT_FALSE(state.void_mode);
  EXPECT_FALSE(form.Text2.Visible());
  ExpectSaleUnchanged();
}

TEST_F(RingUpRefusalTest, VoidOfMoreThanWasSoldIsRefusedWithItsQuantityLine) {
  ArmVoid();
  // Voiding 2 COKE when only 1 was sold is refused. The quantity line on row 3 is erased as well.
  KeyQuantity(2);
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("101");
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"You cannot VOID an item that has not been sold !!!"}));
  EXPECT_EQ(GridRow(3), (Row{"", "", "", ""}));
  EXPECT_EQ(state.qty_multiplier, 1.0f);
  ExpectSaleUnchanged();
}

TEST_F(RingUpRefusalTest, VoidOnAnOpenAccountIsNeverRefused) {
  AddItem(102, "BEER", "20");
  state.tab_open = true;
  ArmVoid();
  RingUpTyped("102");
  // On an open account the void of an unsold item goes through as a negative line.
  EXPECT_EQ(GridRow(3), (Row{"102", "BEER", "-1", "-20.00"}));
}

TEST_F(RingUpRefusalTest, WeighedItemMustBeScannedWhenTheShopSaysSo) {
  SetConfig("ENFORCE SCANNING FOR PRICE BY WEIGHT/LENGTH=YES\r\n");
  AddItem(14, "CHEESE", "90", {{"scale_item", true}});
  state.price_override_armed = true;
  ArmVoid();
  KeyQuantity(2);
  dialogs.QueueAnswer(forms::vbOK);
  // A typed scale item is refused under this setting. The armed override, void mode and quantity
  // line are all cleared, and their rows 2 and 3 are emptied.
  RingUpTyped("14");
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Item must be scanned"}));
  EXPECT_FALSE(state.price_override_armed);
  EXPECT_EQ(form.Command25.Caption(), "Price O/R");
  EXPECT_FALSE(state.void_mode);
  EXPECT_EQ(GridRow(2), (Row{"", "", "", ""}));
  EXPECT_EQ(GridRow(3), (Row{"", "", "", ""}));
  ExpectSaleUnchanged();
}

TEST_F(RingUpRefusalTest, UseScaleItemWithoutAScalePortIsRefused) {
  // OpenScalePort is never called here, so no scale port is open for this item.
  AddItem(15, "MINCE", "80", {{"price_embedded", true}, {"scale_item", true}});
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("15");
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{"Com Port not available for scale....Item cannot be rung up"}));
  ExpectSaleUnchanged();
}

TEST_F(RingUpRefusalTest, TheExchangeTimerRunsAgainAfterARefusalOutsideASale) {
  state.sale_active = false;
  form.Timer1.SetEnabled(false);
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("999");
  // Outside a sale, a refusal leaves Timer1 running again.
  EXPECT_TRUE(form.Timer1.Enabled());
}

}  // namespace

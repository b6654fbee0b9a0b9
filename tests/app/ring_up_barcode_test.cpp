// In-store barcodes rung up: the price or weight from the code, the line
// marked as barcode-priced, and the codes that are refused.
#include "tests/app/ring_up_fixture.h"

namespace {

using ring_up_test::RingUpTest;
using Row = std::vector<std::string>;

class RingUpBarcodeTest : public RingUpTest {
 protected:
  // CHEESE is a scale item, so its barcode carries a price. MINCE also has weight_embedded, so its
  // barcode carries a weight that is priced at price1 per kilogram.
  RingUpBarcodeTest() {
    AddItem(14, "CHEESE", "90", {{"scale_item", true}});
    AddItem(15, "MINCE", "80", {{"scale_item", true}, {"weight_embedded", true}});
  }
};

// 02 0014 4 01660 6: article 14 at 16.60.
TEST_F(RingUpBarcodeTest, PriceBarcodeRingsUpTheArticleAtItsPrice) {
  // Scanner text begins with ";" and is rung up with item ref -1.
  RingUpScanned(";0200144016606");
  EXPECT_EQ(GridRow(1), (Row{"14", "CHEESE", "1", "16.60"}));
  // The VAT row is the VAT-inclusive share at 14 percent: 16.60 × 14 / 114 = 2.0386. The third
  // field is clerk 3.
  EXPECT_EQ(SaleNew(), SaleFile({R"("14","CHEESE",1,16.6,3,0,1)", R"("0","VAT",0,2.0386,3,0,1)",
                                 R"("0","ITEMS",0,1,3,0,1)"}));
  // The barcode flag is cleared once the line is written.
  EXPECT_FALSE(state.barcode_priced_item);
  EXPECT_EQ(state.balance_due, basic::CCur(16.6));
  EXPECT_EQ(state.sale_item_count, 1);
}

TEST_F(RingUpBarcodeTest, TwelveDigitCodeWithoutTheLeadingZeroReadsTheSame) {
  // Typed entry uses item ref -3 and no ";" prefix.
  RingUpTyped("200144016606");
  EXPECT_EQ(GridRow(1), (Row{"14", "CHEESE", "1", "16.60"}));
}

// 02 0015 4 01250 6: 1.250 kg of mince at 80.00 a kilogram.
TEST_F(RingUpBarcodeTest, WeightBarcodeIsPricedAtLevelOne) {
  RingUpScanned(";0200154012506");
  // 1.250 kg × 80.00 = 100, and the VAT is 100 × 14 / 114 = 12.2807.
  EXPECT_EQ(SaleNew(), SaleFile({R"("15","MINCE",1,100,3,0,1)", R"("0","VAT",0,12.2807,3,0,1)",
                                 R"("0","ITEMS",0,1,3,0,1)"}));
  EXPECT_EQ(state.scale_price, "100");
}

TEST_F(RingUpBarcodeTest, BarcodeOfAProductNotSoldByWeightIsRefusedWithoutTheBanner) {
  AddItem(16, "BREAD", "12");
  dialogs.QueueAnswer(forms::vbOK);
  RingUpScanned(";0200164016606");
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Please set the PRICE BY WEIGHT/LENGTH FLAG in the PLU "
                                                          "MAINTENANCE screen to ring up this item"}));
  // This refusal sounds no tone, unlike the not-found prompt.
  EXPECT_TRUE(dialogs.Beeps().empty());
  EXPECT_FALSE(SaleNewExists());
  EXPECT_FALSE(state.barcode_priced_item);
}

TEST_F(RingUpBarcodeTest, QuantityAboveOneIsRefusedWithItsLine) {
  KeyQuantity(3);
  dialogs.QueueAnswer(forms::vbOK);
  RingUpScanned(";0200144016606");
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{"Multiplier not allowed on a price or weight embedded barcode"}));
  // The quantity line is erased and grid_row goes back to 1, the row it occupied.
  EXPECT_EQ(GridRow(1), (Row{"", "", "", ""}));
  EXPECT_EQ(state.grid_row, 1);
  EXPECT_EQ(state.qty_multiplier, 1.0f);
  EXPECT_FALSE(SaleNewExists());
}

// A fraction passes, but the barcode's price is for one unit: the quantity
// line goes and the line is for one.
TEST_F(RingUpBarcodeTest, FractionBeforeABarcodeRingsUpOneUnit) {
  KeyQuantity(0.5f);
  RingUpScanned(";0200144016606");
  EXPECT_EQ(GridRow(1), (Row{"14", "CHEESE", "1", "16.60"}));
  EXPECT_EQ(GridRow(2), (Row{"", "", "", ""}));
  EXPECT_EQ(SaleNewLine(1), R"("14","CHEESE",1,16.6,3,0,1)");
}

TEST_F(RingUpBarcodeTest, PrefixWithoutALayoutIsNotFound) {
  db::Recordset layouts = till.media().OpenRecordset("scale");
  // Deletes the layout for prefix 21, so a code with that prefix cannot be split into article and
  // price.
  layouts.FindFirst("prefix_code", db::CompareOp::Like, basic::Variant(std::int32_t{21}));
  ASSERT_FALSE(layouts.NoMatch());
  layouts.Delete();
  dialogs.QueueAnswer(forms::vbOK);
  RingUpScanned(";2100144016606");
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"PLU NOT FOUND ...Press OK to continue..."}));
  EXPECT_FALSE(SaleNewExists());
}

TEST_F(RingUpBarcodeTest, PriceFieldWithALetterIsNotFound) {
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("02001440166A6");
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"PLU NOT FOUND ...Press OK to continue..."}));
  EXPECT_FALSE(SaleNewExists());
}

// The check digits are not verified: a wrong one changes nothing.
TEST_F(RingUpBarcodeTest, CheckDigitsAreNotRead) {
  // The check digits differ from the ones at 232, yet the same line results.
  RingUpScanned(";0200149016600");
  EXPECT_EQ(GridRow(1), (Row{"14", "CHEESE", "1", "16.60"}));
}

TEST_F(RingUpBarcodeTest, ArmedOverrideTakesPrecedenceOverTheBarcodePrice) {
  state.price_override_armed = true;
  state.overide = "15";
  RingUpScanned(";0200144016606");
  // The override price of 15.00 replaces the barcode's 16.60, and the description gains [O/R].
  EXPECT_EQ(GridRow(1), (Row{"14", "CHEESE[O/R]", "1", "15.00"}));
  EXPECT_FALSE(state.price_override_armed);
  EXPECT_EQ(form.Command25.Caption(), "PRICE O/R");
}

}  // namespace

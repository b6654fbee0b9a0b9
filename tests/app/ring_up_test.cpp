// Ringing up: the grid rows, the sale lines and the totals of an item.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ring_up_fixture.h"

namespace {

using ring_up_test::RingUpTest;
using Row = std::vector<std::string>;

// The leading zeros of "00101" still find product 101. Each item writes three lines: the item
// itself, then the running VAT and ITEMS lines. The product's kp value of 1 appears as the item
// line's sixth field and in `state.k_printer`.
TEST_F(RingUpTest, TypedCodeWritesItemVatAndItemsLines) {
  AddItem(101, "COKE", "12.50", {{"kp", std::int32_t{1}}});
  RingUpTyped("00101");

  EXPECT_EQ(SaleNew(), SaleFile({R"("101","COKE",1,12.5,3,1,0)", R"("0","VAT",0,1.5351,3,0,0)",
                                 R"("0","ITEMS",0,1,3,0,0)"}));
  EXPECT_EQ(GridRow(1), (Row{"101", "COKE", "1", "12.50"}));
  EXPECT_EQ(state.grid_row, 2);
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(state.balance_due, basic::CCur(12.5));
  EXPECT_EQ(state.sale_vat, basic::CCur(1.5351));
  EXPECT_EQ(state.sale_item_count, 1);
  EXPECT_EQ(state.last_item_amount, basic::CCur(12.5));
  EXPECT_EQ(state.k_printer, 1);
  EXPECT_EQ(form.info.Text(), "COKE");
  EXPECT_EQ(form.info.SelLength(), 4) << "the name selected, so the next entry replaces it";
  EXPECT_TRUE(dialogs.Messages().empty());
}

// VAT and ITEMS are written again after every item as totals for the whole sale. FANTA has no VAT,
// so the VAT line repeats 1.5351 while ITEMS rises to 2. The amount due is 12.50 + 10.00 = 22.50.
TEST_F(RingUpTest, SecondItemAddsToTheRunningLines) {
  AddItem(101, "COKE", "12.50");
  AddItem(102, "FANTA", "10", {{"VAT", false}});
  RingUpTyped("101");
  RingUpTyped("102");

  EXPECT_EQ(SaleNew(), SaleFile({R"("101","COKE",1,12.5,3,0,0)", R"("0","VAT",0,1.5351,3,0,0)",
                                 R"("0","ITEMS",0,1,3,0,0)", R"("102","FANTA",1,10,3,0,0)",
                                 R"("0","VAT",0,1.5351,3,0,0)", R"("0","ITEMS",0,2,3,0,0)"}));
  EXPECT_EQ(GridRow(2), (Row{"102", "FANTA", "1", "10.00"}));
  EXPECT_EQ(state.balance_due, basic::CCur(22.5));
}

// The scanned form keeps the code's full thirteen digits once the semicolon is dropped, both in
// the file and in the grid.
TEST_F(RingUpTest, ScannedCodeLosesItsLeadingSemicolon) {
  AddItem(6001234567890, "BISCUITS", "8.99");
  RingUpScanned(";6001234567890");
  EXPECT_EQ(SaleNew(), SaleFile({R"("6001234567890","BISCUITS",1,8.99,3,0,0)", R"("0","VAT",0,1.104,3,0,0)",
                                 R"("0","ITEMS",0,1,3,0,0)"}));
  EXPECT_EQ(GridRow(1), (Row{"6001234567890", "BISCUITS", "1", "8.99"}));
}

// Row 1 carries the code, the "3 X" description and the quantity but no amount. The follow-on row
// carries the unit price and 3 × 12.50 = 37.50. The two rows move `grid_row` from 1 to 3.
// Afterwards the multiplier is back to 1 and the quantity-line flag is cleared.
TEST_F(RingUpTest, QuantityLineBecomesTheItemRowWithAFollowOnRow) {
  AddItem(101, "COKE", "12.50");
  KeyQuantity(3);
  RingUpTyped("101");

  EXPECT_EQ(GridRow(1), (Row{"101", "3   X  COKE", "3", ""}));
  EXPECT_EQ(GridRow(2), (Row{"", "@  12.50", "", "37.50"}));
  EXPECT_EQ(SaleNew(), SaleFile({R"("101","3   X  COKE",3,0,3,0,0)", R"("0","@  12.50",0,37.5,3,0,0)",
                                 R"("0","VAT",0,4.6053,3,0,0)", R"("0","ITEMS",0,3,3,0,0)"}));
  EXPECT_EQ(state.balance_due, basic::CCur(37.5));
  EXPECT_EQ(state.sale_item_count, 3);
  EXPECT_EQ(state.qty_multiplier, 1.0f);
  EXPECT_FALSE(state.multiplier_line_shown);
  EXPECT_EQ(state.grid_row, 3);
}

// The count takes the quantity and rounds halves to even: 0 + 2.5 gives 2,
// 3 + 2.5 gives 6.
TEST_F(RingUpTest, FractionalQuantityCountsItemsHalvesToEven) {
  AddItem(101, "COKE", "12.50");
  KeyQuantity(2.5f);
  RingUpTyped("101");
  EXPECT_EQ(state.sale_item_count, 2);
  EXPECT_EQ(state.balance_due, basic::CCur(31.25));
  // The plain item raises the count to 3, so the second keyed 2.5 lands on 5.5.
  RingUpTyped("101");
  KeyQuantity(2.5f);
  RingUpTyped("101");
  EXPECT_EQ(state.sale_item_count, 6);
}

// A line's amount is the amount its PRICE cell shows, halves away from zero:
// the cell, the sale line, the amount due and the void total all agree.
TEST_F(RingUpTest, LineAmountIsTheAmountItsPriceCellShows) {
  // `cell` is the text of the price column, with the leading zero dropped as in ".13".
  // `file_amount` is the amount expected in the sale file and in the totals as `NumberText`
  // formats them.
  struct Case {
    const char* price;
    float quantity;
    bool voided;
    const char* cell;
    const char* file_amount;
  };
  const Case cases[] = {
      {"12.50", 0.25f, false, "3.13", "3.13"},    // 3.125
      {"1.03", 1.5f, false, "1.55", "1.55"},      // 1.545
      {"0.05", 2.5f, false, ".13", ".13"},        // 0.125
      {"12.50", 0.25f, true, "-3.13", "-3.13"},   // -3.125
      {"10.10", 0.5f, false, "5.05", "5.05"},     // no half
  };
  // Ids start at 201, so every case rings up a product of its own with its own price.
  int id = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " x " + basic::NumberText(c.quantity) + (c.voided ? " void" : ""));
    // Each case starts from an empty sale. The file is removed and the state and grid are reset,
    // so the totals hold only this case's line.
    std::filesystem::remove(dir.path("SALE.NEW"));
    form.ResetSaleState(0);
    form.ResetSaleGrid();
    AddItem(++id, "CHEESE", c.price, {{"VAT", false}});
    if (c.voided) ArmVoid();
    KeyQuantity(c.quantity);
    RingUpTyped(std::to_string(id));
    // `grid_row - 1` is the last row written. With a quantity other than 1, that is the follow-on
    // row that carries the amount.
    EXPECT_EQ(form.grid.TextMatrix(state.grid_row - 1, 3), c.cell);
    // The pattern ",0,<amount>,3,0,0" matches the follow-on line, whose quantity field is 0. The
    // file is streamed on failure so the mismatch can be seen.
    EXPECT_NE(SaleNew().find(std::string(",0,") + c.file_amount + ",3,0,0"), std::string::npos) << SaleNew();
    EXPECT_EQ(basic::NumberText(state.balance_due), c.file_amount);
    EXPECT_EQ(basic::NumberText(state.last_item_amount), c.file_amount);
    if (c.voided) {
      EXPECT_EQ(basic::NumberText(state.sale_void_amount), c.file_amount);
    }
  }
}

// `RingUpItem` takes the key by reference. The test checks the number it leaves there as well as
// the product it rings up.
TEST_F(RingUpTest, ProductKeyRingsUpByPageAndWritesTheNumberBack) {
  AddItem(86, "PIE", "20");
  state.key_page = 2;
  std::int16_t key = 5;
  form.RingUpItem(key);
  EXPECT_EQ(key, 85);
  EXPECT_EQ(GridRow(1), (Row{"86", "PIE", "1", "20.00"}));
}

// "burger" matches both products regardless of case. Only the one added first, 200 at 30.00, is
// rung up.
TEST_F(RingUpTest, GroupListEntryFindsTheFirstProductOfThatName) {
  AddItem(200, "Burger", "30");
  AddItem(201, "BURGER", "99");
  state.group_list_mode = true;
  form.List2.AddItem("SALAD");
  form.List2.AddItem("burger");
  RingUp(1);
  EXPECT_EQ(GridRow(1), (Row{"200", "Burger", "1", "30.00"}));
}

// The product-number line goes after the follow-on "@" line and before VAT. Its code -1 is
// unquoted and all its other fields are zero.
TEST_F(RingUpTest, ProductNumberLineFollowsTheItemWhenAsked) {
  SetConfig("PRINT_PLU_NUMBER_ON_RECEIPT=YES\r\n");
  AddItem(101, "COKE", "12.50");
  KeyQuantity(2);
  RingUpTyped("101");
  EXPECT_EQ(SaleNew(), SaleFile({R"("101","2   X  COKE",2,0,3,0,0)", R"("0","@  12.50",0,25,3,0,0)",
                                 R"(-1,"[ 101 ]",0,0,0,0,0)", R"("0","VAT",0,3.0702,3,0,0)",
                                 R"("0","ITEMS",0,2,3,0,0)"}));
}

// The setting is compared case-sensitively: "yes" in lower case writes no product-number line.
TEST_F(RingUpTest, OnlyAnExactYesWritesTheProductNumberLine) {
  SetConfig("PRINT_PLU_NUMBER_ON_RECEIPT=yes\r\n");
  AddItem(101, "COKE", "12.50");
  RingUpTyped("101");
  EXPECT_EQ(SaleNew().find("[ 101 ]"), std::string::npos);
}

// Starting a sale clears stale text left in the grid and rewrites the header row.
TEST_F(RingUpTest, FirstItemOfASaleStartsOnAnEmptyGrid) {
  AddItem(101, "COKE", "12.50");
  form.grid.SetTextMatrix(7, 1, "left over from the last sale");
  RingUpTyped("101");
  EXPECT_EQ(form.grid.TextMatrix(7, 1), "");
  EXPECT_EQ(form.grid.TextMatrix(0, 1), "DESCRIPTION");
}

TEST_F(RingUpTest, LongSaleScrollsToKeepTheLastLinesInView) {
  AddItem(101, "COKE", "12.50");
  for (int n = 0; n < 12; ++n) RingUpTyped("101");
  EXPECT_EQ(form.grid.TopRow(), 4) << "row 12 written, row 4 on top";
  EXPECT_EQ(GridRow(12), (Row{"101", "COKE", "1", "12.50"}));
}

// Level 2 marks the line "[P2]"; a shift keyed for one item inside a sale
// ends with that item.
TEST_F(RingUpTest, PriceShiftForOneItemPricesItAtLevelTwoOnce) {
  // `price2` gives COKE a level-two price of 10.00.
  AddItem(101, "COKE", "12.50", {{"price2", basic::Variant(basic::CCur(10.0))}});
  RingUpTyped("101");
  // The first COKE was rung up before the shift, at level one. After the one shifted item, the tag
  // returns to "0", the caption is restored and the mode is off, so the third COKE is back at
  // 12.50.
  state.price_shift_mode = true;
  form.Command20.SetTag("3");
  RingUpTyped("101");
  RingUpTyped("101");
  EXPECT_EQ(GridRow(2), (Row{"101", "COKE[P2]", "1", "10.00"}));
  EXPECT_EQ(GridRow(3), (Row{"101", "COKE", "1", "12.50"}));
  EXPECT_EQ(form.Command20.Tag(), "0");
  EXPECT_EQ(form.Command20.Caption(), "PRICE SHIFT");
  EXPECT_FALSE(state.price_shift_mode);
}

TEST_F(RingUpTest, HappyHourWindowPricesTheSaleAtLevelTwo) {
  AddItem(101, "COKE", "12.50", {{"price2", basic::Variant(basic::CCur(10.0))}});
  // 5 March 2026 is a Thursday: row 5.
  sale_screen_test::SetField(till.media(), "HAPPY_HOUR", 4, "start", basic::Variant("1400"));
  sale_screen_test::SetField(till.media(), "HAPPY_HOUR", 4, "End", basic::Variant("1432"));
  sale_screen_test::SetField(till.media(), "HAPPY_HOUR", 4, "active", basic::Variant(true));
  RingUpTyped("101");
  clock.Set(basic::DateTime(2026, 3, 5, 15, 0, 0));
  // The second ring-up is at 15:00, past the window's end of 1432. It still gets level two,
  // because the level taken for the sale holds.
  RingUpTyped("101");
  EXPECT_EQ(GridRow(1), (Row{"101", "COKE[P2]", "1", "10.00"}));
  EXPECT_EQ(GridRow(2), (Row{"101", "COKE[P2]", "1", "10.00"})) << "the level holds for the whole sale";
  EXPECT_EQ(form.Command20.Tag(), "2");
  // Level two also shows as tag "2" on Command20 and an orange grid background.
  EXPECT_EQ(form.grid.BackColor(), forms::RGB(255, 207, 143));
}

// With the window moved to 1600–1800, the item is priced at level one and the grid stays white.
TEST_F(RingUpTest, OutsideTheHappyHourLevelOneAndAWhiteGrid) {
  AddItem(101, "COKE", "12.50", {{"price2", basic::Variant(basic::CCur(10.0))}});
  sale_screen_test::SetField(till.media(), "HAPPY_HOUR", 4, "start", basic::Variant("1600"));
  sale_screen_test::SetField(till.media(), "HAPPY_HOUR", 4, "End", basic::Variant("1800"));
  sale_screen_test::SetField(till.media(), "HAPPY_HOUR", 4, "active", basic::Variant(true));
  RingUpTyped("101");
  EXPECT_EQ(GridRow(1), (Row{"101", "COKE", "1", "12.50"}));
  EXPECT_EQ(form.grid.BackColor(), forms::vbWhite);
}

// The product is not preset, so its price comes from the entry box. The typed 25 becomes the price
// and is remembered in `open_price_entry`.
TEST_F(RingUpTest, OpenPriceTypedBeforeTheKeyIsTheItemsPrice) {
  AddItem(20, "SUNDRIES", "0", {{"preset_item", false}});
  form.info.SetText("25");
  RingUp(19);
  EXPECT_EQ(SaleNew(), SaleFile({R"("20","SUNDRIES",1,25,3,0,0)", R"("0","VAT",0,3.0702,3,0,0)",
                                 R"("0","ITEMS",0,1,3,0,0)"}));
  EXPECT_EQ(state.open_price_entry, "25");

  // The same key again with its name still in the box: the remembered price.
  RingUp(19);
  EXPECT_EQ(GridRow(2), (Row{"20", "SUNDRIES", "1", "25.00"}));
}

// The open price is the unit price of the follow-on row: 2 × 25.00 = 50.00.
TEST_F(RingUpTest, OpenPriceWithAQuantityShowsItOnTheFollowOnRow) {
  AddItem(20, "SUNDRIES", "0", {{"preset_item", false}, {"VAT", false}});
  KeyQuantity(2);
  form.info.SetText("25");
  RingUp(19);
  EXPECT_EQ(GridRow(2), (Row{"", "@  25.00", "", "50.00"}));
  EXPECT_EQ(state.balance_due, basic::CCur(50.0));
}

// Amounts are booked in whole cents: a typed 10.005 is 10.01 (halves away
// from zero, as PRICE O/R takes its price).
TEST_F(RingUpTest, OpenPriceIsRoundedToCentsBeforeItIsAdded) {
  AddItem(20, "SUNDRIES", "0", {{"preset_item", false}, {"VAT", false}});
  form.info.SetText("10.005");
  RingUp(19);
  EXPECT_EQ(state.balance_due, basic::CCur(10.01));
  // The rounded 10.01, not the typed text, is what reaches the item line.
  EXPECT_EQ(SaleNewLine(1), R"("20","SUNDRIES",1,10.01,3,0,0)");
}

// The display's frame, 19 characters of the line, and the line's amount
// right-aligned in 19.
TEST_F(RingUpTest, CustomerDisplayShowsTheLineAndItsAmount) {
  // The name's 25 characters are cut to the 19 the display line holds. With a quantity, the "2 X "
  // prefix uses 4 of the 19, leaving "CHOCOLATE MILKS". Each write is 4 frame bytes + 19 + 2 + 19
  // = 44 bytes. The amount gets 14 spaces before "35.00".
  AddItem(101, "CHOCOLATE MILKSHAKE LARGE", "35");
  OpenDisplayPort();
  RingUpTyped("101");
  EXPECT_EQ(display.Receive(44), "\x1F\x02\x0C\x0A"
                                 "CHOCOLATE MILKSHAKE"
                                 "\x0A\x0D"
                                 "              35.00");
  KeyQuantity(2);
  RingUpTyped("101");
  EXPECT_EQ(display.Receive(44), "\x1F\x02\x0C\x0A"
                                 "2 X CHOCOLATE MILKS"
                                 "\x0A\x0D"
                                 "              70.00");
}

// `prep2` on the product opens the preparation frame with that set's name. A choice stored as
// "none" leaves its button caption blank.
TEST_F(RingUpTest, FoodPreparationOpensOnTheFirstSetOfTheProduct) {
  AddItem(101, "STEAK", "120", {{"prep2", std::int32_t{5}}});
  sale_screen_test::SetField(till.veldo(), "Prep", 4, "prep_name", basic::Variant("DONENESS"));
  sale_screen_test::SetField(till.veldo(), "Prep", 4, "choice1", basic::Variant("RARE"));
  sale_screen_test::SetField(till.veldo(), "Prep", 4, "choice2", basic::Variant("none"));
  RingUpTyped("101");
  EXPECT_TRUE(form.Frame4.Visible());
  EXPECT_EQ(form.Frame4.Caption(), "Choose  DONENESS");
  EXPECT_EQ(state.prep_counter, 2);
  EXPECT_EQ(form.Command38[0].Caption(), "RARE");
  EXPECT_EQ(form.Command38[1].Caption(), "");
}

// A product with `serial_num` opens the text keyboard and leaves a text line pending.
TEST_F(RingUpTest, ProductAskingForAReferenceOpensTheKeyboard) {
  AddItem(101, "PHONE", "999", {{"serial_num", true}});
  RingUpTyped("101");
  EXPECT_TRUE(form.Frame1.Visible());
  EXPECT_TRUE(state.text_line_pending);
  EXPECT_EQ(form.Label1.Caption(), "Enter Text Message");
}

// A sale that cannot be put on the disk is not rung up, and the screen and
// the totals stay as they were.
TEST_F(RingUpTest, ItemWhoseLinesCannotBeSavedLeavesTheSaleAsItWas) {
  // A quantity line is keyed before the failing item. The test checks that this keyed state
  // survives the refusal untouched.
  AddItem(101, "COKE", "12.50");
  RingUpTyped("101");
  const std::string before = SaleNew();
  // A folder where the file should be: no line can be appended.
  std::filesystem::rename(dir.path("SALE.NEW"), dir.path("SALE.KEPT"));
  std::filesystem::create_directory(dir.path("SALE.NEW"));
  dialogs.QueueAnswer(forms::vbOK);
  KeyQuantity(2);
  RingUpTyped("101");
  // The kept file is put back, so `SaleNew()` reads the file as it stood before the failed item.
  std::filesystem::remove(dir.path("SALE.NEW"));
  std::filesystem::rename(dir.path("SALE.KEPT"), dir.path("SALE.NEW"));

  EXPECT_EQ(dialogs.Messages().back(),
            "The sale file SALE.NEW could not be written (SALE.NEW: a folder stands at its name)....Item not rung up");
  EXPECT_EQ(SaleNew(), before);
  EXPECT_EQ(state.balance_due, basic::CCur(12.5));
  EXPECT_EQ(state.sale_item_count, 1);
  EXPECT_EQ(state.grid_row, 3) << "the quantity line is still keyed";
  EXPECT_EQ(state.qty_multiplier, 2.0f);
  EXPECT_EQ(GridRow(2), (Row{"", "2   X", "", ""}));
  EXPECT_EQ(GridRow(3), (Row{"", "", "", ""}));
  EXPECT_EQ(form.info.Text(), "");
}

// A pipe at SALE.NEW's name is never waited on nor written through: the
// item is refused, saying what stands there, and the pipe stays.
TEST_F(RingUpTest, APipeAtTheSaleFilesNameIsNamedAndLeftAlone) {
  AddItem(101, "COKE", "12.50");
  // The check after the ring-up uses `symlink_status`, so it sees the entry at the name itself.
  // That confirms the pipe was neither replaced nor followed. Nothing is added to the totals, so
  // the amount due stays the default `Currency`.
  ASSERT_EQ(::mkfifo(dir.path("SALE.NEW").c_str(), 0600), 0);
  dialogs.QueueAnswer(forms::vbOK);
  RingUpTyped("101");

  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"The sale file SALE.NEW could not be written (SALE.NEW: a link or another entry "
                                     "that is no file stands at its name)....Item not rung up"});
  EXPECT_EQ(std::filesystem::symlink_status(dir.path("SALE.NEW")).type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(state.balance_due, basic::Currency());
  EXPECT_EQ(state.sale_item_count, 0);
}

}  // namespace

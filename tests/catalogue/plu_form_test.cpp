// Showing products on the editor: markups, the stock-link rule, the rights,
// the key colour cycle, the lists, the switches, the number ADD NEW PLU
// proposes, and products with empty fields.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/catalogue/plu_form_fixture.h"

namespace {

// One markup case holds the media VAT rate, the product's VAT flag, its cost, its two prices, the
// expected GP1 and GP2 texts and the expected GP2 colour. Every case expects GP1 on 0x00FF00.
struct MarkupCase {
  const char* name;
  double vat_rate;
  bool vat;
  double cost, price1, price2;
  const char* gp1;
  const char* gp2;
  forms::Color colour2;
};

class PluMarkupTest : public PluFormTest, public ::testing::WithParamInterface<MarkupCase> {};

// All the values go on row 1 of their tables before the form is first built, so the form shows
// them as soon as it opens.
TEST_P(PluMarkupTest, ShowsBothMarkupsOnTheirColours) {
  const MarkupCase& c = GetParam();
  SetField("media", 1, "VAT", basic::CCur(c.vat_rate));
  SetField("Products", 1, "VAT", c.vat);
  SetField("Products", 1, "cost", basic::CCur(c.cost));
  SetField("Products", 1, "price1", basic::CCur(c.price1));
  SetField("Products", 1, "price2", basic::CCur(c.price2));
  AnswerOk(1);  // a VAT box that changes on a cost of 0 says so
  PLU& plu = Form();
  EXPECT_EQ(plu.GP1.Text(), c.gp1);
  EXPECT_EQ(plu.GP2.Text(), c.gp2);
  EXPECT_EQ(plu.GP1.BackColor(), 0x00FF00u);
  EXPECT_EQ(plu.GP2.BackColor(), c.colour2);
}

// With VAT included, 15 nets 15/1.15 = 13.04, and (13.04-10)/10 gives 30.43%. 11 nets 9.57, giving
// -4.35%. In WholeHundred, 9.2/1.15 = 8 gives -20%. These two negative GP2 figures are the only
// cases that expect 0x0000FF. Without VAT, 15 on a cost of 10 is 50%. A zero markup prints as .00.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluMarkupTest,
    ::testing::Values(MarkupCase{"VatIncluded", 15, true, 10, 15, 11, "30.43", "-4.35", 0x0000FF},
                      MarkupCase{"NoVat", 15, false, 10, 15, 11, "50.00", "10.00", 0x00FF00},
                      MarkupCase{"PriceEqualsCost", 15, false, 10, 10, 23, ".00", "130.00", 0x00FF00},
                      MarkupCase{"RateHalfToEven", 14.5, true, 10, 11.4, 11.4, ".00", ".00", 0x00FF00},
                      MarkupCase{"WholeHundred", 15, true, 10, 23, 9.2, "100.00", "-20.00", 0x0000FF}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// 14.5 rounds half to even to 14, so 114/1.14 = 100 equals the cost and the markup is .00. A true
// 14.5 would give a negative figure.
TEST_F(PluFormTest, ARateOfFourteenAndAHalfIsTakenAsFourteen) {
  SetField("media", 1, "VAT", basic::CCur(14.5));
  SetField("Products", 1, "VAT", true);
  SetField("Products", 1, "cost", basic::Currency::FromInt(100));
  SetField("Products", 1, "price1", basic::Currency::FromInt(114));
  EXPECT_EQ(Form().GP1.Text(), ".00");
}

// Products 1, 2, 3 and 7 exist, so 4 is the first gap. SelLength 1 means the whole one-digit
// proposal is selected, so typing replaces it.
TEST_F(PluFormTest, AddNewPluProposesTheLowestFreeNumber) {
  AddProduct(2);
  AddProduct(3);
  AddProduct(7);
  Click(Form().NEW_ITEM);
  EXPECT_EQ(Form().Text1.Text(), "4");
  EXPECT_TRUE(till.state.plu_adding);
  EXPECT_EQ(Form().Text1.SelLength(), 1);
}

// Product 1 is renumbered 5, which leaves 1 free. Once it is set back and 2 to 250 are added there
// is no gap, so 251, one past the end, is proposed.
TEST_F(PluFormTest, AddNewPluProposesOneWhenItIsFreeAndCountsPastAFullRange) {
  SetField("Products", 1, "PRODUCTID", 5.0);
  Click(Form().NEW_ITEM);
  EXPECT_EQ(Form().Text1.Text(), "1");
  // Dropping the form makes the next Form() build and show a fresh one, which reads the tables
  // again.
  form.reset();
  SetField("Products", 1, "PRODUCTID", 1.0);
  for (int n = 2; n <= 250; ++n) AddProduct(n);
  Click(Form().NEW_ITEM);
  EXPECT_EQ(Form().Text1.Text(), "251");
}

// One click gives 0xC0C0FF. Landing there again after eleven clicks means the cycle has ten
// colours and wraps to its first, leaving the index at 1.
TEST_F(PluFormTest, ElevenColourClicksEndOnTheFirstColourWithTheIndexAtOne) {
  PLU& plu = Form();
  for (int click = 0; click < 11; ++click) Click(plu.BUTTON_COL);
  EXPECT_EQ(plu.BUTTON_COL.BackColor(), 0xC0C0FFu);
  EXPECT_EQ(till.state.key_colour_index, 1);
  // The index carries over to the next visit.
  form.reset();
  // With the index left at 1, the first click on a fresh form moves on to the second colour.
  Click(Form().BUTTON_COL);
  EXPECT_EQ(Form().BUTTON_COL.BackColor(), 0x8080FFu);
}

TEST_F(PluFormTest, GroupListsHoldEveryNumberWithNoGroupForTheMissing) {
  db::Recordset groups = till.veldo().OpenRecordset("Group");
  groups.MoveFirst();
  for (int row = 1; !groups.Eof(); ++row) {
    // Only rows 1, 2 and 5 survive the loop.
    if (row == 3 || row == 4 || row > 5) {
      groups.Delete();
    }
    groups.MoveNext();
  }
  PLU& plu = Form();
  // The list has 100 entries whatever the table holds. Deleted numbers show no_group, so index 2
  // (number 3) and index 99 are no_group while index 4 is still Group5.
  ASSERT_EQ(plu.Combo1.ListCount(), 100);
  EXPECT_EQ(plu.Combo1.List(0), "Group1");
  EXPECT_EQ(plu.Combo1.List(2), "no_group");
  EXPECT_EQ(plu.Combo1.List(4), "Group5");
  EXPECT_EQ(plu.Combo1.List(99), "no_group");
  EXPECT_EQ(plu.Combo7.ListCount(), 200);
  // NONE comes first, followed by twenty preparation sets.
  EXPECT_EQ(plu.Combo3.ListCount(), 21);
  EXPECT_EQ(plu.Combo3.List(0), "NONE");
  EXPECT_EQ(plu.Combo3.List(1), "Prep1");
}

TEST_F(PluFormTest, PictureListTakesNamesHoldingBmpOrJpgInTheirExactCase) {
  const std::filesystem::path image = dir.data().Resolve("IMAGE");
  // A directory whose name contains .jpg must not be listed as a picture.
  std::filesystem::create_directories(image / "cola.jpg.d");
  for (const char* name : {"cola.jpg", "TEA.BMP", "photo.Jpg", "x.jpeg", ".hidden.jpg", "bmpnotes.txt"}) {
    std::ofstream(image / name) << "x";
  }
  PLU& plu = Form();
  std::vector<std::string> items;
  for (int i = 0; i < plu.Combo2.ListCount(); ++i) items.push_back(plu.Combo2.List(i));
  // A match may fall anywhere in the name, as bmpnotes.txt shows. photo.Jpg, x.jpeg and
  // .hidden.jpg are left out. The list sorts without regard to case, with NONE placed among the
  // files.
  EXPECT_EQ(items, (std::vector<std::string>{"bmpnotes.txt", "cola.jpg", "NONE", "TEA.BMP"}));
  // A picture shown on the key; a name with a path never leaves IMAGE\.
  plu.Combo2.SetText("cola.jpg");
  EXPECT_EQ(plu.BUTTON_COL.Caption(), "");
  EXPECT_FALSE(plu.BUTTON_COL.GetPicture().Empty());
  // A name carrying a relative path loads nothing, so the key keeps the picture it had.
  plu.Combo2.SetText("../IMAGE/TEA.BMP");
  EXPECT_NE(plu.BUTTON_COL.GetPicture().Path().find("cola.jpg"), std::string::npos);
  plu.Combo2.SetText("NONE");
  EXPECT_EQ(plu.BUTTON_COL.Caption(), "BUTTON COLOUR");
  EXPECT_TRUE(plu.BUTTON_COL.GetPicture().Empty());
}

TEST_F(PluFormTest, LinkedStockGreysTheStockBoxesAndHidesTheBreakdownSwitch) {
  // A stock link of 9 on product 1 points at another product, so the stock and ratio boxes are
  // closed.
  SetField("Products", 1, "main_stk_item", 9.0);
  PLU& plu = Form();
  for (forms::TextBox* box : {&plu.Text3, &plu.Text7, &plu.Text17, &plu.Text18}) {
    EXPECT_FALSE(box->Enabled()) << box->Name();
    EXPECT_EQ(box->BackColor(), 0xE0E0E0u);
  }
  EXPECT_FALSE(plu.Check1.Visible());
  EXPECT_FALSE(plu.Label21.Visible());
}

struct RightsCase {
  const char* name;
  bool adjust_stock;
  bool print_barcodes;
};

class PluRightsTest : public PluFormTest, public ::testing::WithParamInterface<RightsCase> {};

// Without plu_access, adjust stock opens Text3 and Text7 even on linked stock, and print barcodes
// opens Command3. The ratio boxes and the product's editing controls stay closed under either
// right. Text3 stays grey even when it is enabled.
TEST_P(PluRightsTest, PartialRightsOpenOnlyTheirOwnBoxes) {
  GiveRights(false, GetParam().adjust_stock, GetParam().print_barcodes);
  SetField("Products", 1, "main_stk_item", 9.0);  // linked stock: grey, yet open to "Adjust Stock"
  PLU& plu = Form();
  EXPECT_EQ(plu.Text3.Enabled(), GetParam().adjust_stock);
  EXPECT_EQ(plu.Text7.Enabled(), GetParam().adjust_stock);
  EXPECT_EQ(plu.Command3.Enabled(), GetParam().print_barcodes);
  EXPECT_FALSE(plu.Text17.Enabled());
  EXPECT_FALSE(plu.Text18.Enabled());
  for (forms::Control* control : std::vector<forms::Control*>{&plu.Text2, &plu.Text4, &plu.DELETE, &plu.NEW_ITEM,
                                                              &plu.VAT, &plu.Combo1, &plu.combo_qty6}) {
    EXPECT_FALSE(control->Enabled()) << control->Name();
  }
  for (forms::Control* control : std::vector<forms::Control*>{&plu.Text1, &plu.Combo7, &plu.unit1, &plu.SAVE,
                                                              &plu.NEXT, &plu.Command1, &plu.Command2}) {
    EXPECT_TRUE(control->Enabled()) << control->Name();
  }
  EXPECT_EQ(plu.Text3.BackColor(), 0xE0E0E0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PluRightsTest,
                         ::testing::Values(RightsCase{"Both", true, true}, RightsCase{"AdjustStock", true, false},
                                           RightsCase{"PrintBarcodes", false, true}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// Null cost, price, stock, photo, unit and VAT show as empty boxes, NONE or no markup, and raise
// no message.
TEST_F(PluFormTest, AProductWithEmptyFieldsShowsAllItsOwnFields) {
  AddProduct(2, {{"ProductName", "NULLS"},
                 {"cost", basic::Variant::Null()},
                 {"price1", basic::Variant::Null()},
                 {"soh", basic::Variant::Null()},
                 {"photo", basic::Variant::Null()},
                 {"unit5", basic::Variant::Null()},
                 {"VAT", basic::Variant::Null()},
                 {"kp", std::int16_t{7}},
                 {"price_embedded", true},
                 {"preset_item", false},
                 {"prep2", std::uint8_t{3}}});
  PLU& plu = Form();
  Click(plu.Option4);  // the kitchen printer shown before
  Click(plu.NEXT);
  EXPECT_EQ(plu.Text1.Text(), "2");
  EXPECT_EQ(plu.Text2.Text(), "NULLS");
  EXPECT_EQ(plu.Text4.Text(), "");
  EXPECT_EQ(plu.Text5.Text(), "");
  EXPECT_EQ(plu.Label36.Caption(), "");
  EXPECT_EQ(plu.Combo2.Text(), "NONE");
  EXPECT_EQ(plu.GP1.Text(), "");
  EXPECT_TRUE(plu.Option1.Value()) << "kp 7 shows as no kitchen printer, not the one shown before";
  EXPECT_EQ(plu.PRESET.Value(), forms::vbChecked) << "a scale product is preset";
  EXPECT_EQ(plu.Scale_used.Value(), forms::vbChecked);
  EXPECT_EQ(plu.Combo4.Text(), "Prep3");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PluFormTest, NextAndPreviousStopAtTheEnds) {
  AddProduct(2);
  PLU& plu = Form();
  // PREVIOUS on the first product and NEXT on the last leave the form where it is, and focus ends
  // on the number box.
  Click(plu.PREVIOUS);
  EXPECT_EQ(plu.Text1.Text(), "1");
  Click(plu.NEXT);
  Click(plu.NEXT);
  EXPECT_EQ(plu.Text1.Text(), "2");
  EXPECT_EQ(app.ActiveControl(), &plu.Text1);
}

// Ticking Check2 shows Frame3 with Option7 set and the linked boxes at 0. Unticking hides the
// frame but keeps what was typed. Ticking Check1 clears the breakdown name and Unit3.
TEST_F(PluFormTest, TheSwitchesClearTheirBoxesWhenTickedAndKeepThemWhenUnticked) {
  PLU& plu = Form();
  Click(plu.Check2);
  EXPECT_TRUE(plu.Frame3.Visible());
  EXPECT_TRUE(plu.Option7.Value());
  EXPECT_EQ(plu.combo_plu4.Text(), "0");
  plu.combo_plu4.SetText("12");
  Click(plu.Check2);
  EXPECT_FALSE(plu.Frame3.Visible());
  EXPECT_FALSE(plu.Option8.Visible());
  EXPECT_EQ(plu.combo_plu4.Text(), "12");
  plu.Text11.SetText("BOX");
  Click(plu.Check1);
  EXPECT_TRUE(plu.Frame2.Visible());
  EXPECT_EQ(plu.Text11.Text(), "");
  EXPECT_EQ(plu.unit3.Text(), "0");
}

// The log name comes from the fixture clock's unpadded day, month and year. The line ends in a
// carriage return, which getline keeps.
TEST_F(PluFormTest, OpeningIsLogged) {
  Form();
  std::ifstream log(dir.data().Resolve("log\\5032026.txt"));
  std::string line;
  std::getline(log, line);
  EXPECT_EQ(line, "PLU MAINTANCE SCREEN OPENED  14:32:05\r");
}

}  // namespace

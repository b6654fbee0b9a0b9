// Every product on the editor shows its own values and nothing of the product
// shown before: stock typed but not saved, the kitchen printer, the key
// colour and the markups. A failure while a product is shown passes over
// only the database's own errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/scripted_dialog_host.h"
#include "tests/catalogue/plu_form_fixture.h"

namespace {

using Messages = std::vector<std::string>;

const char kSaved[] = "Database Updated successfully...";

class PluShownValuesTest : public PluFormTest {
 protected:
  // The search list's line of product `number`, chosen with Enter.
  void ChooseInSearch(PLU& plu, const std::string& number) {
    Click(plu.Command2);
    for (int i = 0; i < plu.Listbox1.ListCount(); ++i) {
      if (plu.Listbox1.List(i).ends_with("[" + number + "]")) plu.Listbox1.SetListIndex(i);
    }
    PressEnter(plu.Listbox1);
  }
};

TEST_F(PluShownValuesTest, StockTypedForOneProductIsClearedWhenAnotherIsBrought) {
  AddProduct(2);
  AddProduct(3);
  PLU& plu = Form();
  struct Case {
    const char* name;
    std::function<void()> bring_another;
  };
  const Case cases[] = {
      {"NEXT", [&] { Click(plu.NEXT); }},
      {"PREVIOUS", [&] { Click(plu.PREVIOUS); }},
      {"search", [&] { ChooseInSearch(plu, "3"); }},
      {"ADD NEW PLU", [&] { Click(plu.NEW_ITEM); }},
  };
  Click(plu.NEXT);
  for (const Case& c : cases) {
    plu.Text3.SetText("5");
    plu.Text7.SetText("7");
    c.bring_another();
    EXPECT_EQ(plu.Text3.Text(), "0") << c.name;
    EXPECT_EQ(plu.Text7.Text(), "0") << c.name;
  }
}

TEST_F(PluShownValuesTest, StockTypedBeforeNextIsNotBookedOnTheNextProduct) {
  AddProduct(2, {{"main_stk_item", 9.0}});  // linked stock: its stock boxes are disabled
  PLU& plu = Form();
  plu.Text3.SetText("5");
  Click(plu.NEXT);
  ASSERT_FALSE(plu.Text3.Enabled());
  plu.Text5.SetText("4.50");
  AnswerOk(1);
  Click(plu.SAVE);
  EXPECT_EQ(dialogs.Messages(), Messages{kSaved});
  EXPECT_EQ(Product(2, "price1").ToCurrency(), basic::CCur(4.5));
  EXPECT_EQ(Product(2, "soh").ToDouble(), 0);
  EXPECT_EQ(Product(1, "soh").ToDouble(), 0);
}

TEST_F(PluShownValuesTest, AnUnknownPrinterOrSetAndNoKeyColourShowAsNoneAndSaveAsShown) {
  AddProduct(20, {{"Button_color", std::int32_t{255}}, {"kp", std::int16_t{3}}, {"prep1", std::uint8_t{3}}});
  AddProduct(30, {{"Button_color", basic::Variant::Null()}, {"kp", std::int16_t{7}}, {"prep1", std::uint8_t{25}}});
  PLU& plu = Form();
  Click(plu.NEXT);
  ASSERT_EQ(plu.Text1.Text(), "20");
  ASSERT_TRUE(plu.Option4.Value());
  ASSERT_EQ(plu.BUTTON_COL.BackColor(), 255u);
  ASSERT_EQ(plu.Combo3.ListIndex(), 3);
  Click(plu.NEXT);
  ASSERT_EQ(plu.Text1.Text(), "30");
  EXPECT_TRUE(plu.Option1.Value()) << "kp 7 shows as no kitchen printer";
  EXPECT_FALSE(plu.Option4.Value());
  EXPECT_EQ(plu.BUTTON_COL.BackColor(), forms::vbButtonFace);
  EXPECT_EQ(plu.Combo3.ListIndex(), 0) << "preparation set 25 shows as none";
  EXPECT_EQ(plu.Combo3.Text(), plu.Combo3.List(0));
  AnswerOk(1);
  Click(plu.SAVE);
  EXPECT_EQ(dialogs.Messages(), Messages{kSaved});
  EXPECT_EQ(Product(30, "kp").ToLong(), 0);
  EXPECT_TRUE(Product(30, "Button_color").IsNull());
  EXPECT_EQ(Product(30, "prep1").ToLong(), 0);
  // A colour chosen for it is its own and is stored.
  Click(plu.BUTTON_COL);
  AnswerOk(1);
  Click(plu.SAVE);
  EXPECT_EQ(Product(30, "Button_color").ToLong(), 0xC0C0FF);
  EXPECT_EQ(Product(20, "kp").ToLong(), 3);
}

TEST_F(PluShownValuesTest, AKeyWithoutColourShowsTheButtonFaceWhenItsPictureIsTakenOff) {
  AddProduct(2, {{"Button_color", basic::Variant::Null()}, {"photo", "cola.bmp"}});
  SetField("Products", 1, "Button_color", std::int32_t{255});
  PLU& plu = Form();
  Click(plu.NEXT);
  plu.Combo2.SetText("NONE");
  EXPECT_EQ(plu.BUTTON_COL.BackColor(), forms::vbButtonFace);
}

TEST_F(PluShownValuesTest, TheMarkupIsEmptyForANewProductAndFollowsTheBoxes) {
  SetField("Products", 1, "VAT", true);
  SetField("Products", 1, "cost", basic::CCur(0.2));
  SetField("Products", 1, "price1", basic::CCur(3.5));
  PLU& plu = Form();
  ASSERT_EQ(plu.GP1.Text(), "1421.74");
  Click(plu.NEW_ITEM);
  EXPECT_EQ(plu.GP1.Text(), "");
  EXPECT_EQ(plu.GP2.Text(), "");
  struct Step {
    forms::TextBox PLU::*box;
    const char* text;
    const char* gp1;
    const char* gp2;
  };
  const Step steps[] = {
      {&PLU::Text4, "10", "-91.30", "-91.30"},  // the prices still "1"
      {&PLU::Text5, "23", "100.00", "-91.30"},
      {&PLU::Text6, "11.5", "100.00", ".00"},
      {&PLU::Text4, "0", "", ""},               // no cost, no figure
      {&PLU::Text4, "0.00004", "", ""},         // a cost kept as 0
      {&PLU::Text4, "1e-300", "", ""},
      {&PLU::Text4, "5", "300.00", "100.00"},
      {&PLU::Text5, "1e308", "", "100.00"},     // no infinite figure
  };
  for (const Step& step : steps) {
    (plu.*step.box).SetText(step.text);
    EXPECT_EQ(plu.GP1.Text(), step.gp1) << step.text;
    EXPECT_EQ(plu.GP2.Text(), step.gp2) << step.text;
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PluShownValuesTest, AFailureOtherThanTheDatabasesEndsStepping) {
  // A cost of 0 whose VAT flag differs from the product shown before brings
  // up a message while the product is shown; with no answer for it the
  // scripted host fails, and that failure must not be swallowed.
  AddProduct(2, {{"cost", basic::Currency()}, {"VAT", true}});
  SetField("Products", 1, "VAT", false);
  PLU& plu = Form();
  EXPECT_THROW(plu.NEXT.Click.Raise(), forms::UnexpectedDialog);
}

}  // namespace

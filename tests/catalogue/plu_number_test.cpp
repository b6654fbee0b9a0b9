// The product editor keeps to the one rule for product numbers: a whole
// number from 1 to 14 digits, on the number box's Enter and at SAVE. A
// product stored under another number before stays shown as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/catalogue/plu_form_fixture.h"

namespace {

const char kNotANumber[] = "Enter a numeric value for PLU Number";
// The box takes 14 characters: a longer number cannot be typed into it.
const char* const kOutsideTheRule[] = {"0", "-3", "1.5", "106.7", "1e308", "1e-300", "1e20"};

TEST_F(PluFormTest, TheNumberBoxRefusesANumberOutsideTheRuleWhileAdding) {
  PLU& plu = Form();
  for (const char* number : kOutsideTheRule) {
    Click(plu.NEW_ITEM);
    Enter(plu.Text1, number);
    AnswerOk(1);
    PressEnter(plu.Text1);
    ASSERT_FALSE(dialogs.Messages().empty()) << number;
    EXPECT_EQ(dialogs.Messages().back(), kNotANumber) << number;
    EXPECT_EQ(plu.Text1.Text(), "") << number;
  }
}

TEST_F(PluFormTest, SaveStoresNoProductUnderANumberOutsideTheRule) {
  PLU& plu = Form();
  for (const char* number : kOutsideTheRule) {
    if (std::string(number) == "0") continue;  // an empty number: the save's own blank-box message
    Click(plu.NEW_ITEM);
    plu.Text1.SetText(number);
    plu.stklink.SetText("5");
    plu.Text2.SetText("NEW");
    AnswerOk(1);
    Click(plu.SAVE);
    EXPECT_EQ(dialogs.Messages().back(), kNotANumber) << number;
  }
  db::Recordset products = till.veldo().OpenRecordset("Products");
  products.FindFirst("ProductName", db::CompareOp::Equal, basic::Variant("NEW"));
  EXPECT_TRUE(products.NoMatch());
}

TEST_F(PluFormTest, AProductStoredUnderAnotherNumberIsStillShown) {
  AddProduct(-3, {{"ProductName", "OLD DISCOUNT"}});
  PLU& plu = Form();
  Click(plu.NEXT);
  EXPECT_EQ(plu.Text1.Text(), "-3");
  EXPECT_EQ(plu.Text2.Text(), "OLD DISCOUNT");
}

}  // namespace

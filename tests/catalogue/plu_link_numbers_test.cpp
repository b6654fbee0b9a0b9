// The stock link and the linked PLUs on the product editor name products by
// the one rule for product numbers (a linked PLU may also be 0, none): a
// number no till can hold is refused before anything is stored or queued
// for the other tills, and the box keeps it for the clerk to mend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/plu_form_parts.h"
#include "tests/catalogue/plu_form_fixture.h"

namespace {

const char kSaved[] = "Database Updated successfully...";
const char kStockLinkRefused[] = "Please enter a PLU number in the STOCK LINK field";

class PluLinkNumbersTest : public PluFormTest {
 protected:
  PluLinkNumbersTest() {
    SetField("media", 1, "posid", std::uint8_t{1});
    SetField("irc", 2, "active", true);
  }

  std::string SaveMessage() {
    AnswerOk(1);
    Click(Form().SAVE);
    return dialogs.Messages().empty() ? "" : dialogs.Messages().back();
  }

  // What is staged for till 2.
  std::string Staged() { return dir.Exists("NEW/POS2/PLU.TXT") ? dir.Read("NEW/POS2/PLU.TXT") : ""; }
};

TEST_F(PluLinkNumbersTest, AStockLinkBeyondTheRuleIsRefusedAndNothingStored) {
  PLU& plu = Form();
  for (const char* link : {"1e308", "1.5", "-3", "100000000000000", "12A", "1e-300"}) {
    plu.stklink.SetText(link);
    EXPECT_EQ(SaveMessage(), kStockLinkRefused) << link;
    EXPECT_EQ(plu.stklink.Text(), link);
    EXPECT_EQ(Product(1, "main_stk_item").ToDouble(), 1) << link;
  }
  EXPECT_EQ(Staged(), "");
  // No number at all is the blank box it always was.
  plu.stklink.SetText("0");
  EXPECT_EQ(SaveMessage(), "Duplicate PLU Number or Blank Fields or Incorrect Field Value or No Printer Installed");
  plu.stklink.SetText("99999999999999");
  EXPECT_EQ(SaveMessage(), kSaved);
  EXPECT_EQ(Product(1, "main_stk_item").ToDouble(), 99999999999999.0);
  EXPECT_NE(Staged().find(",99999999999999,"), std::string::npos) << Staged();
}

TEST_F(PluLinkNumbersTest, ALinkedPluIsAProductNumberOrNoneWhileLinksAreOn) {
  PLU& plu = Form();
  Click(plu.Check2);
  ASSERT_TRUE(plu.Check2.Value());
  plu.combo_plu1.SetText("101");
  plu.combo_plu2.SetText("");
  plu.combo_plu4.SetText("12345678901234");
  plu.combo_plu3.SetText("1e308");
  EXPECT_EQ(SaveMessage(), "Please enter a PLU number, or 0 for none, in the linked PLU 3 field");
  EXPECT_EQ(plu.combo_plu3.Text(), "1e308");
  EXPECT_EQ(Product(1, "link_plu_active").ToString(), "False");
  plu.combo_plu3.SetText("2.5");
  EXPECT_EQ(SaveMessage(), "Please enter a PLU number, or 0 for none, in the linked PLU 3 field");
  plu.combo_plu3.SetText("0");
  EXPECT_EQ(SaveMessage(), kSaved);
  const std::vector<double> stored = {Product(1, "combo_plu1").ToDouble(), Product(1, "combo_plu2").ToDouble(),
                                      Product(1, "combo_plu3").ToDouble(), Product(1, "combo_plu4").ToDouble()};
  EXPECT_EQ(stored, (std::vector<double>{101, 0, 0, 12345678901234.0}));
  // Switched off, the links are neither written nor checked.
  Click(plu.Check2);
  plu.combo_plu5.SetText("1e308");
  EXPECT_EQ(SaveMessage(), kSaved);
  EXPECT_EQ(Product(1, "combo_plu5").ToDouble(), 0);
}

// A clerk who may only adjust stock cannot change the numbers: they are
// saved as stored, whatever they hold.
TEST_F(PluLinkNumbersTest, AClerkWithAPartialRightSavesTheStoredNumbers) {
  SetField("Products", 1, "main_stk_item", 1e20);
  GiveRights(false, true, false);
  PLU& plu = Form();
  plu.Text3.SetText("2");
  EXPECT_EQ(SaveMessage(), kSaved);
  EXPECT_EQ(Product(1, "soh").ToDouble(), 2);
  EXPECT_EQ(Product(1, "main_stk_item").ToDouble(), 1e20);
}

}  // namespace

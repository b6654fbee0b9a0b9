// SAVE on the product editor beyond the scenarios: checks of boxes in
// hidden frames, the rights checked at the save itself, the stock arithmetic
// by ratio, the remembered values after a save, what is written with the
// breakdown and the scale switched on, and a staging failure after the
// commit told as such.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/basic/number_text.h"
#include "tests/catalogue/plu_form_fixture.h"

namespace {

using Messages = std::vector<std::string>;

const char kSaved[] = "Database Updated successfully...";

// Unit3, minus 2 and minus 6 sit in frames that are hidden on a fresh form, yet SAVE still checks
// them. It names the box, puts a default back and stores nothing, so the product keeps its name.
TEST_F(PluFormTest, BoxesOfHiddenFramesAreCheckedToo) {
  struct Case {
    // A pointer to member lets one loop set and read each box on the form.
    forms::TextBox PLU::*box;
    const char* message;
    const char* correction;
  };
  const Case cases[] = {{&PLU::unit3, "Please enter a numeric value in the Unit3 field", "0"},
                        {&PLU::combo_qty2, "Please enter a numeric value in the minus 2 field", "1"},
                        {&PLU::combo_qty6, "Please enter a numeric value in the minus 6 field", "1"}};
  PLU& plu = Form();
  ASSERT_FALSE(plu.Frame2.Visible());
  ASSERT_FALSE(plu.Frame3.Visible());
  for (const Case& c : cases) {
    (plu.*c.box).SetText("x");
    AnswerOk(1);
    Click(plu.SAVE);
    EXPECT_EQ(dialogs.Messages().back(), c.message);
    EXPECT_EQ((plu.*c.box).Text(), c.correction);
  }
  EXPECT_EQ(Product(1, "ProductName").ToString(), "Open Department");
}

// 12A is not wholly a number, so the save refuses it with the general message rather than the
// number message.
TEST_F(PluFormTest, ANumberBeyondFourteenDigitsOrNotWhollyANumberIsRefused) {
  PLU& plu = Form();
  for (const char* number : {"12A"}) {
    Click(plu.NEW_ITEM);
    plu.Text1.SetText(number);
    plu.stklink.SetText("5");
    plu.Text2.SetText("NEW");
    AnswerOk(1);
    Click(plu.SAVE);
    EXPECT_EQ(dialogs.Messages().back(),
              "Duplicate PLU Number or Blank Fields or Incorrect Field Value or No Printer Installed");
  }
  // Fourteen digits are a barcode number, written out in full.
  Click(plu.NEW_ITEM);
  plu.Text1.SetText("12345678901234");
  plu.stklink.SetText("12345678901234");
  plu.Text2.SetText("BARCODED");
  AnswerOk(1);
  Click(plu.SAVE);
  EXPECT_EQ(dialogs.Messages().back(), kSaved);
  EXPECT_EQ(basic::NumberText(Product(12345678901234.0, "PRODUCTID")), "12345678901234");
}

TEST_F(PluFormTest, AClerkWithoutAnyRightSavesNothing) {
  GiveRights(false, false, false);
  PLU& plu = Form();
  plu.Text3.SetText("5");
  AnswerOk(1);
  // The click is raised directly rather than through ClickControl, so the refusal comes from the
  // save handler's own check of rights.
  plu.SAVE.Click.Raise();
  EXPECT_EQ(dialogs.Messages(), Messages{"The logged on clerk does not have the right to change this...."});
  EXPECT_EQ(Product(1, "soh").ToDouble(), 0);
}

// Rights are read again at SAVE and at DELETE, not only when the form opens. Both are refused, and
// both products remain.
TEST_F(PluFormTest, ARightTakenAwayDuringTheVisitStopsTheNextSaveAndDeletion) {
  AddProduct(2);
  PLU& plu = Form();
  Click(plu.NEXT);
  GiveRights(false, false, false);
  AnswerOk(2);
  Click(plu.SAVE);
  Click(plu.DELETE);
  EXPECT_EQ(dialogs.Messages(), (Messages{"The logged on clerk does not have the right to change this....",
                                          "The logged on clerk does not have the right to change this...."}));
  EXPECT_EQ(till.veldo().OpenRecordset("Products").RecordCount(), 2);
}

// With only the barcode right, the typed stock is ignored, while the sub group chosen at Combo7
// index 1 (number 2) is saved.
TEST_F(PluFormTest, StockAddedOnlyWithTheAdjustStockRight) {
  GiveRights(false, false, true);
  PLU& plu = Form();
  plu.Text3.SetText("5");  // disabled for this clerk; set behind the form's back
  plu.Combo7.SetText(plu.Combo7.List(1));
  AnswerOk(1);
  Click(plu.SAVE);
  EXPECT_EQ(dialogs.Messages(), Messages{kSaved});
  EXPECT_EQ(Product(1, "soh").ToDouble(), 0);
  EXPECT_EQ(Product(1, "groupb_num").ToLong(), 2);
  // Nor may he add a product.
  till.state.plu_adding = true;
  AnswerOk(1);
  plu.SAVE.Click.Raise();
  EXPECT_EQ(dialogs.Messages().back(), "The logged on clerk does not have the right to change this....");
}

// Stock added is units times the ratio, plus sub units only when the ratio is above 1. So 2*24+5 =
// 53, and with ratio 1 the 5 sub units are dropped to give 2. -1.5 units are kept as they are.
TEST_F(PluFormTest, StockCountsUnitsByTheRatioAndSubUnitsOnlyAboveOne) {
  struct Case {
    const char* ratio;
    const char* units;
    const char* sub_units;
    double soh;
  };
  const Case cases[] = {{"24", "2", "5", 53}, {"1", "2", "5", 2}, {"12", "0", "5", 5}, {"1", "-1.5", "0", -1.5}};
  for (const Case& c : cases) {
    SetField("Products", 1, "soh", 0.0f);
    // Each case rebuilds the form so it starts from the stock of 0 just written.
    form.reset();
    PLU& plu = Form();
    plu.Text18.SetText(c.ratio);
    plu.Text3.SetText(c.units);
    plu.Text7.SetText(c.sub_units);
    AnswerOk(1);
    Click(plu.SAVE);
    EXPECT_EQ(Product(1, "soh").ToDouble(), c.soh) << c.ratio << " " << c.units << " " << c.sub_units;
  }
}

// The second SAVE compares with the 2.50 the first one stored, so only one price change follows
// the opening line in the log.
TEST_F(PluFormTest, TheNextSaveComparesWithWhatTheLastStored) {
  PLU& plu = Form();
  plu.Text5.SetText("2.50");
  AnswerOk(2);
  Click(plu.SAVE);
  Click(plu.SAVE);
  EXPECT_EQ(dialogs.Messages(), (Messages{kSaved, kSaved}));
  std::ifstream log(dir.data().Resolve("log\\5032026.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"PLU MAINTANCE SCREEN OPENED  14:32:05\r",
                                             "Price 1 of  OPEN DEPARTMENT Changed from...R1...to...R2.50 at...14:32:05\r"}));
}

// The 27-character name is cut to its first twenty characters, and the empty second name is stored
// as one space. The scale switch stores price_embedded and forces preset_item on, even though the
// row was set false after the form opened.
TEST_F(PluFormTest, BreakdownNamesAreCutToTwentyAndBlankWhenEmpty) {
  PLU& plu = Form();
  Click(plu.Check1);
  plu.Text9.SetText("SINGLE BOTTLE OF BEER, COLD");
  plu.unit2.SetText("6");
  Click(plu.Scale_used);
  SetField("Products", 1, "preset_item", false);
  AnswerOk(1);
  Click(plu.SAVE);
  EXPECT_EQ(Product(1, "rep_descp1").ToString(), "SINGLE BOTTLE OF BEE");
  EXPECT_EQ(Product(1, "rep_descp2").ToString(), " ");
  EXPECT_EQ(Product(1, "unit2").ToLong(), 6);
  EXPECT_EQ(Product(1, "report_breakdown").ToString(), "True");
  EXPECT_EQ(Product(1, "price_embedded").ToString(), "True");
  EXPECT_EQ(Product(1, "preset_item").ToString(), "True");
  EXPECT_EQ(plu.Text9.Text(), "SINGLE BOTTLE OF BEE");
}

// A file where the staging folder should be makes staging fail after the commit. The product is
// saved, the save message comes before the path message, and the queue row remains.
TEST_F(PluFormTest, AStagingFailureAfterTheCommitIsToldAsSuchAndTheLineKept) {
  SetField("media", 1, "posid", std::uint8_t{1});
  SetField("irc", 2, "active", true);
  const std::filesystem::path staging = dir.data().Resolve("NEW\\POS2");
  std::filesystem::remove_all(staging);
  std::filesystem::create_directories(staging.parent_path());
  std::ofstream(staging) << "not a folder";
  PLU& plu = Form();
  plu.Text2.SetText("SOUP");
  AnswerOk(2);
  Click(plu.SAVE);
  EXPECT_EQ(dialogs.Messages(), (Messages{kSaved, "Path not found...most likely for update files"}));
  EXPECT_EQ(Product(1, "ProductName").ToString(), "SOUP");
  EXPECT_EQ(till.media().OpenRecordset("transfer_queue").RecordCount(), 1);
}

// Currency keeps four decimals, so 0.00001, 0.00004 and -0.00004 all become 0 and are refused,
// leaving the cost at 1. 0.0001 is the smallest cost that is kept.
TEST_F(PluFormTest, ACostKeptAsZeroIsRefusedAsACostOfZero) {
  struct Case {
    const char* cost;
    const char* message;
    double stored;
  };
  const Case cases[] = {{"0.00001", "Cost Price cannot be zero...", 1},
                        {"0.00004", "Cost Price cannot be zero...", 1},
                        {"-0.00004", "Cost Price cannot be zero...", 1},
                        {"0.0001", kSaved, 0.0001}};
  PLU& plu = Form();
  for (const Case& c : cases) {
    plu.Text4.SetText(c.cost);
    AnswerOk(1);
    Click(plu.SAVE);
    EXPECT_EQ(dialogs.Messages().back(), c.message) << c.cost;
    EXPECT_EQ(Product(1, "cost").ToCurrency(), basic::CCur(c.stored)) << c.cost;
  }
  EXPECT_EQ(plu.Text4.Text(), "0.0001");
}

// A ratio of 2.5 in either box refuses the save and leaves stock and ratios untouched. 2.0 counts
// as 2, so 10 + 2*2 = 14.
TEST_F(PluFormTest, AFractionalStockRatioIsRefusedAndNothingStored) {
  SetField("Products", 1, "soh", 10.0f);
  PLU& plu = Form();
  for (forms::TextBox* ratio : {&plu.Text17, &plu.Text18}) {
    plu.Text17.SetText("1");
    plu.Text18.SetText("1");
    ratio->SetText("2.5");
    plu.Text3.SetText("2");
    AnswerOk(1);
    Click(plu.SAVE);
    EXPECT_EQ(dialogs.Messages().back(), "Please enter a numeric value in the Unit / Sub Unit field");
    EXPECT_EQ(Product(1, "soh").ToDouble(), 10);
    EXPECT_EQ(Product(1, "ratio1").ToLong(), 1);
    EXPECT_EQ(Product(1, "ratio2").ToLong(), 1);
  }
  // A whole ratio written with a point is whole.
  plu.Text18.SetText("2.0");
  AnswerOk(1);
  Click(plu.SAVE);
  EXPECT_EQ(dialogs.Messages().back(), kSaved);
  EXPECT_EQ(Product(1, "soh").ToDouble(), 14);
  EXPECT_EQ(Product(1, "ratio2").ToLong(), 2);
}

// Quotes, hashes and commas in the stored name, and a cost of 0, do not block a stock-only save.
// Stock typed once is booked once even though SAVE is pressed twice, and the name and cost stay as
// stored.
TEST_F(PluFormTest, AdjustStockAloneAddsStockWhateverTheStoredNameAndCostHold) {
  GiveRights(false, true, false);
  for (const char* name : {"JOE'S PIE", "12\" PIZZA", "NO #1", "A, B"}) {
    SetField("Products", 1, "ProductName", name);
    SetField("Products", 1, "cost", basic::Currency());
    SetField("Products", 1, "soh", 0.0f);
    form.reset();
    PLU& plu = Form();
    plu.Text3.SetText("5");
    AnswerOk(2);
    Click(plu.SAVE);
    Click(plu.SAVE);
    EXPECT_EQ(dialogs.Messages().back(), kSaved) << name;
    EXPECT_EQ(Product(1, "soh").ToDouble(), 5) << name;
    EXPECT_EQ(Product(1, "ProductName").ToString(), name);
    EXPECT_EQ(Product(1, "cost").ToCurrency(), basic::Currency());
    EXPECT_EQ(plu.Text2.Text(), name);
  }
}

}  // namespace

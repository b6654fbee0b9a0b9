// The product line for the other tills and the push at EXIT with its
// status lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exchange/plu_transfer_line.h"
#include "platform/devices/ping.h"
#include "tests/catalogue/plu_form_fixture.h"

namespace {

// A name with a comma, a price in currency, a fractional float, a null, a flag and a group name
// with a tab are mixed so one line shows how each kind of value is written.
TEST_F(PluFormTest, ATransferLineCarriesTheChangeCodeAndSixtyFourValues) {
  AddProduct(12345678901234.0, {{"ProductName", "FISH, CHIPS *[1]"},
                                {"price1", basic::CCur(12.5)},
                                {"amt_to_deduct", 0.5f},
                                {"reorder_level", basic::Variant::Null()},
                                {"prod_item", "True"},
                                {"groupb_name", "HOT\tFOOD"}});
  db::Recordset products = till.veldo().OpenRecordset("Products");
  // The product just added is the last record, and PluTransferLine reads whichever record the set
  // is on.
  products.MoveLast();
  const std::string line = PluTransferLine(1, products);
  // 64 commas make 65 fields: the change code 1 followed by the 64 values named by
  // PluTransferFields.
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), 64);
  // The comma in the name becomes a space, so it cannot split the field, and the null reorder
  // level is written as an empty field.
  EXPECT_EQ(line.rfind("1,12345678901234,FISH  CHIPS *[1],Group1,1,12.5,0,0,,", 0), 0u) << line;
  // 0.5 is written without its leading zero.
  EXPECT_NE(line.find(",.5,"), std::string::npos);
  // The tab is removed from the group name, which is the last field.
  EXPECT_EQ(line.substr(line.size() - 8), ",HOTFOOD");
  EXPECT_EQ(PluTransferFields().size(), 64u);
}

class PluExitTest : public PluFormTest {
 protected:
  // This till is POS 1, both in its media record and in the till state.
  PluExitTest() {
    SetField("media", 1, "posid", std::uint8_t{1});
    till.state.pos_number = 1;
  }
};

TEST_F(PluExitTest, StatusLinesTellEachTillsCase) {
  // Only .3, .4 and .5 answer, so active tills at other addresses are reported offline.
  devices::FakePinger pinger({"10.0.0.3", "10.0.0.4", "10.0.0.5"});
  till.pinger = &pinger;
  const std::filesystem::path tills = dir.path("tills");
  till.site = files::SiteSettings::FromText("TILLS_ROOT=" + tills.string());
  for (int k = 2; k <= 6; ++k) {
    // irc rows 2 to 6 give till k the address 10.0.0.k, and only row 2 is inactive.
    SetField("irc", k, "active", k != 2);
    SetField("irc", k, "ip", "10.0.0." + std::to_string(k));
  }
  // The shares of the tills that answer are there: each its data directory,
  // with its IN folder and media.mdb.
  for (const char* address : {"10.0.0.3", "10.0.0.4", "10.0.0.5"}) {
    std::filesystem::create_directories(tills / address / "IN");
    std::ofstream(tills / address / "media.mdb");
  }
  // The earlier file still waiting in the IN folder of .4 gives POS 4 its not-processed line.
  std::ofstream(tills / "10.0.0.4" / "IN" / "PLU.TXT") << "0,9\r\n";
  PLU& plu = Form();
  AnswerOk(1);
  Click(plu.SAVE);
  // The SAVE leaves a file under NEW\POS5. With it removed before EXIT, POS 5's label is expected
  // to stay blank even though .5 answers and has its share.
  std::filesystem::remove(dir.data().Resolve("NEW\\POS5\\PLU.TXT"));
  AnswerOk(1);
  Click(plu.Command1);
  EXPECT_EQ(dialogs.Messages().back(), "PRESS OK TO CONTINUE...");
  // Label38(n) carries the line for POS n+1.
  EXPECT_EQ(plu.Label38(1).Caption(), "POS 2 NOT ACTIVE");
  EXPECT_EQ(plu.Label38(2).Caption(), "FILES COPIED SUCCESSFULLY TO POS...3");
  EXPECT_EQ(plu.Label38(3).Caption(), "FILES NOT COPIED....PREVIOUS UPDATE NOT PROCESSED ON POS...4");
  EXPECT_EQ(plu.Label38(4).Caption(), "");
  EXPECT_EQ(plu.Label38(5).Caption(), "POS 6 IS ACTIVE BUT OFFLINE");
  EXPECT_EQ(plu.Label38(7).Caption(), "POS 8 NOT ACTIVE");
  EXPECT_EQ(plu.Label38(8).Caption(), "");
  // After the push, the frame is hidden, the change flag is cleared and the form is unloaded.
  EXPECT_FALSE(plu.Frame6.Visible());
  EXPECT_FALSE(plu.plu_change);
  EXPECT_FALSE(plu.IsLoaded());
}

TEST_F(PluExitTest, LeavingWithoutAChangeShowsNoFrameNorMessage) {
  PLU& plu = Form();
  // Moving with NEXT saves nothing, so at EXIT there is no change to push.
  Click(plu.NEXT);
  Click(plu.Command1);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(plu.Label38(2).Caption(), "");
}

TEST_F(PluExitTest, ExitWhileAddingTellsOfTheCancelFirst) {
  PLU& plu = Form();
  Click(plu.NEW_ITEM);
  AnswerOk(1);
  Click(plu.Command1);
  // The cancel notice is the only message, and the added record is dropped, leaving the one
  // product the fixture starts with.
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"You are in the process of adding a new item which will be cancelled"});
  EXPECT_FALSE(till.state.plu_adding);
  EXPECT_EQ(till.veldo().OpenRecordset("Products").RecordCount(), 1);
}

}  // namespace

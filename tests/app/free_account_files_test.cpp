// An account the database shows free starts empty: the files a visit left
// beside it (an older copy put back over the database) are set aside under
// names of their own, never shown, billed or added to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/day_codes.h"
#include "tests/app/form1_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStrangersVisit =
    "\"-1\",\"TAB 3 OPENED...(SAM)\",0,0,1,0,0\r\n"
    "\"103\",\"HOUSE RED\",1,45,1,0,0\r\n"
    "\"0\",\"NEW BALANCE\",0,45,1,0,0\r\n";
constexpr const char* kStrangersBill = "\"0\",\"NEW BALANCE\",0,45,1,0,0\r\n";
constexpr const char* kStamp = "20260305-143205";

// Of the kind the parameter names: a TAB (named KIM) or a TABLE.
class FreeAccountTest : public Form1Test, public ::testing::WithParamInterface<const char*> {
 protected:
  // Account 3 free, COLA at 18.00, and SAM's visit still in TAB3.NEW.
  void Prepare() {
    SetFlags({"TABS"});
    till.media().Execute("UPDATE media SET VAT = 140000 WHERE rowid = 1");
    till.media().Execute("UPDATE Tabs SET active = 0, Tab_Total = 0, cust_name = 'TAB 3' WHERE ID = 3");
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 102.0);
    products.SetField("ProductName", std::string("COLA"));
    products.SetField("price1", basic::Variant(basic::Currency::FromInt(18)));
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.Update();
    dir.Write("TAB/TAB3.NEW", kStrangersVisit);
    dir.Write("TAB/TAB3.BIL", kStrangersBill);
    for (int n = 0; n < 4; ++n) dialogs.QueueAnswer(forms::vbOK);
    form.Show();
    state.clerk_logged_on = true;
    state.clerk_number = 1;
  }

  void PickAccount() {
    form.Command14.SetTag(GetParam());
    form.Command14_Click();
    form.Command1_Click(2);
  }

  // The free account opened (a tab named KIM), COLA rung and saved.
  void OpenRingAndSave() {
    PickAccount();
    if (std::string(GetParam()) == "TAB") {
      form.Text1.SetText("KIM");
      form.keyboard_Click(38);  // ENTER
    }
    ASSERT_TRUE(state.sale_active);
    form.info.SetText("102");
    std::int16_t typed = -3;
    form.RingUpItem(typed);
    form.Command27_Click();
    ASSERT_FALSE(state.sale_active);
  }

  std::string ShownRows() {
    std::string rows;
    for (int row = 1; row < form.grid.Rows(); ++row) rows += form.grid.TextMatrix(row, 1) + "|";
    return rows;
  }
};

TEST_P(FreeAccountTest, StartsEmptyAndTheFilesLeftBesideItAreSetAside) {
  Prepare();
  OpenRingAndSave();
  EXPECT_EQ(dir.Read(std::string("TAB/TAB3.NEW.") + kStamp), kStrangersVisit);
  EXPECT_EQ(dir.Read(std::string("TAB/TAB3.BIL.") + kStamp), kStrangersBill);
  EXPECT_EQ(dir.Read("TAB/TAB3.NEW").find("HOUSE RED"), std::string::npos) << dir.Read("TAB/TAB3.NEW");
  const std::string log = dir.Read("log/" + JournalDayCode(clock.Now()) + ".txt");
  EXPECT_NE(log.find(std::string("TAB3.NEW OF FREE ACCOUNT 3 SET ASIDE AS TAB3.NEW.") + kStamp + "  14:32:05"),
            std::string::npos)
      << log;
  // Reopened: this visit's line alone, and its balance.
  PickAccount();
  EXPECT_EQ(ShownRows().find("HOUSE RED"), std::string::npos) << ShownRows();
  EXPECT_NE(ShownRows().find("COLA"), std::string::npos) << ShownRows();
  EXPECT_EQ(state.balance_due, basic::Currency::FromInt(18));
}

// A name already taken beside the file gets a number of its own; nothing
// is replaced.
TEST_P(FreeAccountTest, ASetAsideNameTakenIsNeverReplaced) {
  Prepare();
  dir.Write(std::string("TAB/TAB3.NEW.") + kStamp, "an earlier one");
  OpenRingAndSave();
  EXPECT_EQ(dir.Read(std::string("TAB/TAB3.NEW.") + kStamp), "an earlier one");
  EXPECT_EQ(dir.Read(std::string("TAB/TAB3.NEW.") + kStamp + "-2"), kStrangersVisit);
}

// A folder in the way of the account's file is no file of the till's: left
// alone, and the account is not opened while it is there.
TEST_P(FreeAccountTest, AnAccountWhoseLeftFileIsNoRegularFileStaysFree) {
  Prepare();
  fs::remove(dir.path("TAB/TAB3.NEW"));
  fs::create_directories(dir.path("TAB/TAB3.NEW"));
  PickAccount();
  if (std::string(GetParam()) == "TAB") {
    form.Text1.SetText("KIM");
    form.keyboard_Click(38);  // ENTER
  }
  EXPECT_FALSE(state.sale_active);
  EXPECT_TRUE(fs::is_directory(dir.path("TAB/TAB3.NEW")));
  db::Recordset tabs = till.media().OpenRecordset("Tabs");
  tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(std::int32_t{3}));
  EXPECT_EQ(tabs.Field("active").ToString(), "False");
  ASSERT_FALSE(dialogs.Messages().empty());
  EXPECT_EQ(dialogs.Messages().back(),
            "The account's old file could not be set aside (cannot set aside TAB3.NEW: a folder stands at its "
            "name)....the account stays free");
}

// The opening refused, no account is chosen: the item rung next is a sale
// of its own, SAVE TAB refuses it, and nothing is booked to the account.
TEST_P(FreeAccountTest, AnOpeningRefusedLeavesNoAccountChosen) {
  Prepare();
  fs::remove(dir.path("TAB/TAB3.NEW"));
  fs::create_directories(dir.path("TAB/TAB3.NEW"));
  PickAccount();
  const std::string kind = GetParam();
  if (kind == "TAB") {
    form.Text1.SetText("KIM");
    form.keyboard_Click(38);  // ENTER
  }
  EXPECT_FALSE(state.tab_open);
  EXPECT_EQ(state.tab_index, 0);
  EXPECT_FALSE(form.Frame1.Visible()) << "the on-screen keyboard is closed";
  EXPECT_TRUE(form.Command32[0].Visible()) << "the sale keys are back";
  EXPECT_FALSE(form.Command1[40].Visible());
  form.info.SetText("102");
  std::int16_t typed = -3;
  form.RingUpItem(typed);
  ASSERT_TRUE(state.sale_active);
  const std::size_t messages = dialogs.Messages().size();
  form.Command27_Click();
  ASSERT_EQ(dialogs.Messages().size(), messages + 1);
  EXPECT_EQ(dialogs.Messages().back(), "SAVE " + kind + " can only be used in a " + kind + " sale");
  EXPECT_TRUE(state.sale_active) << "the sale stays open for its tender";
  EXPECT_EQ(dir.Read("SALE.NEW").find("OPENED"), std::string::npos) << dir.Read("SALE.NEW");
  db::Recordset tabs = till.media().OpenRecordset("Tabs");
  tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(std::int32_t{3}));
  EXPECT_EQ(tabs.Field("active").ToString(), "False");
  EXPECT_EQ(tabs.Field("Tab_Total").ToCurrency(), basic::Currency());
  db::Recordset media = till.media().OpenRecordset("media");
  EXPECT_EQ(media.Field("account").ToCurrency(), basic::Currency());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FreeAccountTest, ::testing::Values("TAB", "TABLE"));

}  // namespace

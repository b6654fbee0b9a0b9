// An account the database shows free starts empty: the files a visit left
// beside it (an older copy put back over the database) are set aside under
// names of their own, never shown, billed or added to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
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


// An open account's file holds only the visit its row knows. The story: TAB 2
// is JONES's, 48.00 owing; a copy put back showed it free, so its opening set
// JONES's file aside and SMITH's visit was saved into TAB2.NEW; the kept
// database brought back says JONES again.
constexpr const char* kJonesVisit =
    "\"-1\",\"TAB 2 OPENED...(JONES)\",0,0,1,0,0\r\n"
    "\"103\",\"HOUSE RED\",1,48,1,0,0\r\n"
    "\"0\",\"NEW BALANCE\",0,48,1,0,0\r\n";
constexpr const char* kSmithVisit =
    "\"-1\",\"TAB 2 OPENED...(SMITH)\",0,0,1,0,0\r\n"
    "\"102\",\"COLA\",1,18,1,0,0\r\n"
    "\"0\",\"NEW BALANCE\",0,18,1,0,0\r\n";
constexpr const char* kJonesAside = "TAB/TAB2.NEW.20260304-101500";

class OpenAccountFileTest : public Form1Test {
 protected:
  void Prepare(const char* kind = "TAB") {
    SetFlags({"TABS"});
    till.media().Execute("UPDATE Tabs SET active = 1, Tab_Total = 480000, cust_name = 'JONES' WHERE ID = 2");
    for (int n = 0; n < 4; ++n) dialogs.QueueAnswer(forms::vbOK);
    form.Show();
    state.clerk_logged_on = true;
    state.clerk_number = 1;
    kind_ = kind;
  }

  void Reopen() {
    form.Command14.SetTag(kind_);
    form.Command14_Click();
    form.Command1_Click(1);
  }

  std::string ShownRows() {
    std::string rows;
    for (int row = 1; row < form.grid.Rows(); ++row) rows += form.grid.TextMatrix(row, 1) + "|";
    return rows;
  }

  std::string Log() { return dir.Read("log/" + JournalDayCode(clock.Now()) + ".txt"); }

  const char* kind_ = "TAB";
};

TEST_F(OpenAccountFileTest, AnotherCustomersFileGoesAsideAndTheRowsOwnComesBack) {
  Prepare();
  dir.Write("TAB/TAB2.NEW", kSmithVisit);
  dir.Write("TAB/TAB2.BIL", "\"0\",\"NEW BALANCE\",0,18,1,0,0\r\n");
  dir.Write(kJonesAside, kJonesVisit);
  dir.Write("TAB/TAB2.NEW.20260301-090000", kSmithVisit);  // another customer's: stays where it is
  const std::size_t before = dialogs.Messages().size();
  Reopen();
  ASSERT_TRUE(state.sale_active);
  EXPECT_NE(ShownRows().find("HOUSE RED"), std::string::npos) << ShownRows();
  EXPECT_EQ(ShownRows().find("COLA"), std::string::npos) << ShownRows();
  EXPECT_EQ(state.balance_due, basic::Currency::FromInt(48));
  EXPECT_EQ(dir.Read("TAB/TAB2.NEW"), kJonesVisit);
  EXPECT_FALSE(dir.Exists(kJonesAside));
  EXPECT_EQ(dir.Read("TAB/TAB2.NEW.20260305-143205"), kSmithVisit);
  EXPECT_TRUE(dir.Exists("TAB/TAB2.BIL.20260305-143205"));
  EXPECT_FALSE(dir.Exists("TAB/TAB2.BIL"));
  EXPECT_EQ(dir.Read("TAB/TAB2.NEW.20260301-090000"), kSmithVisit);
  const std::string log = Log();
  EXPECT_NE(log.find("TAB2.NEW OF ACCOUNT 2 NAMES SMITH, NOT JONES: SET ASIDE AS TAB2.NEW.20260305-143205  14:32:05"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("TAB2.NEW.20260304-101500 OF ACCOUNT 2 NAMES JONES: BROUGHT BACK AS TAB2.NEW  14:32:05"),
            std::string::npos)
      << log;
  ASSERT_EQ(dialogs.Messages().size(), before + 1);
  EXPECT_EQ(dialogs.Messages().back(),
            "TAB 2: TAB2.NEW held SMITH's visit, not JONES's: it was set aside as TAB2.NEW.20260305-143205.\n"
            "JONES's own lines were brought back from TAB2.NEW.20260304-101500.");
  // Saved: the visit goes on JONES's own file, and a second reopening finds it his.
  form.Command27_Click();
  ASSERT_FALSE(state.sale_active);
  EXPECT_TRUE(dir.Read("TAB/TAB2.NEW").starts_with(kJonesVisit)) << dir.Read("TAB/TAB2.NEW");
  const std::size_t after = dialogs.Messages().size();
  Reopen();
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(dialogs.Messages().size(), after);
}

// Which file the reopening finds, and what it does: the row's own file is
// kept; a missing one comes back from the newest set-aside of the row's
// customer; tables name no customer, so nothing is moved for them.
struct FileCase {
  const char* what;
  const char* kind;
  std::vector<std::pair<const char*, const char*>> files;
  const char* then_tab2;  // how TAB2.NEW begins after the reopening; nullptr: none
  bool told;
};

const FileCase kFileCases[] = {
    {"the row's own file", "TAB", {{"TAB/TAB2.NEW", kJonesVisit}, {kJonesAside, kSmithVisit}}, kJonesVisit, false},
    {"no file, the row's set aside", "TAB", {{kJonesAside, kJonesVisit}}, kJonesVisit, true},
    {"no file, the newest of two", "TAB",
     {{"TAB/TAB2.NEW.20260304-101500-2", kJonesVisit},
      {kJonesAside, "\"-1\",\"TAB 2 OPENED...(JONES)\",0,0,1,0,0\r\n"}},
     kJonesVisit, true},
    {"another's file, none of the row's", "TAB", {{"TAB/TAB2.NEW", kSmithVisit}}, nullptr, true},
    {"a file without an opening line", "TAB", {{"TAB/TAB2.NEW", "\"103\",\"HOUSE RED\",1,48,1,0,0\r\n"}},
     "\"103\",\"HOUSE RED\",1,48,1,0,0\r\n", false},
    {"a table", "TABLE", {{"TAB/TAB2.NEW", kSmithVisit}, {kJonesAside, kJonesVisit}}, kSmithVisit, false},
};

class OpenAccountFileCaseTest : public OpenAccountFileTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(OpenAccountFileCaseTest, EachFileFoundBesideAnOpenAccount) {
  const FileCase& c = GetParam();
  SCOPED_TRACE(c.what);
  Prepare(c.kind);
  if (std::string(c.kind) == "TABLE") till.media().Execute("UPDATE Tabs SET cust_name = 'TABLE 2' WHERE ID = 2");
  for (const auto& [name, text] : c.files) dir.Write(name, text);
  const std::size_t before = dialogs.Messages().size();
  Reopen();
  EXPECT_TRUE(state.sale_active);
  if (c.then_tab2) {
    EXPECT_TRUE(dir.Read("TAB/TAB2.NEW").starts_with(c.then_tab2)) << dir.Read("TAB/TAB2.NEW");
  } else {
    EXPECT_FALSE(dir.Exists("TAB/TAB2.NEW"));
  }
  EXPECT_EQ(dialogs.Messages().size(), before + (c.told ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Files, OpenAccountFileCaseTest, ::testing::ValuesIn(kFileCases));

// A folder in the way of the account's name is no file of the till's: the
// file set aside stays aside, nothing is moved.
TEST_F(OpenAccountFileTest, NothingComesBackOverAFolderAtTheAccountsName) {
  Prepare();
  fs::create_directories(dir.path("TAB/TAB2.NEW"));
  dir.Write(kJonesAside, kJonesVisit);
  Reopen();
  EXPECT_EQ(dir.Read(kJonesAside), kJonesVisit);
  EXPECT_TRUE(fs::is_directory(dir.path("TAB/TAB2.NEW")));
}

}  // namespace

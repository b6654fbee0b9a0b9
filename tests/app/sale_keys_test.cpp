/*
 * Checks how the sale screen fills its key arrays from the till's databases. Product keys are
 * drawn by page through LoadSaleKeys, alongside group keys, modifier captions, discount tags and
 * group-search keys, and tab keys are drawn through LoadTabKeys. Each test sets rows with the
 * sale_screen_test helpers and page fields in state, calls the loader, then reads captions,
 * colours, pictures and the photo column written back. The last group uses a Form1 subclass that
 * runs a callback after a chosen close step. It shows that a cash close's own writes leave a drawn
 * page alone, while a rename by another connection before or during the close is drawn again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/form1.h"
#include "app/till.h"
#include "common/database_files.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/db/db_error.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tender/sale_close.h"
#include "tests/app/form1_fixture.h"
#include "tests/app/sale_screen_test_support.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using sale_screen_test::AddProduct;
using sale_screen_test::Product;
using sale_screen_test::ProductField;
using sale_screen_test::SetField;

// The background checked on the last group key of a page and on the last group-search key.
constexpr forms::Color kGroupKeyColour = forms::RGB(199, 255, 33);

class SaleKeysTest : public Form1Test {
 protected:
  // Every test starts from fresh database copies, so each sees the same starting catalogue.
  SaleKeysTest() { UseFreshDatabases(); }
};

// Page 1 maps key index k to product 41 + k, so product 41 lands on key 0 and product 80 on key
// 39. COKE, given no colour, shows 0x00C0FF, FANTA shows its own colour, and key 1, with no
// product 42, gets the button face colour.
TEST_F(SaleKeysTest, SecondPageShowsProducts41To80) {
  AddProduct(till.veldo(), {41, "COKE"});
  AddProduct(till.veldo(), {80, "FANTA", basic::Variant("NONE"), basic::Variant(std::int32_t{0x0000FF})});
  state.key_page = 1;
  form.LoadSaleKeys();

  EXPECT_EQ(form.Command1[0].Caption(), "COKE");
  EXPECT_EQ(form.Command1[0].BackColor(), 0x00C0FFu);
  EXPECT_EQ(form.Command1[39].Caption(), "FANTA");
  EXPECT_EQ(form.Command1[39].BackColor(), 0x0000FFu);
  EXPECT_EQ(form.Command1[1].Caption(), "") << "product 42 is missing";
  EXPECT_EQ(form.Command1[1].BackColor(), forms::vbButtonFace);
}

// Only a bare file name inside IMAGE is looked up, in any letter case. A missing file, a null
// photo, a path leading out of IMAGE or an absolute path all give no picture, show the name and
// get photo rewritten to NONE. A key with a picture shows no caption, on white.
TEST_F(SaleKeysTest, PicturesOnlyByPlainFileNameInsideImage) {
  dir.Write("IMAGE/Coke.JPG", "picture");
  dir.Write("secret.jpg", "not a key picture");
  AddProduct(till.veldo(), {2, "COKE", basic::Variant("coke.jpg")});  // found in any letter case
  AddProduct(till.veldo(), {3, "FANTA", basic::Variant("fanta.jpg")});
  AddProduct(till.veldo(), {4, "WATER", basic::Variant::Null()});
  AddProduct(till.veldo(), {5, "TEA", basic::Variant("../secret.jpg")});
  AddProduct(till.veldo(), {6, "BEER", basic::Variant("/etc/passwd")});
  form.LoadSaleKeys();

  const forms::CommandButton& coke = form.Command1[1];
  EXPECT_EQ(coke.Caption(), "");
  EXPECT_EQ(coke.BackColor(), forms::vbWhite);
  EXPECT_EQ(coke.GetPicture().Path(), dir.path("IMAGE/Coke.JPG").string());
  EXPECT_TRUE(coke.GetPicture().Exists());
  EXPECT_EQ(ProductField(till.veldo(), 2, "photo").ToString(), "coke.jpg");

  // Page 0 puts product n on key n - 1, so keys 2 to 5 hold products 3 to 6.
  for (int key : {2, 3, 4, 5}) {
    const forms::CommandButton& button = form.Command1[key];
    EXPECT_TRUE(button.GetPicture().Empty()) << key;
    EXPECT_NE(button.Caption(), "") << key;
    EXPECT_EQ(ProductField(till.veldo(), key + 1, "photo").ToString(), "NONE") << key;
  }
}

// A key shows the product of its number; numbers between two keys and those
// of the pages around show on no key of this one.
TEST_F(SaleKeysTest, APageShowsOnlyTheNumbersOfItsKeys) {
  // Page 1: 41.5 falls between keys and shows nowhere, while 40 and 81 belong to other pages, so
  // their photo stays null; 43, on this page with no picture, is written NONE.
  AddProduct(till.veldo(), {40, "LAST OF PAGE ONE", basic::Variant::Null()});
  AddProduct(till.veldo(), {43, "PRODUCT 43", basic::Variant::Null()});
  AddProduct(till.veldo(), {41.5, "HALF"});
  AddProduct(till.veldo(), {80, "LAST"});
  AddProduct(till.veldo(), {81, "NEXT PAGE", basic::Variant::Null()});
  state.key_page = 1;
  form.LoadSaleKeys();

  EXPECT_EQ(form.Command1[0].Caption(), "") << "41: none, 41.5 is no key's";
  EXPECT_EQ(form.Command1[1].Caption(), "");
  EXPECT_EQ(form.Command1[2].Caption(), "PRODUCT 43");
  EXPECT_EQ(form.Command1[39].Caption(), "LAST");
  EXPECT_EQ(ProductField(till.veldo(), 43, "photo").ToString(), "NONE");
  EXPECT_TRUE(ProductField(till.veldo(), 81, "photo").IsNull()) << "not on this page";
  EXPECT_TRUE(ProductField(till.veldo(), 40, "photo").IsNull()) << "not on this page";
}

// A key once drawn with a picture, then given a product without one, loses
// the picture; a product gone leaves a blank key.
TEST_F(SaleKeysTest, RedrawingReplacesWhatAKeyShowed) {
  dir.Write("IMAGE/coke.jpg", "picture");
  AddProduct(till.veldo(), {2, "COKE", basic::Variant("coke.jpg")});
  form.LoadSaleKeys();
  ASSERT_FALSE(form.Command1[1].GetPicture().Empty());
  SetField(till.veldo(), "Products", 1, "photo", basic::Variant("NONE"));
  form.LoadSaleKeys();
  EXPECT_TRUE(form.Command1[1].GetPicture().Empty());
  EXPECT_EQ(form.Command1[1].Caption(), "COKE");
  // Page 2 has no product at key 1, so that key is reset to a blank caption and button face
  // instead of keeping COKE.
  state.key_page = 2;
  form.LoadSaleKeys();
  EXPECT_EQ(form.Command1[1].Caption(), "");
  EXPECT_EQ(form.Command1[1].BackColor(), forms::vbButtonFace);
}

// Drawn again over a catalogue that has not changed, a page naming no
// picture stands as drawn: a key written over since keeps what it shows.
TEST_F(SaleKeysTest, APageDrawnAgainOverTheSameCatalogueStandsAsDrawn) {
  // The hand-set caption survives only if the second call drew nothing: with no picture named and
  // nothing changed, the loader leaves the page as it stands.
  AddProduct(till.veldo(), {2, "COKE", basic::Variant("NONE")});
  form.LoadSaleKeys();
  form.Command1[1].SetCaption("AS IT STANDS");
  form.LoadSaleKeys();
  EXPECT_EQ(form.Command1[1].Caption(), "AS IT STANDS");
}

// Whatever changes what the keys show draws them again: the catalogue
// written by the till or by another program, the modifiers, the groups, a
// picture file come into IMAGE, the tab keys shown in between, another
// page of groups.
TEST_F(SaleKeysTest, AChangeOfWhatTheKeysShowDrawsThemAgain) {
  // Each case changes one thing between two LoadSaleKeys calls and passes only if the second call
  // redraws. COKE stays on key 1 across cases, so the renames follow one another.
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<bool()> shown;
  };
  const Case cases[] = {
      {"a product renamed",
       [this] { till.veldo().Execute("UPDATE Products SET ProductName = 'COLA' WHERE PRODUCTID = 2"); },
       [this] { return form.Command1[1].Caption() == "COLA"; }},
      {"a product renamed by another program",
       [this] {
         // The rename goes through a connection of its own, opened with default options, not
         // through the till's.
         db::Database other = OpenTillDatabases(dir.data(), db::OpenOptions{});
         other.Execute("UPDATE Products SET ProductName = 'PEPSI' WHERE PRODUCTID = 2");
       },
       [this] { return form.Command1[1].Caption() == "PEPSI"; }},
      {"a product added", [this] { AddProduct(till.veldo(), {3, "FANTA", basic::Variant("NONE")}); },
       [this] { return form.Command1[2].Caption() == "FANTA"; }},
      {"a modifier renamed", [this] { SetField(till.veldo(), "Modifier", 0, "Modifier1", basic::Variant("LARGE")); },
       [this] { return form.Command12[0].Caption() == "LARGE"; }},
      {"a group renamed", [this] { SetField(till.veldo(), "Group", 0, "group_name", basic::Variant("DRINKS")); },
       [this] { return form.Command32[0].Caption() == "DRINKS"; }},
      {"a discount percentage changed",
       [this] { SetField(till.media(), "media", 0, "discount_percent_1", basic::Variant(std::int16_t{7})); },
       [this] { return form.disc1.Tag() == "7"; }},
      {"the tab keys shown",
       [this] {
         // LoadTabKeys(10) draws tabs over the product keys; setting key_page back to 0 then asks
         // for product keys, which must replace the tab captions.
         form.LoadTabKeys(10);
         state.key_page = 0;
       },
       [this] { return form.Command1[1].Caption().rfind("TAB", 0) != 0; }},
      {"the next group page keyed",
       [this] {
         state.clerk_logged_on = true;
         // Command34 turns to the next page of groups; with twenty groups a page, its first key
         // shows Group21.
         form.Command34_Click();
       },
       [this] { return form.Command32[0].Caption() == "Group21"; }},
  };
  AddProduct(till.veldo(), {2, "COKE", basic::Variant("NONE")});
  for (const Case& change : cases) {
    form.LoadSaleKeys();
    change.change();
    form.LoadSaleKeys();
    EXPECT_TRUE(change.shown()) << change.name;
  }
}

// A page naming a picture is drawn each time: its file can go without the
// catalogue knowing.
TEST_F(SaleKeysTest, APageNamingAPictureFindsItsFileGone) {
  // The picture file is looked for on every draw of a page naming one, so its removal is seen
  // although no row changed, and the key falls back to its caption.
  dir.Write("IMAGE/coke.jpg", "picture");
  AddProduct(till.veldo(), {2, "COKE", basic::Variant("coke.jpg")});
  form.LoadSaleKeys();
  ASSERT_FALSE(form.Command1[1].GetPicture().Empty());
  std::filesystem::remove(dir.path("IMAGE/coke.jpg"));
  form.LoadSaleKeys();
  EXPECT_TRUE(form.Command1[1].GetPicture().Empty());
  EXPECT_EQ(form.Command1[1].Caption(), "COKE");
}

TEST_F(SaleKeysTest, GroupListOfFortyFiveNamesOnItsSecondPage) {
  // In group-list mode the keys follow List2's order, 40 a page: page 1 shows entries 40 to 44 on
  // keys 0 to 4 and leaves the rest blank.
  for (int n = 0; n < 45; ++n) {
    const std::string name = "ITEM " + std::to_string(n);
    AddProduct(till.veldo(), {100.0 + n, name});
    form.List2.AddItem(name);
  }
  state.group_list_mode = true;
  state.key_page = 1;
  form.LoadSaleKeys();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(form.Command1[k].Caption(), "ITEM " + std::to_string(40 + k));
  for (int k = 5; k < 40; ++k) EXPECT_EQ(form.Command1[k].Caption(), "") << k;
}

TEST_F(SaleKeysTest, GroupListRepairsAnEmptyPhotoAndShowsTheName) {
  // List2 names are matched to products in any letter case. A null photo is written NONE, a photo
  // naming a missing file is left as it is, and a name with no product leaves its key blank.
  AddProduct(till.veldo(), {7, "ROLL", basic::Variant::Null()});
  AddProduct(till.veldo(), {8, "SCONE", basic::Variant("gone.jpg")});
  form.List2.AddItem("roll");  // names match in any letter case
  form.List2.AddItem("SCONE");
  form.List2.AddItem("NO LONGER SOLD");
  state.group_list_mode = true;
  form.LoadSaleKeys();
  EXPECT_EQ(form.Command1[0].Caption(), "ROLL");
  EXPECT_EQ(ProductField(till.veldo(), 7, "photo").ToString(), "NONE");
  EXPECT_EQ(form.Command1[1].Caption(), "SCONE");
  EXPECT_EQ(ProductField(till.veldo(), 8, "photo").ToString(), "gone.jpg") << "only the fixed pages repair it";
  EXPECT_EQ(form.Command1[2].Caption(), "");
}

// A new catalogue's key page is marked in one transaction, not one a
// product: a write refused at its last product leaves none of them marked.
TEST_F(SaleKeysTest, APageOfNewProductsIsMarkedInOneTransaction) {
  // Products 41 to 80 all have a null photo, so drawing page 1 must mark all forty, and the
  // trigger aborts the update of product 80.
  for (int id = 41; id <= 80; ++id) AddProduct(till.veldo(), {static_cast<double>(id), "P", basic::Variant::Null()});
  till.veldo().Execute(
      "CREATE TRIGGER refuse_last BEFORE UPDATE OF photo ON main.\"Products\" WHEN NEW.PRODUCTID = 80 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  state.key_page = 1;
  // The DbError reaches the caller and no product of the page keeps a mark, so the forty updates
  // were rolled back together.
  EXPECT_THROW(form.LoadSaleKeys(), db::DbError);
  for (int id = 41; id <= 80; ++id) EXPECT_TRUE(ProductField(till.veldo(), id, "photo").IsNull()) << id;

  till.veldo().Execute("DROP TRIGGER refuse_last");
  // With the trigger dropped, the same page marks all forty and draws.
  form.LoadSaleKeys();
  for (int id = 41; id <= 80; ++id) EXPECT_EQ(ProductField(till.veldo(), id, "photo").ToString(), "NONE") << id;
  EXPECT_EQ(form.Command1[39].Caption(), "P");
}

TEST_F(SaleKeysTest, GroupKeysOfTheThirdPageWithSmallerFontForLongNames) {
  // Group page 2 puts rows 40 to 59 on keys 0 to 19, row 20 × page + key. The nine-letter name
  // gets font 8 and the eight-letter one font 10.
  SetField(till.veldo(), "Group", 40, "group_name", basic::Variant("SEAFOODS1"));
  SetField(till.veldo(), "Group", 41, "group_name", basic::Variant("DRINKS12"));
  state.group_page = 2;
  form.LoadSaleKeys();
  EXPECT_EQ(form.Command32[0].Caption(), "SEAFOODS1");
  EXPECT_EQ(form.Command32[0].FontSize(), 8);
  EXPECT_EQ(form.Command32[1].Caption(), "DRINKS12");
  EXPECT_EQ(form.Command32[1].FontSize(), 10);
  EXPECT_EQ(form.Command32[19].Caption(), "Group60");
  EXPECT_EQ(form.Command32[19].BackColor(), kGroupKeyColour);
}

// Modifier1 and Modifier5 go to Command12 keys 0 and 4; disc1's tag of 5 comes from the fresh
// database, since only discount_percent_2 is set here.
TEST_F(SaleKeysTest, ModifierCaptionsAndDiscountPercentages) {
  SetField(till.veldo(), "Modifier", 0, "Modifier1", basic::Variant("LARGE"));
  SetField(till.veldo(), "Modifier", 0, "Modifier5", basic::Variant("DOUBLE"));
  SetField(till.media(), "media", 0, "discount_percent_2", basic::Variant(std::int16_t{12}));
  form.LoadSaleKeys();
  EXPECT_EQ(form.Command12[0].Caption(), "LARGE");
  EXPECT_EQ(form.Command12[4].Caption(), "DOUBLE");
  EXPECT_EQ(form.disc1.Tag(), "5");
  EXPECT_EQ(form.disc2.Tag(), "12");
}

// Group-search mode hides the 50 product keys and the first ten group keys, and shows Command32
// key 10 and 40 search keys, Group1 to Group40.
TEST_F(SaleKeysTest, GroupSearchKeysTakeThePlaceOfTheProductKeys) {
  state.group_search_only = true;
  form.LoadSaleKeys();
  for (int k = 0; k < 50; ++k) EXPECT_FALSE(form.Command1[k].Visible()) << k;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(form.Command32[i].Visible()) << i;
  EXPECT_TRUE(form.Command32[10].Visible());
  EXPECT_TRUE(form.Command35[0].Visible());
  EXPECT_EQ(form.Command35[0].Caption(), "Group1");
  EXPECT_EQ(form.Command35[39].Caption(), "Group40");
  EXPECT_EQ(form.Command35[39].BackColor(), kGroupKeyColour);
}

// LoadTabKeys(11) sets key_page to 11, resets group_page and marks the tab keys shown. Tab page 11
// maps key k to tab row 50 + k. Active tab 51 shows its name and total, raw 1255000 appearing as
// R125.5, on RGB(255, 86, 117), while inactive tabs show TAB n and R0 on green.
TEST_F(SaleKeysTest, SecondTabPageShowsTabs51To100) {
  SetField(till.media(), "Tabs", 50, "cust_name", basic::Variant("JOHN"));
  SetField(till.media(), "Tabs", 50, "Tab_Total", basic::Variant(basic::Currency::FromRaw(1255000)));
  SetField(till.media(), "Tabs", 50, "active", basic::Variant(true));
  state.group_page = 3;
  form.LoadTabKeys(11);

  EXPECT_EQ(state.key_page, 11);
  EXPECT_EQ(state.group_page, 0);
  EXPECT_TRUE(state.tab_keys_shown);
  EXPECT_EQ(form.Command1[0].Caption(), "JOHN   R125.5");
  EXPECT_EQ(form.Command1[0].BackColor(), forms::RGB(255, 86, 117));
  EXPECT_EQ(form.Command1[1].Caption(), "TAB 52   R0");
  EXPECT_EQ(form.Command1[1].BackColor(), forms::vbGreen);
  EXPECT_EQ(form.Command1[49].Caption(), "TAB 100   R0");
}

// Page 10 is the first tab page: key 0 is tab 1 and key 49 is tab 50.
TEST_F(SaleKeysTest, FirstTabPage) {
  form.LoadTabKeys(10);
  EXPECT_EQ(state.key_page, 10);
  EXPECT_EQ(form.Command1[0].Caption(), "TAB 1   R0");
  EXPECT_EQ(form.Command1[49].Caption(), "TAB 50   R0");
}

}  // namespace

// The key page after a cash close: the close's own posting changes nothing a
// key shows, so the page stands as drawn; a product renamed by another
// program before the close or during it is shown.
namespace {

// The sale screen with work of another program done after one step of the close.
class WatchedForm : public Form1 {
 public:
  using Form1::Form1;
  // at names the close step after which meanwhile runs; left empty, the hook never fires.
  std::optional<CloseStep> at;
  std::function<void()> meanwhile;

 private:
  // Overrides Form1's hook so that meanwhile runs only when the step passed in equals at.
  void AfterCloseStep(CloseStep step) override {
    if (at == step && meanwhile) meanwhile();
  }
};

// The till's log-kept files, left unlocked so that another program can write them.
db::OpenOptions SharedTillOptions() {
  // exclusive_lock is off so that the second connection in RenameByAnotherProgram can write while
  // the till holds its own.
  db::OpenOptions options = TillDatabaseOptions();
  options.exclusive_lock = false;
  return options;
}

class KeyPageOverClose : public ::testing::Test {
 protected:
  KeyPageOverClose() {
    // A fixed clock, fresh databases, product 2 as COKE in group 1, and a SALE.NEW of one COKE
    // with its VAT and ITEMS lines give TenderCash an open sale to close.
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    common_test::CopyOfFreshDatabases(dir.data());
    till.OpenDatabases(SharedTillOptions());
    sale_screen_test::AddProduct(till.veldo(), {2, "COKE"});
    till.veldo().Execute("UPDATE Products SET group_number = 1, groupb_num = 1 WHERE PRODUCTID = 2");
    dir.Write("SALE.NEW", "\"2\",\"COKE\",1,12,1,0,0\r\n\"0\",\"VAT\",0,1.47,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n");
    form.Show();
  }

  // The page drawn, its second key written over by hand: what a key drawn
  // again would show instead of it.
  void DrawAndMarkThePage() {
    form.LoadSaleKeys();
    ASSERT_EQ(form.Command1[1].Caption(), "COKE");
    form.Command1[1].SetCaption("AS IT STANDS");
  }

  void CloseTheSale() {
    // Tendering 100 closes the sale, and the close is taken as done once SALE.OLD exists and
    // SALE.NEW is gone.
    form.TenderCash(basic::Currency::FromInt(100));
    ASSERT_TRUE(dir.Exists("SALE.OLD"));
    ASSERT_FALSE(dir.Exists("SALE.NEW"));
  }

  void RenameByAnotherProgram() {
    db::Database other = OpenTillDatabases(dir.data(), SharedTillOptions());
    other.Execute("UPDATE Products SET ProductName = 'PEPSI' WHERE PRODUCTID = 2");
  }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  // Members are built in declaration order: till uses dir, clock and the printer services, and
  // form uses app and till, so each must follow what it uses.
  Till till{dir.data(), clock, TillServices{printers, spooler}};
  WatchedForm form{app, till};
};

TEST_F(KeyPageOverClose, ThePageStandsAsDrawnAcrossTheClosesOwnPosting) {
  DrawAndMarkThePage();
  CloseTheSale();
  // The caption kept means the close's own database writes did not cause a redraw.
  EXPECT_EQ(form.Command1[1].Caption(), "AS IT STANDS");
}

// When another program renames the product: between the drawing and the
// close (nothing), or after a step of the close.
class KeyPageOverCloseRenamed : public KeyPageOverClose,
                                public ::testing::WithParamInterface<std::optional<CloseStep>> {};

// With no step, the rename happens before CloseTheSale; otherwise it runs inside the close after
// that step. Either way the key must be drawn again, showing PEPSI.
TEST_P(KeyPageOverCloseRenamed, TheNewNameIsShownAfterTheClose) {
  DrawAndMarkThePage();
  form.at = GetParam();
  form.meanwhile = [this] { RenameByAnotherProgram(); };
  if (!GetParam()) RenameByAnotherProgram();
  CloseTheSale();
  EXPECT_EQ(form.Command1[1].Caption(), "PEPSI");
}

// nullopt covers a rename before the close; the two steps cover renames during it.
INSTANTIATE_TEST_SUITE_P(BeforeAndDuringTheClose, KeyPageOverCloseRenamed,
                         ::testing::Values(std::nullopt, CloseStep::kPostCommitted, CloseStep::kCommitted));

}  // namespace

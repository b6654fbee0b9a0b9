/*
 * Tests that demo::MakeDemoDataDirectory turns an empty data directory into a working demo shop,
 * and that it refuses a directory already holding data. The fixture builds the directory first and
 * only then opens it through OpenTillDatabases, so each test reads the files the way the till
 * does. The tests check the shop name, the printer and tab settings, two clerks with hashed
 * passwords, the button records, forty products in five groups plus the modifier variants, and
 * costs kept below both prices net of VAT. Each row is found with FindFirst, and NoMatch is
 * checked before any of its fields are read.
 */
#include "tools/orvex-demo-data/demo_data.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "common/button_table.h"
#include "common/button_table_migration.h"
#include "common/database_files.h"
#include "common/password_hash.h"
#include "platform/db/database.h"
#include "tests/common/temp_data_dir.h"
#include "tools/orvex-demo-data/demo_menu.h"

namespace {

using basic::Variant;
using common_test::TempDataDir;

// The database is held in an optional so that it can be opened in the constructor body, after the
// demo files exist.
class DemoDataTest : public ::testing::Test {
 protected:
  DemoDataTest() {
    demo::MakeDemoDataDirectory(dir.data());
    databases.emplace(OpenTillDatabases(dir.data()));
  }

  // Finds the clerk whose clerknum equals the given number, passed as a 16-bit integer. A failed
  // lookup is reported as a failure naming the number, but the record set is returned either way.
  db::Recordset Clerk(int number) {
    db::Recordset clerks = databases->OpenRecordset("clerk");
    clerks.FindFirst("clerknum", db::CompareOp::Equal, Variant(static_cast<std::int16_t>(number)));
    EXPECT_FALSE(clerks.NoMatch()) << number;
    return clerks;
  }

  TempDataDir dir;
  std::optional<db::Database> databases;
};

TEST_F(DemoDataTest, NamesTheShop) {
  db::Recordset logo = databases->OpenRecordset("logo");
  EXPECT_EQ(logo.Field("logo1").ToString(), "THE CORNER CAFE");
  // CONFIG.INI must hold exactly this one line, ending in a carriage return and line feed.
  EXPECT_EQ(dir.Read("CONFIG.INI"), "LOGO=THE CORNER CAFE\r\n");
}

// The demo prints on the queue scripts/run.sh sets up, and keeps tabs.
TEST_F(DemoDataTest, PrintsOnTheDemoQueueAndKeepsTabs) {
  db::Recordset settings = databases->OpenRecordset("media");
  EXPECT_EQ(settings.Field("rcpt_printer").ToString(), "orvex-demo");
  db::Recordset flags = databases->OpenRecordset("Flags");
  EXPECT_EQ(flags.Field("TABS").ToString(), "True");
}

TEST_F(DemoDataTest, ClerksLogOnWithTheirPasswordsStoredHashed) {
  db::Recordset anna = Clerk(1);
  EXPECT_EQ(anna.Field("clerk_name").ToString(), "ANNA");
  const std::string anna_pass = anna.Field("clerk_pass").ToString();
  // The stored text must not contain the plain password; the match goes through PasswordMatches
  // against ClerkPasswordText of the plain digits.
  EXPECT_EQ(anna_pass.find("1111"), std::string::npos);
  EXPECT_TRUE(PasswordMatches(anna_pass, ClerkPasswordText("1111")));
  // Only ANNA's pass_auth matches 9999; the same check on BEN further down must fail, and so must
  // his system access.
  EXPECT_TRUE(PasswordMatches(anna.Field("pass_auth").ToString(), "9999"));
  EXPECT_EQ(anna.Field("system_access").ToString(), "True");

  db::Recordset ben = Clerk(2);
  EXPECT_EQ(ben.Field("clerk_name").ToString(), "BEN");
  EXPECT_TRUE(PasswordMatches(ben.Field("clerk_pass").ToString(), ClerkPasswordText("2222")));
  EXPECT_FALSE(PasswordMatches(ben.Field("pass_auth").ToString(), "9999"));
  EXPECT_EQ(ben.Field("system_access").ToString(), "False");
}

// REFUND and VOID ask for the supervisor password (ANNA's 9999); the other
// keys do not. STORAGE, off on a new till, is on; every other key is as a
// new till has it. The start's upkeep of BUTTONS.INF leaves the file as it is.
TEST_F(DemoDataTest, RefundAndVoidAreGuardedAndStorageIsSwitchedOn) {
  // Every button record is visited. Only records 2 and 3 ask for a password, record 55 is forced
  // to enabled, and every other record must keep DefaultButtonRecord's enabled value.
  for (int record = 1; record <= kButtonRecordCount; ++record) {
    EXPECT_EQ(ButtonRecordAsksPassword(dir.data(), record), record == 2 || record == 3) << record;
    const int enabled = record == 55 ? 1 : DefaultButtonRecord(record).enabled;
    EXPECT_EQ(ReadButtonRecord(dir.data(), record)->enabled, enabled) << record;
  }
  // Record 55 is off by default, so the 1 expected above is a real change the demo makes.
  EXPECT_EQ(DefaultButtonRecord(55).enabled, 0);
  const std::string written = dir.Read("BUTTONS.INF");
  // The migration must succeed and leave BUTTONS.INF byte for byte as the demo wrote it.
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  EXPECT_EQ(dir.Read("BUTTONS.INF"), written);
  EXPECT_EQ(ReadButtonRecord(dir.data(), 3)->caption, "REFUND");
  EXPECT_EQ(ReadButtonRecord(dir.data(), 55)->caption, "STORAGE");
}

TEST_F(DemoDataTest, FortyProductsOnTheFirstKeyPageInFiveGroups) {
  db::Recordset products = databases->OpenRecordset("Products");
  // The table holds the forty key-page products plus one row for each demo variant.
  EXPECT_EQ(products.RecordCount(), 40 + static_cast<int>(demo::Variants().size()));
  std::set<int> groups;
  for (int number = 1; number <= 40; ++number) {
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, Variant(static_cast<double>(number)));
    ASSERT_FALSE(products.NoMatch()) << number;
    EXPECT_EQ(products.Field("ProductName").ToString(), demo::Products()[number - 1].name) << number;
    EXPECT_GT(products.Field("price1").ToCurrency(), basic::Currency()) << number;
    EXPECT_EQ(products.Field("preset_item").ToString(), "True") << number;
    // Each product's stock link is its own number, for example product 7 has main_stk_item 7.
    EXPECT_EQ(products.Field("main_stk_item").ToDouble(), number);
    EXPECT_EQ(products.Field("stock_item").ToString(), "True") << number;
    EXPECT_EQ(products.Field("soh").ToDouble(), demo::Products()[number - 1].stock) << number;
    groups.insert(static_cast<int>(products.Field("group_number").ToLong()));
  }
  // The forty products together use exactly groups 1 to 5, with no gaps and no others.
  EXPECT_EQ(groups, (std::set<int>{1, 2, 3, 4, 5}));

  db::Recordset group = databases->OpenRecordset("Group");
  group.FindFirst("groupid", db::CompareOp::Equal, Variant(std::int16_t{3}));
  EXPECT_EQ(group.Field("group_name").ToString(), "BEER & CIDER");
}

// Every product is costed below both its prices net of VAT, so every sale,
// happy hour included, makes a profit; product 1 keeps no cost of the
// fresh file's own product.
TEST_F(DemoDataTest, EachProductCostsLessThanItSellsForNetOfVat) {
  db::Recordset media = databases->OpenRecordset("media");
  // The divisor turns a price that includes VAT into its net value. For example, a VAT of 20 gives
  // 1.2, so a price of 3.00 is 2.50 net and the cost must stay below 2.50.
  const double vat_divisor = 1 + media.Field("VAT").ToDouble() / 100;
  db::Recordset products = databases->OpenRecordset("Products");
  for (int number = 1; number <= 40; ++number) {
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, Variant(static_cast<double>(number)));
    ASSERT_FALSE(products.NoMatch()) << number;
    const double cost = products.Field("cost").ToDouble();
    // The cost is checked exactly as currency against the demo table, then compared as a double
    // against the net prices.
    EXPECT_EQ(products.Field("cost").ToCurrency(), demo::Products()[number - 1].cost) << number;
    EXPECT_GT(cost, 0) << number;
    for (const char* price : {"price1", "price2"}) {
      EXPECT_LT(cost, products.Field(price).ToDouble() / vat_divisor) << number << " " << price;
    }
  }
}

// Modifier k, then the key of product n, rings up product 1000 x k + n:
// each variant stands under a modifier key with a caption and a product of
// the first page, keeps no stock (its own stock link, as the PLU editor
// saves one), and sells above its cost net of VAT.
TEST_F(DemoDataTest, ModifierKeysRingUpVariantsThatKeepNoStock) {
  db::Recordset modifiers = databases->OpenRecordset("Modifier");
  EXPECT_EQ(modifiers.Field("Modifier1").ToString(), "LARGE");
  EXPECT_EQ(modifiers.Field("Modifier2").ToString(), "EXTRA SHOT");
  // An unused modifier slot holds a single space, not an empty string.
  EXPECT_EQ(modifiers.Field("Modifier3").ToString(), " ");
  db::Recordset media = databases->OpenRecordset("media");
  const double vat_divisor = 1 + media.Field("VAT").ToDouble() / 100;
  db::Recordset products = databases->OpenRecordset("Products");
  ASSERT_FALSE(demo::Variants().empty());
  for (const demo::DemoVariant& variant : demo::Variants()) {
    // The variant number splits into its modifier and key product, so 2015 gives modifier 2 and
    // product 15 of the first page.
    const int modifier = variant.number / 1000;
    const int key_product = variant.number % 1000;
    ASSERT_TRUE(modifier == 1 || modifier == 2) << variant.number;
    ASSERT_TRUE(key_product >= 1 && key_product <= 40) << variant.number;
    const std::string base(demo::Products()[key_product - 1].name);
    // The variant's name must contain its base product's name.
    EXPECT_NE(std::string(variant.name).find(base), std::string::npos) << variant.name << " is no " << base;
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, Variant(static_cast<double>(variant.number)));
    ASSERT_FALSE(products.NoMatch()) << variant.number;
    EXPECT_EQ(products.Field("ProductName").ToString(), variant.name);
    // A variant is no stock item and holds no stock, and its stock link points at its own number.
    EXPECT_EQ(products.Field("stock_item").ToString(), "False") << variant.number;
    EXPECT_EQ(products.Field("main_stk_item").ToDouble(), variant.number);
    EXPECT_EQ(products.Field("soh").ToDouble(), 0) << variant.number;
    EXPECT_EQ(products.Field("group_number").ToLong(), variant.group) << variant.number;
    EXPECT_GT(products.Field("cost").ToDouble(), 0) << variant.number;
    for (const char* price : {"price1", "price2"}) {
      EXPECT_LT(products.Field("cost").ToDouble(), products.Field(price).ToDouble() / vat_divisor)
          << variant.number << " " << price;
    }
  }
}

// A data directory that already holds a media.mdb, whatever its contents, makes the call throw.
// The file is left unchanged and no veldo.mdb is created next to it.
TEST(DemoDataRefusalTest, NeverOverwritesADataDirectory) {
  TempDataDir dir;
  dir.Write("media.mdb", "a shop's totals");
  EXPECT_THROW(demo::MakeDemoDataDirectory(dir.data()), std::runtime_error);
  EXPECT_EQ(dir.Read("media.mdb"), "a shop's totals");
  EXPECT_FALSE(dir.Exists("veldo.mdb"));
}

}  // namespace

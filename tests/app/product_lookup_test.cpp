// The product a sale rings up, read from the till's Products table: every
// field the till uses, an empty field as nothing, a number or a name as a
// Jet criterion finds it, and the first in table order.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/database_files.h"
#include "sale/product_lookup.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using basic::Currency;

class ProductLookupTest : public ::testing::Test {
 protected:
  ProductLookupTest() {
    common_test::CopyOfFreshDatabases(dir.data());
    veldo = db::Database::Open(VeldoDatabasePath(dir.data()), TillDatabaseOptions());
    // Every field a sale reads set to a value other than its default.
    Add(501, "Burger");
    veldo->Execute("UPDATE Products SET price1 = 455000, price2 = 420000, preset_item = -1, scale_item = -1,"
                   " price_embedded = -1, weight_embedded = -1, serial_num = -1, VAT = -1, kp = 3,"
                   " main_stk_item = 77, ratio2 = 12, soh = 2.5, prep1 = 1, prep2 = 2, prep3 = 3, prep4 = 255"
                   " WHERE PRODUCTID = 501");
    // Every one of them empty.
    Add(502, "Empty");
    veldo->Execute("UPDATE Products SET ProductName = NULL, price1 = NULL, price2 = NULL, preset_item = NULL,"
                   " scale_item = NULL, price_embedded = NULL, weight_embedded = NULL, serial_num = NULL,"
                   " VAT = NULL, kp = NULL, main_stk_item = NULL, ratio2 = NULL, soh = NULL, prep1 = NULL,"
                   " prep2 = NULL, prep3 = NULL, prep4 = NULL WHERE PRODUCTID = 502");
    Add(503, "BURGER");  // the first one's name in other letters, after it in table order
  }

  void Add(double number, const std::string& name) {
    db::Recordset products = veldo->OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", number);
    products.SetField("ProductName", name);
    products.Update();
  }

  common_test::TempDataDir dir;
  std::optional<db::Database> veldo;
};

void ExpectBurger(const std::optional<SaleProduct>& product) {
  ASSERT_TRUE(product);
  EXPECT_EQ(product->PRODUCTID, 501);
  EXPECT_EQ(product->ProductName, "Burger");
  EXPECT_EQ(product->price1, Currency::FromRaw(455000));
  EXPECT_EQ(product->price2, Currency::FromRaw(420000));
  EXPECT_TRUE(product->preset_item);
  EXPECT_TRUE(product->scale_item);
  EXPECT_TRUE(product->price_embedded);
  EXPECT_TRUE(product->weight_embedded);
  EXPECT_TRUE(product->serial_num);
  EXPECT_TRUE(product->VAT);
  EXPECT_EQ(product->kp, 3);
  EXPECT_EQ(product->main_stk_item, 77);
  EXPECT_EQ(product->ratio2, 12.0f);
  EXPECT_EQ(product->soh, 2.5f);
  EXPECT_EQ(product->prep, (std::array<std::uint8_t, 4>{1, 2, 3, 255}));
}

void ExpectEmpty(const std::optional<SaleProduct>& product, double number) {
  ASSERT_TRUE(product);
  EXPECT_EQ(product->PRODUCTID, number);
  EXPECT_EQ(product->ProductName, "");
  EXPECT_EQ(product->price1, Currency());
  EXPECT_EQ(product->price2, Currency());
  EXPECT_FALSE(product->preset_item || product->scale_item || product->price_embedded || product->weight_embedded ||
               product->serial_num || product->VAT);
  EXPECT_EQ(product->kp, 0);
  EXPECT_EQ(product->main_stk_item, 0);
  EXPECT_EQ(product->ratio2, 0.0f);
  EXPECT_EQ(product->soh, 0.0f);
  EXPECT_EQ(product->prep, (std::array<std::uint8_t, 4>{}));
}

TEST_F(ProductLookupTest, ByNumberReadsEveryFieldTheSaleUses) {
  const auto by_number = ProductsByNumber(*veldo);
  ExpectBurger(FindProductByNumber(*veldo, 501));
  ExpectBurger(by_number(501));
  ExpectEmpty(FindProductByNumber(*veldo, 502), 502);
  ExpectEmpty(by_number(502), 502);
  for (const double missing : {504.0, 501.5, 0.0, -501.0}) {
    EXPECT_FALSE(FindProductByNumber(*veldo, missing)) << missing;
    EXPECT_FALSE(by_number(missing)) << missing;
  }
}

TEST_F(ProductLookupTest, ByNameInAnyLetterCaseTheFirstInTableOrder) {
  ExpectBurger(FindProductByName(*veldo, "burger"));
  ExpectBurger(FindProductByName(*veldo, "BURGER"));
  EXPECT_FALSE(FindProductByName(*veldo, "Burg"));
  EXPECT_FALSE(FindProductByName(*veldo, "Burg*"));
  EXPECT_FALSE(FindProductByName(*veldo, "Burge?"));
  EXPECT_FALSE(FindProductByName(*veldo, "Burg%"));
  veldo->Execute("DELETE FROM Products WHERE PRODUCTID = 501");
  const std::optional<SaleProduct> second = FindProductByName(*veldo, "burger");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->PRODUCTID, 503);
}

// Values another program may have left: out of a field's range, or text in
// a number field, read as the till reads an empty field.
TEST_F(ProductLookupTest, ValuesOutOfRangeReadAsNothing) {
  veldo->Execute("UPDATE Products SET kp = 40000, prep1 = 256, prep2 = -1, price1 = 'abc', soh = 'x'"
                 " WHERE PRODUCTID = 501");
  const std::optional<SaleProduct> product = FindProductByNumber(*veldo, 501);
  ASSERT_TRUE(product);
  EXPECT_EQ(product->kp, 0);
  EXPECT_EQ(product->prep[0], 0);
  EXPECT_EQ(product->prep[1], 0);
  EXPECT_EQ(product->prep[2], 3);
  EXPECT_EQ(product->price1, Currency());
  EXPECT_EQ(product->soh, 0.0f);
  EXPECT_EQ(product->price2, Currency::FromRaw(420000));
}

// A reading keeps its look-up: what the back office changes meanwhile shows
// at the next line.
TEST_F(ProductLookupTest, AKeptLookUpSeesChangesMadeSince) {
  const auto by_number = ProductsByNumber(*veldo);
  ExpectBurger(by_number(501));
  veldo->Execute("UPDATE Products SET price1 = 10000, VAT = 0 WHERE PRODUCTID = 501");
  std::optional<SaleProduct> changed = by_number(501);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->price1, Currency::FromInt(1));
  EXPECT_FALSE(changed->VAT);
  Add(600, "Later");
  changed = by_number(600);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->ProductName, "Later");
  veldo->Execute("DELETE FROM Products WHERE PRODUCTID = 600");
  EXPECT_FALSE(by_number(600));
}

}  // namespace

#include "app/product_repairs.h"

#include <gtest/gtest.h>

#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "platform/basic/variant.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::TempDataDir;

class ProductRepairsTest : public ::testing::Test {
 protected:
  ProductRepairsTest() {
    CreateFreshDatabases(dir.data());
    veldo.emplace(db::Database::Open(VeldoDatabasePath(dir.data())));
  }

  // A product whose named fields hold Null, the others their defaults.
  void AddProduct(int number, std::initializer_list<const char*> null_fields) {
    db::Recordset products = veldo->OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", basic::Variant(static_cast<double>(number)));
    products.SetField("z2qtyP1", basic::Variant(2.5f));
    for (const char* field : null_fields) products.SetField(field, basic::Variant::Null());
    products.Update();
  }

  basic::Variant FieldOf(int number, const char* field) {
    db::Recordset products = veldo->OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(static_cast<double>(number)));
    EXPECT_FALSE(products.NoMatch()) << number;
    return products.Field(field);
  }

  TempDataDir dir;
  std::optional<db::Database> veldo;
};

TEST_F(ProductRepairsTest, SetsOnlyTheNullFieldsToZero) {
  AddProduct(501, {"prep3", "free_per_day"});
  AddProduct(502, {"price_or", "z2qtyP2"});
  EXPECT_EQ(RepairProductNumberFields(*veldo), 4);

  EXPECT_EQ(FieldOf(501, "prep3").ToLong(), 0);
  EXPECT_FALSE(FieldOf(501, "prep3").IsNull());
  EXPECT_FALSE(FieldOf(501, "free_per_day").IsNull());
  EXPECT_FALSE(FieldOf(502, "price_or").IsNull());
  EXPECT_EQ(FieldOf(502, "price_or").ToCurrency(), basic::Currency());
  EXPECT_FALSE(FieldOf(502, "z2qtyP2").IsNull());
  EXPECT_EQ(FieldOf(501, "z2qtyP1").ToDouble(), 2.5);  // a value is never touched
}

TEST_F(ProductRepairsTest, NothingToDoTheSecondTime) {
  AddProduct(501, {"reorder_min"});
  EXPECT_EQ(RepairProductNumberFields(*veldo), 1);
  EXPECT_EQ(RepairProductNumberFields(*veldo), 0);
}

TEST_F(ProductRepairsTest, LeavesOtherFieldsNull) {
  AddProduct(501, {"soh"});
  EXPECT_EQ(RepairProductNumberFields(*veldo), 0);
  EXPECT_TRUE(FieldOf(501, "soh").IsNull());
}

}  // namespace

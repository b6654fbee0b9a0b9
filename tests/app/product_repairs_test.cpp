/*
 * These tests add rows to the Products table of a fresh database copy, with chosen fields set to
 * Null, then run RepairProductNumberFields. That call sets each Null in a fixed set of number
 * fields to zero and returns how many fields it changed, counted across all rows. Values that are
 * already present and Nulls in other fields are left alone, so a second run finds nothing to do.
 */
#include "app/product_repairs.h"

#include <gtest/gtest.h>

#include "common/database_files.h"
#include "platform/basic/variant.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::TempDataDir;

class ProductRepairsTest : public ::testing::Test {
 protected:
  ProductRepairsTest() {
    common_test::CopyOfFreshDatabases(dir.data());
    // The database is opened only after the fresh copies are in the data directory.
    veldo.emplace(db::Database::Open(VeldoDatabasePath(dir.data())));
  }

  // A product whose named fields hold Null, the others their defaults.
  void AddProduct(int number, std::initializer_list<const char*> null_fields) {
    db::Recordset products = veldo->OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", basic::Variant(static_cast<double>(number)));
    // Every added row holds 2.5 in z2qtyP1, a value a repair must leave standing.
    products.SetField("z2qtyP1", basic::Variant(2.5f));
    for (const char* field : null_fields) products.SetField(field, basic::Variant::Null());
    products.Update();
  }

  basic::Variant FieldOf(int number, const char* field) {
    db::Recordset products = veldo->OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(static_cast<double>(number)));
    // A missing row records a failure that names the product number.
    EXPECT_FALSE(products.NoMatch()) << number;
    return products.Field(field);
  }

  TempDataDir dir;
  std::optional<db::Database> veldo;
};

TEST_F(ProductRepairsTest, SetsOnlyTheNullFieldsToZero) {
  AddProduct(501, {"prep3", "free_per_day"});
  AddProduct(502, {"price_or", "z2qtyP2"});
  // Two Null fields in each of two rows give 4, because fields are counted rather than rows.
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
  // The first run left no Null among the repaired fields, so the second run changes nothing and
  // returns 0.
  EXPECT_EQ(RepairProductNumberFields(*veldo), 0);
}

// Every repaired field, each with a value of its own that a repair must keep.
constexpr std::pair<const char*, double> kRepairedFields[] = {
    {"z2qtyP1", 1.5},       {"z2qtyP2", 2.5},         {"prep1", 3},           {"prep2", 4},
    {"prep3", 5},           {"prep4", 6},             {"prep5", 7},           {"reorder_min", 8},
    {"reorder_max", 9},     {"qty_sold_p3", 10.5},    {"sales_today_p3", 11}, {"z2sales_p3", 12},
    {"price_or", 13.25},    {"price_or_qty", 14},     {"subsidy_price", 15.75}, {"subsidy_percent", 16},
    {"free_per_day", 17},
};

// Row 501 gets every repaired field set to Null and row 502 a distinct non-zero value in each. A
// repair that zeroed a value, or missed a field, then shows on that field alone.
TEST_F(ProductRepairsTest, RepairsEveryFieldAndKeepsEveryValue) {
  std::vector<const char*> all;
  for (const auto& [field, value] : kRepairedFields) all.push_back(field);
  AddProduct(501, {});
  AddProduct(502, {});
  {
    db::Recordset products = veldo->OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(501.0));
    products.Edit();
    for (const char* field : all) products.SetField(field, basic::Variant::Null());
    products.Update();
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(502.0));
    products.Edit();
    for (const auto& [field, value] : kRepairedFields) products.SetField(field, basic::Variant(value));
    products.Update();
  }
  // Only row 501 holds Nulls, so the count is the number of listed fields, 17.
  EXPECT_EQ(RepairProductNumberFields(*veldo), static_cast<long long>(all.size()));

  for (const auto& [field, value] : kRepairedFields) {
    const basic::Variant repaired = FieldOf(501, field);
    EXPECT_FALSE(repaired.IsNull()) << field;
    EXPECT_EQ(repaired.ToDouble(), 0) << field;
    EXPECT_EQ(FieldOf(502, field).ToDouble(), value) << field;
  }
  EXPECT_EQ(RepairProductNumberFields(*veldo), 0);
}

// soh is outside the repaired set, so its Null stays and nothing is counted.
TEST_F(ProductRepairsTest, LeavesOtherFieldsNull) {
  AddProduct(501, {"soh"});
  EXPECT_EQ(RepairProductNumberFields(*veldo), 0);
  EXPECT_TRUE(FieldOf(501, "soh").IsNull());
}

}  // namespace

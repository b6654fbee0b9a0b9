/*
 * Tests how db::Database keeps table definitions, using a fresh Items database that each test
 * builds in its own temporary folder. It checks the listed fields with their Jet types, sizes,
 * defaults and ordinals, and adding or deleting fields while a record set is open. It also checks
 * that duplicate fields and tables are refused, that tables and indexes are found, and that a
 * unique index over repeated values is refused. Failures are checked by comparing what ErrorCodeOf
 * returns for a lambda against db::error_code values.
 */
#include <gtest/gtest.h>

#include "db_test_support.h"

namespace {

using basic::Variant;
using db::FieldDef;
using db::JetType;
using db_test::AddItem;
using db_test::ErrorCodeOf;

// Members are built in declaration order, so the folder exists before the database file is created
// inside it.
class TableDefinitions : public ::testing::Test {
 protected:
  db_test::TempFolder folder;
  db::Database database = db_test::NewItemsDatabase(folder / "veldo.mdb");
};

TEST_F(TableDefinitions, FieldsAreListedInOrderWithTheirJetTypes) {
  const auto fields = database.Fields("items");
  // The Items layout has exactly ten fields, and ordinals count from zero, so the last one, at
  // index 9, reports ordinal 9.
  ASSERT_EQ(fields.size(), 10u);
  EXPECT_EQ(fields[0].name, "PRODUCTID");
  EXPECT_EQ(fields[0].type, JetType::Double);
  EXPECT_EQ(fields[1].name, "ProductName");
  EXPECT_EQ(fields[1].type, JetType::Text);
  // Only the Text field is checked for its size; the other fields are checked by type alone.
  EXPECT_EQ(fields[1].size, 30);
  EXPECT_EQ(fields[2].type, JetType::Currency);
  EXPECT_EQ(fields[3].type, JetType::YesNo);
  EXPECT_EQ(fields[4].type, JetType::Integer);
  EXPECT_EQ(fields[5].type, JetType::Byte);
  EXPECT_EQ(fields[6].type, JetType::Long);
  EXPECT_EQ(fields[7].type, JetType::Single);
  EXPECT_EQ(fields[8].type, JetType::Date);
  EXPECT_EQ(fields[9].type, JetType::Memo);
  EXPECT_EQ(fields[9].ordinal, 9);
}

// The types survive closing and opening: they are kept in the file itself.
TEST_F(TableDefinitions, TheFileDescribesItsOwnTypes) {
  // Assigning a newly opened database replaces the fixture's connection, so the checks below read
  // the definitions back from the file on disk.
  database = db::Database::Open(folder / "veldo.mdb");
  // The table is named here as "Items" and in the test above as "items", so table lookup ignores
  // case.
  EXPECT_EQ(database.Fields("Items")[2].type, JetType::Currency);
  EXPECT_EQ(database.Fields("Items")[3].default_value.ToString(), "False");
}

TEST_F(TableDefinitions, AnAddedFieldTakesItsDefaultInEveryRowAndNewRows) {
  auto items = database.OpenRecordset("Items");
  AddItem(items, 1, "OLD ROW");
  // The four added fields cover a text default, a zero currency, a false YesNo and a null long, so
  // each kind of default is seen on the old row.
  database.AddField("Items", FieldDef{"groupb_name", JetType::Text, 20, Variant("0")});
  database.AddField("Items", FieldDef{"tip", JetType::Currency, 0, Variant(std::int32_t{0})});
  database.AddField("Items", FieldDef{"serial_num", JetType::YesNo, 0, Variant(false)});
  database.AddField("Items", FieldDef{"storage_num", JetType::Long, 0, Variant::Null()});

  // The record set opened before the change reads the new layout.
  items.MoveFirst();
  EXPECT_EQ(items.Field("groupb_name").ToString(), "0");
  EXPECT_EQ(items.Field("tip").ToCurrency(), basic::Currency());
  EXPECT_EQ(items.Field("serial_num").ToString(), "False");
  EXPECT_TRUE(items.Field("storage_num").IsNull());
  EXPECT_EQ(items.Field("ProductName").ToString(), "OLD ROW");
  // This row is added after the fields, so the default must also reach new rows, not only rows
  // that already existed.
  AddItem(items, 2, "NEW ROW");
  items.MoveLast();
  EXPECT_EQ(items.Field("groupb_name").ToString(), "0");

  const auto fields = database.Fields("Items");
  EXPECT_EQ(fields.back().name, "storage_num");
  // The four added fields go to the end in the order they were added, so size minus 4 is
  // groupb_name with its size of 20.
  EXPECT_EQ(fields[fields.size() - 4].size, 20);
}

TEST_F(TableDefinitions, AFieldOfTheSameNameInAnyCaseCannotBeAdded) {
  // The name "productname" differs from the existing "ProductName" only in case, and that is
  // enough for the add to be refused.
  EXPECT_EQ(ErrorCodeOf([&] { database.AddField("Items", FieldDef{"productname", JetType::Text, 10, Variant("")}); }),
            db::error_code::kFieldExists);
}

TEST_F(TableDefinitions, DeletingAFieldDropsItsValuesAndKeepsTheRows) {
  auto items = database.OpenRecordset("Items");
  AddItem(items, 1, "KEPT");
  database.AddField("Items", FieldDef{"Group_Total", JetType::Currency, 0, Variant(std::int32_t{0})});
  // The delete uses a different case from the add, which the HasField check below confirms was
  // still matched.
  database.DeleteField("Items", "group_total");
  EXPECT_FALSE(database.HasField("Items", "Group_Total"));
  items.MoveFirst();
  EXPECT_EQ(items.Field("ProductName").ToString(), "KEPT");
  // The record set opened before the delete no longer knows the field, and a second delete of the
  // same field fails the same way.
  EXPECT_EQ(ErrorCodeOf([&] { items.Field("Group_Total"); }), db::error_code::kItemNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { database.DeleteField("Items", "Group_Total"); }), db::error_code::kItemNotFound);
  // A key field cannot be deleted while its index stands.
  EXPECT_EQ(ErrorCodeOf([&] { database.DeleteField("Items", "PRODUCTID"); }), db::error_code::kFieldIndexed);
}

TEST_F(TableDefinitions, AFieldChangeDuringAnEditIsReported) {
  auto items = database.OpenRecordset("Items");
  AddItem(items, 1, "ROW");
  items.MoveFirst();
  items.Edit();
  database.AddField("Items", FieldDef{"extra", JetType::Integer, 0, Variant::Null()});
  // A field added while a row is in Edit makes the pending edit fail rather than write to the old
  // layout.
  EXPECT_EQ(ErrorCodeOf([&] { items.SetField("ProductName", "X"); }), db::error_code::kInvalidOperation);
}

TEST_F(TableDefinitions, TablesAndIndexesAreFound) {
  EXPECT_TRUE(database.HasTable("ITEMS"));
  EXPECT_FALSE(database.HasTable("Group"));
  EXPECT_TRUE(database.HasIndex("idx_items_productid"));
  // Creating Items a second time is refused, while the Group table below is new and is created.
  EXPECT_EQ(ErrorCodeOf([&] { database.CreateTable(db_test::ItemsTable()); }), db::error_code::kTableExists);
  // Names that are SQL words are quoted, not refused.
  database.CreateTable({"Group", {{"groupid", JetType::Integer, 0, Variant::Null()}}, {}});
  EXPECT_TRUE(database.HasTable("group"));
}

TEST_F(TableDefinitions, AUniqueIndexOverDuplicatesIsRefused) {
  auto items = database.OpenRecordset("Items");
  AddItem(items, 1, "SAME");
  AddItem(items, 2, "SAME");
  // The two rows share the value "SAME" in ProductName, so building an index that requires unique
  // values over that field fails with kDuplicateKey.
  EXPECT_EQ(ErrorCodeOf([&] { database.CreateIndex("Items", {"idx_unique_name", "ProductName", true, false, ""}); }),
            db::error_code::kDuplicateKey);
}

}  // namespace

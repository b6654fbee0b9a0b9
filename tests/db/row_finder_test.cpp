// A row finder finds what a record set opened on "<key> Like '<value>'"
// finds, reads the fields asked for as a record set reads them, and reads
// the file as it stands at each look-up.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "db_test_support.h"

namespace {

using basic::Variant;
using db_test::AddItem;
using db_test::ErrorCodeOf;

constexpr std::array<std::string_view, 3> kNameAndPrice = {"ProductName", "price1", "PRODUCTID"};

class RowFinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto items = database.OpenRecordset("Items");
    AddItem(items, 101, "COKE 330ML");
    AddItem(items, 102, "coke 330ml");  // the same name in another case, second in table order
    AddItem(items, 103, "100% JUICE");
    AddItem(items, 104, "A*B");
    AddItem(items, 12345678901234, "LONG BARCODE");
    database.Execute("UPDATE Items SET price1 = 125000 WHERE PRODUCTID = 101");
  }

  db_test::TempFolder folder;
  db::Database database = db_test::NewItemsDatabase(folder / "veldo.mdb");
};

TEST_F(RowFinderTest, FindsTheFirstRowInTableOrderWhoseKeyIsTheValue) {
  struct Case {
    const char* key;
    Variant value;
    const char* found;  // its name; nullptr when nothing is found
  };
  const Case cases[] = {
      {"PRODUCTID", Variant(101.0), "COKE 330ML"},
      {"PRODUCTID", Variant("102"), "coke 330ml"},  // a number's text finds the number
      {"PRODUCTID", Variant(12345678901234.0), "LONG BARCODE"},
      {"PRODUCTID", Variant(std::int32_t{103}), "100% JUICE"},
      {"PRODUCTID", Variant(999.0), nullptr},
      {"PRODUCTID", Variant(101.5), nullptr},
      {"PRODUCTID", Variant("abc"), nullptr},       // no number: no row
      {"PRODUCTID", Variant(""), nullptr},
      {"ProductName", Variant("Coke 330ml"), "COKE 330ML"},  // any letter case, the first of two
      {"productname", Variant("coke 330ML"), "COKE 330ML"},
      {"ProductName", Variant("COKE"), nullptr},     // the whole text, not its start
      {"ProductName", Variant("C*"), nullptr},       // no wildcard
      {"ProductName", Variant("A?B"), nullptr},
      {"ProductName", Variant("A*B"), "A*B"},
      {"ProductName", Variant("100_ JUICE"), nullptr},
      {"ProductName", Variant("100% juice"), "100% JUICE"},
      {"ProductName", Variant(101.0), nullptr},
  };
  for (const Case& c : cases) {
    db::RowFinder finder = database.OpenRowFinder("Items", c.key, kNameAndPrice);
    const bool found = finder.Find(c.value);
    ASSERT_EQ(found, c.found != nullptr) << c.key << " " << c.value.ToString();
    if (found) EXPECT_EQ(finder.Field(0).ToString(), c.found) << c.key << " " << c.value.ToString();
  }
}

TEST_F(RowFinderTest, TwoRowsWithTheSameNumberGiveTheFirstInTableOrder) {
  db::Database plain = db::Database::Create(folder / "plain.mdb");
  db::TableDef table = db_test::ItemsTable();
  table.indexes.clear();  // a file made elsewhere, without the unique index
  plain.CreateTable(table);
  auto items = plain.OpenRecordset("Items");
  AddItem(items, 7, "FIRST");
  AddItem(items, 8, "OTHER");
  AddItem(items, 7, "SECOND");
  db::RowFinder finder = plain.OpenRowFinder("Items", "PRODUCTID", kNameAndPrice);
  ASSERT_TRUE(finder.Find(Variant(7.0)));
  EXPECT_EQ(finder.Field(0).ToString(), "FIRST");
  items.FindFirst("ProductName", db::CompareOp::Like, "FIRST");
  items.Delete();
  ASSERT_TRUE(finder.Find(Variant(7.0)));
  EXPECT_EQ(finder.Field(0).ToString(), "SECOND");
}

// Each field as a record set gives it: its own Variant kind, Null for an
// empty field, in the order asked.
TEST_F(RowFinderTest, ReadsTheFieldsAskedForAsARecordSetReadsThem) {
  const std::vector<std::string_view> fields = {"soh", "VAT", "price1", "kp", "prep1", "ProductName",
                                                "sold_on", "note", "supplier_id", "PRODUCTID"};
  database.Execute("UPDATE Items SET soh = 2.5, VAT = -1, kp = 4, prep1 = 200, supplier_id = 70000,"
                   " note = NULL, sold_on = NULL WHERE PRODUCTID = 101");
  database.Execute("UPDATE Items SET soh = NULL, VAT = NULL, price1 = NULL, kp = NULL, prep1 = NULL,"
                   " ProductName = NULL, supplier_id = NULL WHERE PRODUCTID = 103");
  db::RowFinder finder = database.OpenRowFinder("Items", "PRODUCTID", fields);
  for (const double number : {101.0, 103.0}) {
    ASSERT_TRUE(finder.Find(Variant(number)));
    db::Recordset row = database.OpenRecordset("Items", {{"PRODUCTID", db::CompareOp::Like, Variant(number)}});
    for (std::size_t n = 0; n < fields.size(); ++n) {
      const Variant expected = row.Field(fields[n]);
      const Variant read = finder.Field(n);
      EXPECT_EQ(read.kind(), expected.kind()) << number << " " << fields[n];
      EXPECT_EQ(read.ToString(), expected.ToString()) << number << " " << fields[n];
    }
  }
  ASSERT_TRUE(finder.Find(Variant(101.0)));
  EXPECT_EQ(finder.Field(2).ToCurrency(), basic::Currency::FromRaw(125000));
  EXPECT_TRUE(finder.Field(1).ToBool());
  EXPECT_EQ(finder.Field(0).kind(), Variant::Kind::Single);
  ASSERT_TRUE(finder.Find(Variant(103.0)));
  EXPECT_TRUE(finder.Field(1).IsNull());
  EXPECT_TRUE(finder.Field(5).IsNull());
}

TEST_F(RowFinderTest, ANullValueFindsTheRowWhoseKeyIsNull) {
  db::RowFinder finder = database.OpenRowFinder("Items", "ProductName", kNameAndPrice);
  EXPECT_FALSE(finder.Find(Variant::Null()));
  database.Execute("UPDATE Items SET ProductName = NULL WHERE PRODUCTID = 104");
  ASSERT_TRUE(finder.Find(Variant::Null()));
  EXPECT_EQ(finder.Field(2).ToDouble(), 104);
}

// What the back office changes while a reading keeps its finder shows at
// the next look-up: a changed row, a new one, a removed one, a new field.
TEST_F(RowFinderTest, EachLookUpReadsTheFileAsItStandsThen) {
  db::RowFinder finder = database.OpenRowFinder("Items", "PRODUCTID", kNameAndPrice);
  ASSERT_TRUE(finder.Find(Variant(101.0)));
  auto items = database.OpenRecordset("Items");
  items.FindFirst("PRODUCTID", db::CompareOp::Like, 101.0);
  items.Edit();
  items.SetField("ProductName", "PEPSI");
  items.Update();
  ASSERT_TRUE(finder.Find(Variant(101.0)));
  EXPECT_EQ(finder.Field(0).ToString(), "PEPSI");
  EXPECT_FALSE(finder.Find(Variant(555.0)));
  AddItem(items, 555, "NEW");
  ASSERT_TRUE(finder.Find(Variant(555.0)));
  EXPECT_EQ(finder.Field(0).ToString(), "NEW");
  items.FindFirst("PRODUCTID", db::CompareOp::Like, 555.0);
  items.Delete();
  EXPECT_FALSE(finder.Find(Variant(555.0)));
  database.AddField("Items", {"extra", db::JetType::Long, 0, Variant(std::int32_t{5})});
  ASSERT_TRUE(finder.Find(Variant(103.0)));
  EXPECT_EQ(finder.Field(0).ToString(), "100% JUICE");
  EXPECT_EQ(finder.Field(2).ToDouble(), 103);
}

// After a look-up the file is left unlocked: another program writes it, and
// the next look-up reads what it wrote.
TEST_F(RowFinderTest, ALookUpLeavesTheFileFreeForAnotherConnection) {
  db::RowFinder finder = database.OpenRowFinder("Items", "PRODUCTID", kNameAndPrice);
  ASSERT_TRUE(finder.Find(Variant(101.0)));
  ASSERT_FALSE(finder.Find(Variant(999.0)));
  db::OpenOptions impatient;
  impatient.busy_timeout_ms = 0;
  db::Database other = db::Database::Open(folder / "veldo.mdb", impatient);
  other.Execute("UPDATE Items SET ProductName = 'FROM ELSEWHERE' WHERE PRODUCTID = 101");
  ASSERT_TRUE(finder.Find(Variant(101.0)));
  EXPECT_EQ(finder.Field(0).ToString(), "FROM ELSEWHERE");
}

TEST_F(RowFinderTest, RefusesWhatItCannotFindBy) {
  EXPECT_EQ(ErrorCodeOf([&] { database.OpenRowFinder("Items", "nothing", kNameAndPrice); }), 3265);
  const std::array<std::string_view, 1> unknown = {"nothing"};
  EXPECT_EQ(ErrorCodeOf([&] { database.OpenRowFinder("Items", "PRODUCTID", unknown); }), 3265);
  EXPECT_EQ(ErrorCodeOf([&] { database.OpenRowFinder("Items", "VAT", kNameAndPrice); }), 3219);
  EXPECT_EQ(ErrorCodeOf([&] { database.OpenRowFinder("NoTable", "PRODUCTID", kNameAndPrice); }), 3078);
  db::RowFinder finder = database.OpenRowFinder("Items", "PRODUCTID", kNameAndPrice);
  EXPECT_EQ(ErrorCodeOf([&] { finder.Field(0); }), 3021);  // before any row is found
  ASSERT_TRUE(finder.Find(Variant(101.0)));
  EXPECT_EQ(ErrorCodeOf([&] { finder.Field(3); }), 3265);
  ASSERT_FALSE(finder.Find(Variant(999.0)));
  EXPECT_EQ(ErrorCodeOf([&] { finder.Field(0); }), 3021);
}

}  // namespace

// Totals added to a table's first row in one statement, and the file's
// version that tells whether anything in it changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "db_test_support.h"

namespace {

using basic::Currency;
using basic::Variant;

class FirstRowSums : public ::testing::Test {
 protected:
  FirstRowSums() {
    db::Recordset items = database.OpenRecordset("Items");
    db_test::AddItem(items, 1, "FIRST");
    db_test::AddItem(items, 2, "SECOND");
  }

  Variant FirstRowField(const char* field) { return database.OpenRecordset("Items").Field(field); }

  void SetFirstRowField(const char* field, const Variant& value) {
    db::Recordset items = database.OpenRecordset("Items");
    items.Edit();
    items.SetField(field, value);
    items.Update();
  }

  db_test::TempFolder folder;
  db::Database database = db_test::NewItemsDatabase(folder / "veldo.mdb");
};

TEST_F(FirstRowSums, AddsEachAmountToTheFirstRowOnly) {
  SetFirstRowField("price1", Currency::FromRaw(125000));
  // A whole Currency to a whole-number field adds the number, as a record
  // set's sum stores it.
  ASSERT_TRUE(database.AddToFirstRow(
      "Items", {{"kp", 1}, {"price1", Currency::FromRaw(-25000)}, {"supplier_id", Currency::FromInt(7)}}));
  EXPECT_EQ(FirstRowField("kp").ToLong(), 1);
  EXPECT_EQ(FirstRowField("price1").ToCurrency(), Currency::FromRaw(100000));
  EXPECT_EQ(FirstRowField("supplier_id").ToLong(), 7);
  db::Recordset items = database.OpenRecordset("Items");
  items.MoveNext();
  EXPECT_EQ(items.Field("kp").ToLong(), 0) << "the second row is left as it was";
}

// What one statement cannot add as a record set would is left to the
// record set: nothing is written and the answer is false.
TEST_F(FirstRowSums, LeavesToARecordSetWhatItCannotAddAlike) {
  const struct {
    const char* name;
    const char* field;  // set first to `held`
    Variant held;
    std::vector<std::pair<std::string_view, Variant>> amounts;
  } cases[] = {
      {"an Integer at its end", "kp", Variant(std::int16_t{32767}), {{"kp", 1}}},
      {"a Byte below 0", "prep1", Variant(std::uint8_t{0}), {{"prep1", -1}}},
      {"a Long at its end", "supplier_id", Variant(std::numeric_limits<std::int32_t>::max()), {{"supplier_id", 1}}},
      {"a Currency at its end", "price1", Variant(Currency::FromRaw(std::numeric_limits<std::int64_t>::max())),
       {{"price1", Currency::FromRaw(1)}}},
      {"a Currency at its low end", "price1", Variant(Currency::FromRaw(std::numeric_limits<std::int64_t>::min())),
       {{"price1", Currency::FromRaw(-1)}}},
      {"a fraction to a whole-number field", "supplier_id", Variant(std::int32_t{0}),
       {{"supplier_id", Currency::FromRaw(5000)}}},
      {"a Double amount", "price1", Variant(Currency()), {{"price1", 0.5}}},
      {"a Null", "kp", Variant::Null(), {{"kp", 1}}},
      {"a field of another type", "soh", Variant(1.5f), {{"soh", 1}}},
      {"a field the table lacks", "kp", Variant(std::int16_t{0}), {{"kp", 1}, {"no_such_field", 1}}},
      {"nothing to add", "kp", Variant(std::int16_t{0}), {}},
  };
  for (const auto& c : cases) {
    SetFirstRowField(c.field, c.held);
    const std::int64_t changes = database.Stamp().own_changes;
    EXPECT_FALSE(database.AddToFirstRow("Items", c.amounts)) << c.name;
    EXPECT_EQ(database.Stamp().own_changes, changes) << c.name << ": nothing written";
  }
  // A value another program left as text is not added to by SQL's rules.
  database.Execute("UPDATE \"Items\" SET kp = 'five' WHERE rowid = 1");
  EXPECT_FALSE(database.AddToFirstRow("Items", {{"kp", 1}}));
}

TEST_F(FirstRowSums, AnEmptyTableIsLeftToTheRecordSet) {
  database.Execute("DELETE FROM \"Items\"");
  EXPECT_FALSE(database.AddToFirstRow("Items", {{"kp", 1}}));
}

// The version moves with every commit of the file, by this connection or
// another, and is not told inside a transaction.
TEST_F(FirstRowSums, TheFilesVersionMovesWithEveryChange) {
  const std::optional<db::ContentVersion> before = database.Version();
  ASSERT_TRUE(before);
  EXPECT_EQ(database.Version(), before) << "a read changes nothing";
  (void)database.OpenRecordset("Items").Field("kp");
  EXPECT_EQ(database.Version(), before);
  ASSERT_TRUE(database.AddToFirstRow("Items", {{"kp", 1}}));
  const std::optional<db::ContentVersion> own = database.Version();
  EXPECT_NE(own, before);
  {
    db::Database other = db::Database::Open(folder / "veldo.mdb");
    other.Execute("UPDATE \"Items\" SET kp = 9 WHERE rowid = 2");
  }
  EXPECT_NE(database.Version(), own) << "another connection's commit";
  database.BeginTrans();
  EXPECT_FALSE(database.Version());
  database.Rollback();
}

}  // namespace

/*
 * Tests moving through a record set: rows come in the order they were added, BOF and EOF lie
 * before the first and after the last row, and AbsolutePosition counts from 0 with -1 at BOF.
 * Moves, bookmarks, deletes and rows added through other sets or another connection are checked
 * against three items added as 30, 10, 20, so table order differs from number order.
 */
#include <gtest/gtest.h>

#include "db_test_support.h"

namespace {

using db_test::AddItem;
using db_test::ErrorCodeOf;

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    auto items = database.OpenRecordset("Items");
    // Added out of number order: table order is the order of adding.
    AddItem(items, 30, "THIRD BY NUMBER");
    AddItem(items, 10, "FIRST BY NUMBER");
    AddItem(items, 20, "SECOND BY NUMBER");
  }

  // Reads product numbers from MoveFirst until Eof, giving them in table order and leaving the set
  // at EOF.
  std::vector<double> WalkForward(db::Recordset& items) {
    std::vector<double> ids;
    for (items.MoveFirst(); !items.Eof(); items.MoveNext()) ids.push_back(items.Field("PRODUCTID").ToDouble());
    return ids;
  }

  db_test::TempFolder folder;
  db::Database database = db_test::NewItemsDatabase(folder / "veldo.mdb");
};

TEST_F(Navigation, RowsComeInTheOrderTheyWereAdded) {
  auto items = database.OpenRecordset("Items");
  // 30, 10, 20 is the order of adding, not number order.
  EXPECT_EQ(WalkForward(items), (std::vector<double>{30, 10, 20}));
  EXPECT_EQ(items.RecordCount(), 3);
}

// A whole table's fields in one pass: the rows and values a record set
// walking forward reads, Null included.
TEST_F(Navigation, ReadingFieldsGivesEveryRowInTableOrder) {
  auto items = database.OpenRecordset("Items");
  items.MoveFirst();
  items.Edit();
  items.SetField("price1", basic::Variant(basic::CCur(12.5)));
  items.Update();
  // Table and field names match in any case; one vector comes back per row, with fields in the
  // order asked, and sold_on, never set, reads Null.
  const auto rows = database.ReadFields("items", {"productname", "PRICE1", "sold_on"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0].ToString(), "THIRD BY NUMBER");
  EXPECT_EQ(rows[0][1].ToCurrency(), basic::CCur(12.5));
  EXPECT_TRUE(rows[0][2].IsNull());
  EXPECT_EQ(rows[1][0].ToString(), "FIRST BY NUMBER");
  EXPECT_EQ(rows[2][0].ToString(), "SECOND BY NUMBER");
  // One unknown field fails the whole call.
  EXPECT_EQ(ErrorCodeOf([&] { database.ReadFields("Items", {"ProductName", "no_such"}); }), 3265);
}

TEST_F(Navigation, OpensOnTheFirstRowAndWalksBothWays) {
  auto items = database.OpenRecordset("Items");
  EXPECT_FALSE(items.Bof());
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 30);
  // The set opens on the first row, at position 0.
  EXPECT_EQ(items.AbsolutePosition(), 0);

  items.MoveLast();
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 20);
  EXPECT_EQ(items.AbsolutePosition(), 2);
  items.MovePrevious();
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 10);
  items.MovePrevious();
  // From 10 the first step back reaches 30 and the second goes past it to BOF, where the position
  // is -1.
  items.MovePrevious();
  EXPECT_TRUE(items.Bof());
  EXPECT_FALSE(items.Eof());
  EXPECT_EQ(items.AbsolutePosition(), -1);
  // From BOF the next row is the first, as "NEXT then back" handlers expect.
  items.MoveNext();
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 30);
}

TEST_F(Navigation, PastTheEndThereIsNoCurrentRecord) {
  auto items = database.OpenRecordset("Items");
  items.MoveLast();
  items.MoveNext();
  EXPECT_TRUE(items.Eof());
  // At EOF, reading a field, moving further and editing all fail with kNoCurrentRecord.
  EXPECT_EQ(ErrorCodeOf([&] { items.Field("ProductName"); }), db::error_code::kNoCurrentRecord);
  EXPECT_EQ(ErrorCodeOf([&] { items.MoveNext(); }), db::error_code::kNoCurrentRecord);
  EXPECT_EQ(ErrorCodeOf([&] { items.Edit(); }), db::error_code::kNoCurrentRecord);
  items.MovePrevious();  // back onto the last row, as "NEXT past the end, step back" does
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 20);
}

TEST_F(Navigation, AnEmptyTableIsAtBofAndEof) {
  database.Execute("DELETE FROM Items");
  auto items = database.OpenRecordset("Items");
  EXPECT_TRUE(items.Bof());
  EXPECT_TRUE(items.Eof());
  EXPECT_EQ(items.RecordCount(), 0);
  items.MoveFirst();  // no error: the set stays empty
  EXPECT_TRUE(items.Eof());
  // MoveNext on the empty set fails as a move past EOF does.
  EXPECT_EQ(ErrorCodeOf([&] { items.MoveNext(); }), db::error_code::kNoCurrentRecord);
}

TEST_F(Navigation, AbsolutePositionAndBookmarksReachRows) {
  auto items = database.OpenRecordset("Items");
  // Position 1 is the second row in table order, 10.
  items.SetAbsolutePosition(1);
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 10);
  const auto bookmark = items.Bookmark();
  items.MoveFirst();
  items.SetBookmark(bookmark);
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 10);
  // Three rows give positions 0 to 2, so 3 fails.
  EXPECT_EQ(ErrorCodeOf([&] { items.SetAbsolutePosition(3); }), db::error_code::kNoCurrentRecord);
}

TEST_F(Navigation, DeleteLeavesNoCurrentRowUntilTheNextMove) {
  auto items = database.OpenRecordset("Items");
  items.MoveNext();  // on 10
  items.Delete();
  // After Delete the set stays on the deleted row, so reading it fails with kRecordDeleted until
  // the next move.
  EXPECT_EQ(ErrorCodeOf([&] { items.Field("PRODUCTID"); }), db::error_code::kRecordDeleted);
  // MoveNext goes on from the deleted row's place to 20, and the count drops to 2.
  items.MoveNext();
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 20);
  EXPECT_EQ(items.RecordCount(), 2);
  EXPECT_EQ(WalkForward(items), (std::vector<double>{30, 20}));
}

TEST_F(Navigation, RowsAddedElsewhereAreSeenAndCountedAtOnce) {
  auto items = database.OpenRecordset("Items");
  EXPECT_EQ(items.RecordCount(), 3);
  auto other = database.OpenRecordset("items");
  AddItem(other, 40, "FOURTH");
  // The other set, opened on the same connection with a lowercase table name, added a row that is
  // counted without a requery.
  EXPECT_EQ(items.RecordCount(), 4);
  items.MoveLast();
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 40);
}

TEST_F(Navigation, RowsAddedByAnotherConnectionAreCounted) {
  auto items = database.OpenRecordset("Items");
  EXPECT_EQ(items.RecordCount(), 3);
  {
    // A second connection to the same file; it goes out of scope at the end of the block, before
    // the count.
    auto other_connection = db::Database::Open(folder / "veldo.mdb");
    auto other = other_connection.OpenRecordset("Items");
    AddItem(other, 50, "FROM ELSEWHERE");
  }
  EXPECT_EQ(items.RecordCount(), 4);
}

TEST_F(Navigation, AFilteredSetHoldsOnlyItsRowsInTableOrder) {
  // Only 30 and 20 meet GreaterOrEqual 20; they keep table order, and positions count within the
  // filtered set, so the last is 1.
  auto items = database.OpenRecordset("Items", {{"PRODUCTID", db::CompareOp::GreaterOrEqual, 20.0}});
  EXPECT_EQ(items.RecordCount(), 2);
  EXPECT_EQ(WalkForward(items), (std::vector<double>{30, 20}));
  items.MoveLast();
  EXPECT_EQ(items.AbsolutePosition(), 1);
}

TEST_F(Navigation, UnknownTableIsRefused) {
  // Opening a table the file lacks fails with kTableNotFound.
  EXPECT_EQ(ErrorCodeOf([&] { database.OpenRecordset("Nothing"); }), db::error_code::kTableNotFound);
}

}  // namespace

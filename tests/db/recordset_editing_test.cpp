/*
 * Tests how a record set changes rows: Edit or AddNew opens a pending change on the current row,
 * SetField fills it, and Update writes it, while CancelUpdate or a move drops it. Each test starts
 * from a new items database holding two rows, 101 COKE then 102 FANTA, so reads of the first and
 * last row land on known names. The locked variant reopens the same file with the till's options
 * and checks that an edit still starts from the stored row.
 */
#include <gtest/gtest.h>

#include "db_test_support.h"

namespace {

using db::CompareOp;
using db::EditMode;
using db_test::AddItem;
using db_test::ErrorCodeOf;

class Editing : public ::testing::Test {
 protected:
  void SetUp() override {
    auto items = database.OpenRecordset("Items");
    // The two rows are stored in this order, so COKE is the first row in table order and FANTA the
    // last.
    AddItem(items, 101, "COKE");
    AddItem(items, 102, "FANTA");
  }

  db_test::TempFolder folder;
  // Built after folder because of declaration order, so the folder exists when the file is made in
  // it; LockedEditing later replaces this connection with another on the same file.
  db::Database database = db_test::NewItemsDatabase(folder / "veldo.mdb");
};

TEST_F(Editing, EditAndUpdateWriteTheRow) {
  auto items = database.OpenRecordset("Items");
  // Like with a number's text on the product number finds 102, so the edit below works on FANTA,
  // the last row.
  items.FindFirst("PRODUCTID", CompareOp::Like, "102");
  items.Edit();
  items.SetField("ProductName", "FANTA ORANGE");
  EXPECT_EQ(items.Field("ProductName").ToString(), "FANTA ORANGE");  // the pending value
  items.Update();
  EXPECT_EQ(items.editMode(), EditMode::None);
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 102);  // still on the edited row

  // A fresh set reads the stored table, so finding FANTA ORANGE on its last row shows Update wrote
  // the row and not only the pending value.
  auto again = database.OpenRecordset("Items");
  again.MoveLast();
  EXPECT_EQ(again.Field("ProductName").ToString(), "FANTA ORANGE");
}

TEST_F(Editing, CancelUpdateAndMovingDropThePendingChange) {
  auto items = database.OpenRecordset("Items");
  items.Edit();
  items.SetField("ProductName", "CHANGED");
  // CancelUpdate brings back the value read from the row, COKE, as the set still stands on the
  // first row.
  items.CancelUpdate();
  EXPECT_EQ(items.Field("ProductName").ToString(), "COKE");

  items.Edit();
  items.SetField("ProductName", "CHANGED");
  // Moving with an edit pending drops it without error; stepping back shows COKE unchanged and the
  // edit mode cleared.
  items.MoveNext();
  items.MovePrevious();
  EXPECT_EQ(items.Field("ProductName").ToString(), "COKE");
  EXPECT_EQ(items.editMode(), EditMode::None);
}

TEST_F(Editing, AddNewStartsFromTheDefaultsAndReturnsToTheFormerRow) {
  auto items = database.OpenRecordset("Items");
  items.MoveNext();  // on FANTA
  items.AddNew();
  // Before any SetField the new row shows the table's defaults: price1 as 0, VAT as False, an
  // empty name.
  EXPECT_EQ(items.Field("price1").ToString(), "0");
  EXPECT_EQ(items.Field("VAT").ToString(), "False");
  EXPECT_EQ(items.Field("ProductName").ToString(), "");
  items.SetField("PRODUCTID", 103.0);
  items.SetField("ProductName", "SPRITE");
  items.Update();
  // After Update of an AddNew the set is back on the row it stood on before AddNew, FANTA, not on
  // the new row; LastModified gives the bookmark that reaches SPRITE.
  EXPECT_EQ(items.Field("ProductName").ToString(), "FANTA");
  items.SetBookmark(items.LastModified());
  EXPECT_EQ(items.Field("ProductName").ToString(), "SPRITE");
  items.MoveLast();
  EXPECT_EQ(items.Field("ProductName").ToString(), "SPRITE");
  // Three rows: 101, 102 and the new 103.
  EXPECT_EQ(items.RecordCount(), 3);
}

TEST_F(Editing, ADuplicateKeyIsError3022AndStoresNothing) {
  auto items = database.OpenRecordset("Items");
  items.AddNew();
  items.SetField("PRODUCTID", 101.0);
  items.SetField("ProductName", "SECOND COKE");
  try {
    // 101 is already stored, so the key refuses the write; the error text is expected to name the
    // database file.
    items.Update();
    FAIL() << "duplicate stored";
  } catch (const db::DbError& error) {
    EXPECT_EQ(error.code(), db::error_code::kDuplicateKey);
    EXPECT_NE(std::string(error.what()).find("veldo.mdb"), std::string::npos) << error.what();
  }
  // The new row is still pending, so the caller can change its number.
  EXPECT_EQ(items.editMode(), EditMode::AddNew);
  // The same pending row, renumbered to 104, can now be written; the counts below show exactly one
  // new row, SECOND COKE.
  items.SetField("PRODUCTID", 104.0);
  items.Update();
  EXPECT_EQ(database.OpenRecordset("Items").RecordCount(), 3);
  EXPECT_EQ(database.OpenRecordset("Items", {{"ProductName", CompareOp::Like, "SECOND COKE"}}).RecordCount(), 1);

  items.MoveFirst();
  items.Edit();
  items.SetField("PRODUCTID", 102.0);
  // Edit is held to the same key rule: changing 101 to 102 clashes with FANTA.
  EXPECT_EQ(ErrorCodeOf([&] { items.Update(); }), db::error_code::kDuplicateKey);
  items.CancelUpdate();
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 101);
}

TEST_F(Editing, ChangesOutsideAddNewOrEditAreRefused) {
  auto items = database.OpenRecordset("Items");
  // Both SetField and Update before Edit or AddNew fail with kUpdateWithoutEdit, and the row keeps
  // COKE.
  EXPECT_EQ(ErrorCodeOf([&] { items.SetField("ProductName", "X"); }), db::error_code::kUpdateWithoutEdit);
  EXPECT_EQ(ErrorCodeOf([&] { items.Update(); }), db::error_code::kUpdateWithoutEdit);
  EXPECT_EQ(items.Field("ProductName").ToString(), "COKE");
}

TEST_F(Editing, ACounterNumbersNewRowsAndCannotBeEdited) {
  // ID is a Counter with a Null default, numbered by the database; tab_name is text with an empty
  // default.
  database.CreateTable({"Tabs",
                        {{"ID", db::JetType::Counter, 0, basic::Variant::Null()},
                         {"tab_name", db::JetType::Text, 50, basic::Variant("")}},
                        {}});
  auto tabs = database.OpenRecordset("Tabs");
  for (const char* name : {"TAB 1", "TAB 2"}) {
    tabs.AddNew();
    tabs.SetField("tab_name", name);
    tabs.Update();
  }
  tabs.MoveLast();
  // ID was never set, yet the two new rows are numbered 1 and 2, and the number reads back as a
  // Long variant.
  EXPECT_EQ(tabs.Field("ID").ToLong(), 2);
  EXPECT_EQ(tabs.Field("ID").kind(), basic::Variant::Kind::Long);
  tabs.Delete();
  tabs.AddNew();
  tabs.SetField("tab_name", "TAB 3");
  tabs.Update();
  tabs.MoveLast();
  EXPECT_EQ(tabs.Field("ID").ToLong(), 3);  // a deleted number is never given again
  tabs.Edit();
  // Edit itself succeeds on the row; only setting the counter field is refused, with
  // kFieldNotUpdatable.
  EXPECT_EQ(ErrorCodeOf([&] { tabs.SetField("ID", std::int32_t{9}); }), db::error_code::kFieldNotUpdatable);
}

TEST_F(Editing, AChangeThroughAnotherSetOrARollbackIsSeenAtOnce) {
  auto shown = database.OpenRecordset("Items");
  EXPECT_EQ(shown.Field("ProductName").ToString(), "COKE");
  auto editor = database.OpenRecordset("Items");
  editor.Edit();
  editor.SetField("ProductName", "COKE ZERO");
  editor.Update();
  // shown neither moved nor requeried, yet reads what editor wrote, so each field read gives the
  // row as stored now.
  EXPECT_EQ(shown.Field("ProductName").ToString(), "COKE ZERO");

  database.BeginTrans();
  editor.Edit();
  editor.SetField("ProductName", "NOT KEPT");
  editor.Update();
  // An uncommitted write inside the transaction is already seen by the other set on the same
  // connection; Rollback turns it back to COKE ZERO.
  EXPECT_EQ(shown.Field("ProductName").ToString(), "NOT KEPT");
  database.Rollback();
  EXPECT_EQ(shown.Field("ProductName").ToString(), "COKE ZERO");
}

TEST_F(Editing, ARowDeletedElsewhereCannotBeEdited) {
  auto items = database.OpenRecordset("Items");
  EXPECT_EQ(items.Field("ProductName").ToString(), "COKE");
  auto other = database.OpenRecordset("Items");
  other.Delete();
  // items still stands on the first row, which other has deleted, so Edit fails with
  // kRecordDeleted.
  EXPECT_EQ(ErrorCodeOf([&] { items.Edit(); }), db::error_code::kRecordDeleted);
}

// The file as the running till holds it: no other connection can write it,
// so an edit may start from the row as last read, unless this connection
// wrote or rolled back anything since.
class LockedEditing : public Editing {
 protected:
  void SetUp() override {
    Editing::SetUp();
    // Editing::SetUp runs first, so the two rows are stored through the default connection before
    // this assignment replaces it with one opened with the till's options.
    database = db::Database::Open(folder / "veldo.mdb", db_test::TillOptions());
  }
};

TEST_F(LockedEditing, AnEditStartsFromTheRowAsItIsNow) {
  auto items = database.OpenRecordset("Items");
  EXPECT_EQ(items.Field("ProductName").ToString(), "COKE");
  auto other = database.OpenRecordset("Items");
  other.Edit();
  other.SetField("ProductName", "COKE ZERO");
  other.Update();
  items.Edit();
  // items last read COKE, yet Edit shows COKE ZERO, since this connection wrote the row since
  // then.
  EXPECT_EQ(items.Field("ProductName").ToString(), "COKE ZERO");
  items.SetField("PRODUCTID", 105.0);
  // Only PRODUCTID was set, and the stored name stays COKE ZERO, so Update does not write back the
  // name items read before the other write.
  items.Update();
  auto again = database.OpenRecordset("Items");
  EXPECT_EQ(again.Field("ProductName").ToString(), "COKE ZERO");
  EXPECT_EQ(again.Field("PRODUCTID").ToDouble(), 105);

  database.BeginTrans();
  other.Delete();
  // The delete inside the transaction is a write by this connection, so Edit sees the row gone;
  // after Rollback the row is back and Edit succeeds.
  EXPECT_EQ(ErrorCodeOf([&] { items.Edit(); }), db::error_code::kRecordDeleted);
  database.Rollback();
  items.Edit();  // the row is back
  EXPECT_EQ(items.Field("ProductName").ToString(), "COKE ZERO");
}

}  // namespace

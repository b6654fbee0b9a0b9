#include <gtest/gtest.h>

#include "db_test_support.h"

namespace {

using basic::Currency;
using db::CompareOp;
using db_test::AddItem;
using db_test::ErrorCodeOf;

// veldo.mdb with Items, media.mdb with a one-row totals table, the second
// attached to the first as the till does to close a sale.
class Transactions : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      auto media = db::Database::Create(folder / "media.mdb");
      media.CreateTable({"media", {{"Cash", db::JetType::Currency, 0, basic::Variant(Currency())}}, {}});
      auto totals = media.OpenRecordset("media");
      totals.AddNew();
      totals.Update();
    }
    auto items = veldo.OpenRecordset("Items");
    AddItem(items, 101, "COKE");
    veldo.Attach(folder / "media.mdb", "media");
  }

  // A sale: the cash total in media.mdb grows, then a product row is added
  // in veldo.mdb; a duplicate product number fails the second step.
  void BookSale(double product, Currency amount) {
    auto totals = veldo.OpenRecordset("media");
    totals.Edit();
    totals.SetField("Cash", totals.Field("Cash").ToCurrency() + amount);
    totals.Update();
    auto items = veldo.OpenRecordset("Items");
    AddItem(items, product, "SOLD");
  }

  Currency CashInMediaFile() {
    auto media = db::Database::Open(folder / "media.mdb");
    return media.OpenRecordset("media").Field("Cash").ToCurrency();
  }

  db_test::TempFolder folder;
  db::Database veldo = db_test::NewItemsDatabase(folder / "veldo.mdb");
};

TEST_F(Transactions, WorkOverBothFilesCommitsWhole) {
  db::Transaction transaction(veldo);
  BookSale(102, Currency::FromInt(10));
  transaction.Commit();
  EXPECT_EQ(CashInMediaFile(), Currency::FromInt(10));
  EXPECT_EQ(veldo.OpenRecordset("Items").RecordCount(), 2);
}

TEST_F(Transactions, AFailurePartWayRollsBackBothFiles) {
  try {
    db::Transaction transaction(veldo);
    BookSale(101, Currency::FromInt(10));  // the cash is booked, then the product clashes
    transaction.Commit();
    FAIL() << "the duplicate was stored";
  } catch (const db::DbError& error) {
    EXPECT_EQ(error.code(), db::error_code::kDuplicateKey);
  }
  EXPECT_EQ(veldo.TransactionDepth(), 0);
  EXPECT_EQ(CashInMediaFile(), Currency());
  EXPECT_EQ(veldo.OpenRecordset("media").Field("Cash").ToCurrency(), Currency());
  EXPECT_EQ(veldo.OpenRecordset("Items").RecordCount(), 1);
}

TEST_F(Transactions, AnInnerRollbackUndoesOnlyItsOwnWork) {
  veldo.BeginTrans();
  BookSale(102, Currency::FromInt(5));
  veldo.BeginTrans();
  BookSale(103, Currency::FromInt(7));
  auto items = veldo.OpenRecordset("Items");
  EXPECT_EQ(items.RecordCount(), 3);
  veldo.Rollback();
  EXPECT_EQ(items.RecordCount(), 2);  // the count is taken again after a rollback
  veldo.CommitTrans();
  EXPECT_EQ(CashInMediaFile(), Currency::FromInt(5));
}

TEST_F(Transactions, UnbalancedCallsAreRefused) {
  EXPECT_EQ(ErrorCodeOf([&] { veldo.CommitTrans(); }), db::error_code::kInvalidOperation);
  EXPECT_EQ(ErrorCodeOf([&] { veldo.Rollback(); }), db::error_code::kInvalidOperation);
}

TEST_F(Transactions, AttachedTablesOpenByTheirOwnNames) {
  EXPECT_TRUE(veldo.HasTable("MEDIA"));
  EXPECT_EQ(veldo.Fields("media").at(0).type, db::JetType::Currency);
  EXPECT_EQ(veldo.TableNames(), std::vector<std::string>{"Items"});  // the main file's own
}

TEST_F(Transactions, AttachingAMissingFileCreatesNothing) {
  EXPECT_EQ(ErrorCodeOf([&] { veldo.Attach(folder / "none.mdb", "none"); }), db::error_code::kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder / "none.mdb"));
}

}  // namespace

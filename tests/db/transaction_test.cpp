#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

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

// The commit a test makes fail: only the first that writes the table so,
// rolled back whole, and reported as a write error of the disk; a
// statement outside a transaction too.
TEST_F(Transactions, TheCommitMadeToFailRollsBackWholeAndOnlyOnce) {
  veldo.FailNextCommit("MEDIA", db::Database::RowWrite::kChange);
  auto items = veldo.OpenRecordset("Items");
  AddItem(items, 102, "TEA");  // writes Items only: goes through
  EXPECT_EQ(ErrorCodeOf([&] {
              db::Transaction transaction(veldo);
              BookSale(103, Currency::FromInt(10));
              transaction.Commit();
            }),
            db::error_code::kDiskError);
  EXPECT_EQ(veldo.TransactionDepth(), 0);
  EXPECT_EQ(CashInMediaFile(), Currency());
  EXPECT_EQ(veldo.OpenRecordset("Items").RecordCount(), 2);
  db::Transaction transaction(veldo);
  BookSale(103, Currency::FromInt(10));
  transaction.Commit();
  EXPECT_EQ(CashInMediaFile(), Currency::FromInt(10));
  veldo.FailNextCommit("media", db::Database::RowWrite::kChange);
  EXPECT_EQ(ErrorCodeOf([&] { veldo.Execute("UPDATE media SET Cash = 0"); }), db::error_code::kDiskError);
  EXPECT_EQ(CashInMediaFile(), Currency::FromInt(10));
}

// BEGIN and COMMIT, kept prepared, are met again after every way a
// transaction can end: a begin refused while another program holds the
// write lock, a commit refused while it reads, a rollback, the file closed
// and opened again. Each refused one books nothing, each later one books
// once, to the cent.
TEST_F(Transactions, BeginAndCommitServeAgainAfterEveryWayOut) {
  db::OpenOptions quick;
  quick.busy_timeout_ms = 20;
  veldo = db::Database::Open(folder / "veldo.mdb", quick);
  veldo.Attach(folder / "media.mdb", "media");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "media.mdb").c_str(), &other), SQLITE_OK);
  const auto other_runs = [&](const char* sql) { ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
  int product = 102;
  const auto sale = [&] {
    db::Transaction transaction(veldo);
    BookSale(product++, Currency::FromRaw(123400));
    transaction.Commit();
  };
  sale();
  other_runs("BEGIN IMMEDIATE");
  EXPECT_NE(ErrorCodeOf(sale), 0) << "a begin while another program writes";
  other_runs("ROLLBACK");
  sale();
  other_runs("BEGIN");
  other_runs("SELECT count(*) FROM media");
  EXPECT_NE(ErrorCodeOf(sale), 0) << "a commit while another program reads";
  EXPECT_EQ(veldo.TransactionDepth(), 0);
  other_runs("COMMIT");
  sale();
  {
    db::Transaction undone(veldo);
    BookSale(product, Currency::FromRaw(100));
  }
  sale();
  veldo = db::Database::Open(folder / "veldo.mdb", quick);
  veldo.Attach(folder / "media.mdb", "media");
  sale();
  sqlite3_close(other);
  EXPECT_EQ(CashInMediaFile(), Currency::FromRaw(5 * 123400));
  EXPECT_EQ(veldo.OpenRecordset("Items").RecordCount(), 6);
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

// Layouts are kept across a rollback that changed no definition; one that
// undoes a definition change, in either file and at either level, must not
// leave the undone field in them.
TEST_F(Transactions, ARolledBackFieldIsGoneFromTheLayouts) {
  const db::FieldDef added{"Tare", db::JetType::Text, 20, basic::Variant()};
  for (const char* table : {"Items", "media"}) {
    for (const bool inner : {false, true}) {
      SCOPED_TRACE(std::string(table) + (inner ? " inner" : " outer"));
      veldo.BeginTrans();
      if (inner) veldo.BeginTrans();
      veldo.AddField(table, added);
      auto during = veldo.OpenRecordset(table);
      during.MoveFirst();
      EXPECT_TRUE(during.Field("Tare").IsNull());
      veldo.Rollback();
      if (inner) veldo.CommitTrans();
      EXPECT_FALSE(veldo.HasField(table, "Tare"));
      auto after = veldo.OpenRecordset(table);
      EXPECT_EQ(ErrorCodeOf([&] { (void)after.Field("Tare"); }), db::error_code::kItemNotFound);
      EXPECT_EQ(ErrorCodeOf([&] { (void)during.Field("Tare"); }), db::error_code::kItemNotFound);
    }
  }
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

// The same two files as the running till holds them: locked, with a
// write-ahead log.
class LoggedTransactions : public Transactions {
 protected:
  void SetUp() override {
    Transactions::SetUp();
    veldo = db::Database::Open(folder / "veldo.mdb", db_test::TillOptions());
    veldo.Attach(folder / "media.mdb", "media");
  }

  bool LogOf(const char* file) { return std::filesystem::exists(folder / (std::string(file) + "-wal")); }
  Currency Cash() { return veldo.OpenRecordset("media").Field("Cash").ToCurrency(); }
};

TEST_F(LoggedTransactions, AOneFileTransactionCommitsThroughTheLog) {
  db::Transaction transaction(veldo, db::TransactionSpan::kOneFile);
  auto items = veldo.OpenRecordset("Items");
  AddItem(items, 102, "SOLD");
  transaction.Commit();
  EXPECT_TRUE(LogOf("veldo.mdb"));
  EXPECT_EQ(veldo.OpenRecordset("Items").RecordCount(), 2);
}

TEST_F(LoggedTransactions, AOneFileTransactionThatWritesBothFilesLandsInNeither) {
  db::Transaction transaction(veldo, db::TransactionSpan::kOneFile);
  BookSale(102, Currency::FromInt(10));
  EXPECT_EQ(ErrorCodeOf([&] { transaction.Commit(); }), db::error_code::kInvalidOperation);
  EXPECT_EQ(veldo.TransactionDepth(), 0);
  EXPECT_EQ(Cash(), Currency());
  EXPECT_EQ(veldo.OpenRecordset("Items").RecordCount(), 1);
}

// An all-files transaction leaves the log for the rollback journal, which
// commits both files or neither; the next one-file transaction takes the
// log up again.
TEST_F(LoggedTransactions, AnAllFilesTransactionCommitsBothFilesUnderTheRollbackJournal) {
  {
    db::Transaction transaction(veldo, db::TransactionSpan::kOneFile);
    veldo.Execute("UPDATE media SET Cash = 0");
    transaction.Commit();
  }
  ASSERT_TRUE(LogOf("media.mdb"));
  for (int sale = 0; sale < 2; ++sale) {
    db::Transaction transaction(veldo);
    BookSale(102 + sale, Currency::FromInt(10));
    EXPECT_FALSE(LogOf("veldo.mdb"));
    EXPECT_FALSE(LogOf("media.mdb"));
    transaction.Commit();
  }
  EXPECT_EQ(Cash(), Currency::FromInt(20));
  {
    db::Transaction transaction(veldo, db::TransactionSpan::kOneFile);
    veldo.Execute("UPDATE media SET Cash = 0");
    transaction.Commit();
  }
  EXPECT_TRUE(LogOf("media.mdb"));
  veldo = db_test::NewItemsDatabase(folder / "other.mdb");  // closes the till's files
  EXPECT_EQ(CashInMediaFile(), Currency());
  EXPECT_EQ(db::Database::Open(folder / "veldo.mdb").OpenRecordset("Items").RecordCount(), 3);
}

// A log goes back into its file when asked once it holds more than the
// pages given, not before, and never inside a transaction.
TEST_F(LoggedTransactions, AGrownLogIsWrittenBackWhenAsked) {
  const auto log_size = [&] { return std::filesystem::file_size(folder / "veldo.mdb-wal"); };
  const auto file_size = [&] { return std::filesystem::file_size(folder / "veldo.mdb"); };
  for (double id = 200; id < 400; ++id) {
    db::Transaction transaction(veldo, db::TransactionSpan::kOneFile);
    auto items = veldo.OpenRecordset("Items");
    AddItem(items, id, std::string(30, 'X'));
    transaction.Commit();
  }
  const auto before = file_size();
  veldo.CheckpointWhenLogExceeds(1000000);
  EXPECT_EQ(file_size(), before);
  veldo.BeginTrans(db::TransactionSpan::kOneFile);
  veldo.CheckpointWhenLogExceeds(0);
  EXPECT_EQ(file_size(), before);
  veldo.Rollback();
  veldo.CheckpointWhenLogExceeds(0);
  EXPECT_GT(file_size(), before);
  EXPECT_GT(log_size(), 0u);  // kept for the next commits, which start it again
}

// What a cache may conclude from the file's version around a commit of its
// own: the version rises by exactly one at a commit that wrote a row, and by
// one more when another connection's commit is found, before or after it. The sale screen keeps its key page across the
// close's commit on these grounds.
namespace {

struct Journal {
  const char* name;
  db::OpenOptions options;
};

db::OpenOptions SharedOptions(db::JournalMode journal) {
  db::OpenOptions options;
  options.journal = journal;
  return options;
}

const Journal kJournals[] = {
    {"rollback journal", SharedOptions(db::JournalMode::Rollback)},
    {"write-ahead log", SharedOptions(db::JournalMode::Wal)},
};

class ContentVersionTest : public ::testing::Test {
 protected:
  ContentVersionTest() {
    db::Database made = db_test::NewItemsDatabase(file());
    db::Recordset items = made.OpenRecordset("Items");
    AddItem(items, 1, "COKE");
  }

  std::filesystem::path file() const { return folder / "veldo.mdb"; }

  std::uint32_t VersionOf(db::Database& database) {
    const std::optional<db::ContentVersion> version = database.Version();
    EXPECT_TRUE(version);
    return version ? version->version : 0;
  }

  // A transaction of `database` changing the stock of item 1 (`writes`) or
  // only reading it; whether it wrote a row.
  bool CommitOwn(db::Database& database, bool writes) {
    db::Transaction transaction(database, db::TransactionSpan::kOneFile);
    const std::int64_t before = database.Stamp().own_changes;
    (void)database.OpenRecordset("Items").Field("ProductName");
    if (writes) database.Execute("UPDATE Items SET soh = soh + 1 WHERE PRODUCTID = 1");
    const bool wrote = database.Stamp().own_changes != before;
    transaction.Commit();
    return wrote;
  }

  static void RenameByAnother(const std::filesystem::path& file, const db::OpenOptions& options) {
    db::Database other = db::Database::Open(file, options);
    other.Execute("UPDATE Items SET ProductName = 'PEPSI' WHERE PRODUCTID = 1");
  }

  db_test::TempFolder folder;
};

TEST_F(ContentVersionTest, AnOwnCommitThatWroteRaisesTheVersionByExactlyOne) {
  for (const db::OpenOptions& options : {kJournals[0].options, kJournals[1].options, db_test::TillOptions()}) {
    db::Database database = db::Database::Open(file(), options);
    const std::uint32_t before = VersionOf(database);
    EXPECT_TRUE(CommitOwn(database, true));
    EXPECT_EQ(VersionOf(database), before + 1);
    EXPECT_FALSE(CommitOwn(database, false)) << "a commit that wrote no row, which may raise it or not";
  }
}

// Another connection's commit found before the own transaction began, or
// after it ended, shows as a rise of two or more.
TEST_F(ContentVersionTest, AnotherConnectionsCommitAroundAnOwnOneRaisesItFurther) {
  for (const Journal& journal : kJournals) {
    db::Database database = db::Database::Open(file(), journal.options);
    std::uint32_t before = VersionOf(database);
    RenameByAnother(file(), journal.options);
    EXPECT_TRUE(CommitOwn(database, true));
    EXPECT_GE(VersionOf(database), before + 2) << journal.name << ": before the own commit";

    before = VersionOf(database);
    EXPECT_TRUE(CommitOwn(database, true));
    RenameByAnother(file(), journal.options);
    EXPECT_GE(VersionOf(database), before + 2) << journal.name << ": after the own commit";
  }
}

}  // namespace

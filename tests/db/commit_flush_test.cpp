// A transaction whose commit is left to the next flush: only its own commit
// goes unflushed. Every commit after it, by every way out of it (a commit, a
// rollback, a refused begin, a refused commit), a nested one and one under
// the rollback journal, waits for the disk again.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "db_test_support.h"
#include "flush_faults.h"

namespace {

namespace fs = std::filesystem;

// media.mdb as the till holds it, or with the lock given.
db::Database OpenMedia(const fs::path& file, db::JournalMode journal = db::JournalMode::Wal, bool exclusive = true) {
  db::OpenOptions options;
  options.exclusive_lock = exclusive;
  options.journal = journal;
  options.busy_timeout_ms = 10;
  return db::Database::Open(file, options);
}

void MakeMedia(const fs::path& file) {
  db::Database database = db::Database::Create(file);
  database.Execute("CREATE TABLE media (Cash REAL)");
  database.Execute("INSERT INTO media VALUES (12.5)");
}

// The disk flushes `work` makes.
int FlushesOf(const std::function<void()>& work) {
  db_test::ArmFlushKill(0);
  work();
  return db_test::DisarmFlushKill();
}

void BookUnflushed(db::Database& media) {
  db::Transaction transaction(media, db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush);
  media.Execute("UPDATE media SET Cash = Cash + 1");
  transaction.Commit();
}

// A plain commit after whatever came before.
int FlushesOfAPlainCommit(db::Database& media) {
  return FlushesOf([&] { media.Execute("UPDATE media SET Cash = Cash + 100"); });
}

int FlushesOfATransaction(db::Database& media) {
  return FlushesOf([&] {
    db::Transaction transaction(media, db::TransactionSpan::kOneFile);
    media.Execute("UPDATE media SET Cash = Cash + 100");
    transaction.Commit();
  });
}

class CommitFlush : public ::testing::Test {
 protected:
  void SetUp() override { MakeMedia(file); }
  db_test::TempFolder folder;
  fs::path file = folder / "media.mdb";
};

TEST_F(CommitFlush, OnlyTheTransactionsOwnCommitGoesUnflushed) {
  db::Database media = OpenMedia(file);
  ASSERT_GE(FlushesOfAPlainCommit(media), 1) << "a commit of the till waits for the disk";
  EXPECT_EQ(FlushesOf([&] { BookUnflushed(media); }), 0);
  EXPECT_GE(FlushesOfAPlainCommit(media), 1) << "a commit outside any transaction";
  EXPECT_EQ(FlushesOf([&] { BookUnflushed(media); }), 0);
  EXPECT_GE(FlushesOfATransaction(media), 1) << "a transaction";
}

TEST_F(CommitFlush, EveryWayOutOfItFlushesTheNextCommit) {
  const std::vector<std::pair<const char*, std::function<void(db::Database&)>>> ways_out = {
      {"a work that throws",
       [](db::Database& media) {
         try {
           db::Transaction transaction(media, db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush);
           media.Execute("UPDATE media SET Cash = Cash + 1");
           throw std::runtime_error("the lines could not be written");
         } catch (const std::runtime_error&) {
         }
       }},
      {"a rollback",
       [](db::Database& media) {
         media.BeginTrans(db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush);
         media.Execute("UPDATE media SET Cash = Cash + 1");
         media.Rollback();
       }},
  };
  for (const auto& [name, way_out] : ways_out) {
    db_test::TempFolder own;
    const fs::path media_file = own / "media.mdb";
    MakeMedia(media_file);
    db::Database media = OpenMedia(media_file);
    media.Execute("UPDATE media SET Cash = 0");  // the run's first commit flushes its mark
    way_out(media);
    EXPECT_GE(FlushesOfAPlainCommit(media), 1) << "after " << name;
  }
}

// Bookings one after another keep their commits unflushed, the reads
// between them too; every other way of writing after them still waits for
// the disk, each through its own path to SQLite.
TEST_F(CommitFlush, BookingsInARowLeaveEveryOtherWriteFlushed) {
  const std::vector<std::pair<const char*, std::function<void(db::Database&)>>> writes = {
      {"an UPDATE", [](db::Database& media) { media.Execute("UPDATE media SET Cash = Cash + 100"); }},
      {"a record set's edit",
       [](db::Database& media) {
         db::Recordset row = media.OpenRecordset("media");
         row.Edit();
         row.SetField("Cash", basic::Variant(7.5));
         row.Update();
       }},
      {"a definition", [](db::Database& media) { media.Execute("CREATE TABLE notes (line TEXT)"); }},
      {"a file's version number", [](db::Database& media) { media.SetUserVersion(3); }},
      {"a transaction", [](db::Database& media) { (void)FlushesOfATransaction(media); }},
  };
  for (const auto& [name, write] : writes) {
    db_test::TempFolder own;
    const fs::path media_file = own / "media.mdb";
    MakeMedia(media_file);
    db::Database media = OpenMedia(media_file);
    media.Execute("UPDATE media SET Cash = 0");  // the run's first commit flushes its mark
    for (int booking = 0; booking < 3; ++booking) {
      EXPECT_EQ(FlushesOf([&] { BookUnflushed(media); }), 0) << name << ", booking " << booking;
      EXPECT_FALSE(media.OpenRecordset("media").Eof());
    }
    EXPECT_GE(FlushesOf([&] { write(media); }), 1) << name;
    EXPECT_EQ(FlushesOf([&] { BookUnflushed(media); }), 0) << "a booking after " << name;
    EXPECT_GE(FlushesOfAPlainCommit(media), 1) << "a commit after " << name;
  }
}

// Another program holds the write lock: the begin is refused, and what it
// set is put back.
TEST_F(CommitFlush, ARefusedBeginFlushesTheNextCommit) {
  db::Database holder = OpenMedia(file, db::JournalMode::Wal, false);
  db::Database media = OpenMedia(file, db::JournalMode::Wal, false);
  holder.BeginTrans();
  EXPECT_THROW(media.BeginTrans(db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush), db::DbError);
  EXPECT_EQ(media.TransactionDepth(), 0);
  holder.Rollback();
  EXPECT_GE(FlushesOfAPlainCommit(media), 1);
}

// Inside a transaction already open, the outer one's flush holds.
TEST_F(CommitFlush, ANestedOneCommitsAsTheOuterDoes) {
  db::Database media = OpenMedia(file);
  EXPECT_GE(FlushesOf([&] {
              db::Transaction outer(media, db::TransactionSpan::kOneFile);
              BookUnflushed(media);
              outer.Commit();
            }),
            1);
  EXPECT_GE(FlushesOfAPlainCommit(media), 1);
}

// Under the rollback journal (a share's rules) every commit is flushed.
TEST_F(CommitFlush, UnderTheRollbackJournalTheCommitIsFlushed) {
  db::Database media = OpenMedia(file, db::JournalMode::Rollback);
  EXPECT_GE(FlushesOf([&] { BookUnflushed(media); }), 1);
  EXPECT_GE(FlushesOfAPlainCommit(media), 1);
}

// Over two files, the attached one's commits are flushed again too.
TEST_F(CommitFlush, AnAttachedFilesNextCommitIsFlushed) {
  db::Database veldo = db_test::NewItemsDatabase(folder / "veldo.mdb");
  veldo = db::Database::Open(folder / "veldo.mdb", db_test::TillOptions());
  veldo.Attach(file, "media");
  // The first commits into each file start its log and marks.
  veldo.Execute("UPDATE media.media SET Cash = 0");
  {
    auto items = veldo.OpenRecordset("Items");
    db_test::AddItem(items, 776, "SOLD");
  }
  EXPECT_EQ(FlushesOf([&] { BookUnflushed(veldo); }), 0);
  EXPECT_GE(FlushesOf([&] { veldo.Execute("UPDATE media.media SET Cash = 0"); }), 1);
  EXPECT_EQ(FlushesOf([&] { BookUnflushed(veldo); }), 0);
  EXPECT_GE(FlushesOf([&] {
              auto items = veldo.OpenRecordset("Items");
              db_test::AddItem(items, 777, "SOLD");
            }),
            1);
}

// A transaction naming the file it leaves unflushed leaves only that one so:
// one that writes the other file instead is flushed, and so is what follows.
TEST_F(CommitFlush, OnlyTheFileNamedGoesUnflushed) {
  db::Database veldo = db_test::NewItemsDatabase(folder / "veldo.mdb");
  veldo = db::Database::Open(folder / "veldo.mdb", db_test::TillOptions());
  veldo.Attach(file, "media");
  veldo.Execute("UPDATE media.media SET Cash = 0");  // the first commits start each log
  {
    auto items = veldo.OpenRecordset("Items");
    db_test::AddItem(items, 776, "SOLD");
  }
  const auto booked_in = [&](const std::function<void()>& write) {
    return FlushesOf([&] {
      db::Transaction transaction(veldo, db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush, "media");
      write();
      transaction.Commit();
    });
  };
  EXPECT_EQ(booked_in([&] { veldo.Execute("UPDATE media.media SET Cash = Cash + 1"); }), 0);
  EXPECT_GE(booked_in([&] {
              auto items = veldo.OpenRecordset("Items");
              db_test::AddItem(items, 777, "SOLD");
            }),
            1)
      << "veldo.mdb's commit";
  EXPECT_EQ(booked_in([&] { veldo.Execute("UPDATE media.media SET Cash = Cash + 1"); }), 0);
  EXPECT_GE(FlushesOf([&] { veldo.Execute("UPDATE media.media SET Cash = 0"); }), 1);
}

// A booking naming its one file, ended otherwise than by its commit (its
// commit refused by the disk or for writing both files, a rollback, a throw):
// every write after it waits for the disk again, in either file; the next
// booking goes unflushed again and books once.
TEST_F(CommitFlush, ABookingOfOneFileEndedAnyWayFlushesEveryFileAfter) {
  const auto book_cash = [](db::Database& veldo) { veldo.Execute("UPDATE media.media SET Cash = Cash + 1"); };
  const std::vector<std::pair<const char*, std::function<void(db::Database&)>>> ways_out = {
      {"a commit the disk refuses",
       [&](db::Database& veldo) {
         veldo.FailNextCommit("media", db::Database::RowWrite::kChange);
         db::Transaction transaction(veldo, db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush, "media");
         book_cash(veldo);
         EXPECT_THROW(transaction.Commit(), db::DbError);
       }},
      {"a commit refused for writing both files",
       [&](db::Database& veldo) {
         db::Transaction transaction(veldo, db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush, "media");
         book_cash(veldo);
         auto items = veldo.OpenRecordset("Items");
         db_test::AddItem(items, 778, "SOLD");
         EXPECT_THROW(transaction.Commit(), db::DbError);
       }},
      {"a rollback",
       [&](db::Database& veldo) {
         veldo.BeginTrans(db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush, "media");
         book_cash(veldo);
         veldo.Rollback();
       }},
      {"a work that throws",
       [&](db::Database& veldo) {
         try {
           db::Transaction transaction(veldo, db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush,
                                       "media");
           book_cash(veldo);
           throw std::runtime_error("the lines could not be written");
         } catch (const std::runtime_error&) {
         }
       }},
  };
  for (const auto& [name, way_out] : ways_out) {
    SCOPED_TRACE(name);
    db_test::TempFolder own;
    MakeMedia(own / "media.mdb");
    db::Database veldo = db_test::NewItemsDatabase(own / "veldo.mdb");
    veldo = db::Database::Open(own / "veldo.mdb", db_test::TillOptions());
    veldo.Attach(own / "media.mdb", "media");
    veldo.Execute("UPDATE media.media SET Cash = 0");  // the first commits start each log
    {
      auto items = veldo.OpenRecordset("Items");
      db_test::AddItem(items, 776, "SOLD");
    }
    way_out(veldo);
    EXPECT_EQ(veldo.TransactionDepth(), 0);
    EXPECT_GE(FlushesOf([&] { veldo.Execute("UPDATE media.media SET Cash = Cash + 100"); }), 1) << "media.mdb";
    EXPECT_GE(FlushesOf([&] {
                auto items = veldo.OpenRecordset("Items");
                db_test::AddItem(items, 777, "SOLD");
              }),
              1)
        << "veldo.mdb";
    EXPECT_EQ(FlushesOf([&] {
                db::Transaction transaction(veldo, db::TransactionSpan::kOneFile,
                                            db::CommitFlush::kLeftToTheNextFlush, "media");
                book_cash(veldo);
                transaction.Commit();
              }),
              0);
    EXPECT_EQ(veldo.OpenRecordset("media").Field("Cash").ToString(), "101");
  }
}

// A one-file transaction that wrote both files is refused at its commit.
TEST_F(CommitFlush, ACommitRefusedFlushesTheNextCommit) {
  db::Database veldo = db_test::NewItemsDatabase(folder / "veldo.mdb");
  veldo = db::Database::Open(folder / "veldo.mdb", db_test::TillOptions());
  veldo.Attach(file, "media");
  veldo.BeginTrans(db::TransactionSpan::kOneFile, db::CommitFlush::kLeftToTheNextFlush);
  veldo.Execute("UPDATE media.media SET Cash = 1");
  {
    auto items = veldo.OpenRecordset("Items");
    db_test::AddItem(items, 777, "SOLD");
  }
  EXPECT_THROW(veldo.CommitTrans(), db::DbError);
  EXPECT_EQ(veldo.TransactionDepth(), 0);
  veldo.Execute("UPDATE media.media SET Cash = 0");  // the first commit starts the log
  EXPECT_GE(FlushesOf([&] { veldo.Execute("UPDATE media.media SET Cash = 2"); }), 1);
}

}  // namespace

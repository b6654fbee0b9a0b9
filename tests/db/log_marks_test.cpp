// A database file put back from a copy by hand, while no program has it
// open, is read as the copy holds it: the write-ahead log or rollback
// journal a killed run left beside it is that run's and is set aside, never
// replayed over the copy. After a plain kill nothing committed is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/db/database.h"
#include "platform/db/log_marks.h"
#include "tests/db/db_test_support.h"

namespace {

namespace fs = std::filesystem;

db::OpenOptions TillLike(db::JournalMode journal) {
  db::OpenOptions options;
  options.journal = journal;
  options.exclusive_lock = true;
  return options;
}

// A file whose one row says 12.5, closed soundly, with marks kept.
void MakeFile(const fs::path& file) {
  db::Database database = db::Database::Create(file, TillLike(db::JournalMode::Wal));
  database.Execute("CREATE TABLE media (Cash REAL)");
  database.Execute("INSERT INTO media VALUES (12.5)");
  for (int n = 0; n < 200; ++n) database.Execute("INSERT INTO media VALUES (" + std::to_string(n) + ")");
  database.RenewLogMarks();
}

// A run that renews the marks as a start does, does `work` and is killed.
void KilledRun(const fs::path& file, db::JournalMode journal, const std::function<void(db::Database&)>& work) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    db::Database database = db::Database::Open(file, TillLike(journal));
    database.RenewLogMarks();
    work(database);
    ::kill(::getpid(), SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

// The cash the file holds now, read as any open reads it; and whether it is sound.
double CashOf(const fs::path& file) {
  db::Database database = db::Database::Open(file);
  EXPECT_TRUE(database.IntegrityOk());
  return database.OpenRecordset("media").Field("Cash").ToDouble();
}

bool SomethingSetAside(const fs::path& file) {
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
    if (entry.path().filename().string().find(".not-its-file-") != std::string::npos) return true;
  }
  return false;
}

void Commit25(db::Database& database) { database.Execute("UPDATE media SET Cash = 25 WHERE rowid = 1"); }

// A transaction under way when the run is killed, over a commit of 25.
void Commit25ThenWriteMore(db::Database& database) {
  Commit25(database);
  database.BeginTrans();
  database.Execute("UPDATE media SET Cash = Cash + 1000");
  database.Execute("INSERT INTO media SELECT Cash FROM media");
}

struct Case {
  const char* name;
  db::JournalMode journal;
  std::function<void(db::Database&)> work;
};

const Case kCases[] = {
    {"write-ahead log", db::JournalMode::Wal, Commit25},
    {"write-ahead log, a transaction under way", db::JournalMode::Wal, Commit25ThenWriteMore},
    {"rollback journal, a transaction under way", db::JournalMode::Rollback, Commit25ThenWriteMore},
};

TEST(LogMarks, ACopyPutBackByHandBesideAKilledRunsLogIsReadAsItHoldsIt) {
  for (const Case& c : kCases) {
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    fs::copy_file(file, folder / "copy.mdb");  // by hand, while the till is off
    KilledRun(file, c.journal, c.work);
    ASSERT_TRUE(fs::exists(file.string() + "-wal") || fs::exists(file.string() + "-journal")) << c.name;
    fs::copy_file(folder / "copy.mdb", file, fs::copy_options::overwrite_existing);
    EXPECT_EQ(CashOf(file), 12.5) << c.name;
    EXPECT_TRUE(SomethingSetAside(file)) << c.name << ": the run's log is kept aside, not removed";
  }
}

TEST(LogMarks, APlainKillLosesNothingCommitted) {
  for (const Case& c : kCases) {
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    KilledRun(file, c.journal, c.work);
    EXPECT_EQ(CashOf(file), 25) << c.name;
    EXPECT_FALSE(SomethingSetAside(file)) << c.name;
    // Killed again, with the log of the run before replayed and marked anew.
    KilledRun(file, c.journal, [](db::Database& database) { database.Execute("UPDATE media SET Cash = 30 WHERE rowid = 1"); });
    EXPECT_EQ(CashOf(file), 30) << c.name;
  }
}

// The run copies its own file (the weekday backup), then commits 25.
std::function<void(db::Database&)> CopyThenCommit25(const fs::path& copy) {
  return [copy](db::Database& database) {
    database.CopyFileInto("main", copy);
    Commit25(database);
  };
}

// A copy the run took of its own file put back beside the log the run
// wrote after it.
TEST(LogMarks, ACopyTakenDuringTheRunPutBackIsReadAsItHoldsIt) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  KilledRun(file, db::JournalMode::Wal, CopyThenCommit25(folder / "backup.mdb"));
  fs::copy_file(folder / "backup.mdb", file, fs::copy_options::overwrite_existing);
  EXPECT_EQ(CashOf(file), 12.5);
}

// The run goes on under its own mark after the copy: killed, it loses
// nothing it committed since, and the copy, read alone, is sound and holds
// what the file held when it was taken.
TEST(LogMarks, ACopyTakenDuringTheRunLeavesTheRunItsOwnLog) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  KilledRun(file, db::JournalMode::Wal, CopyThenCommit25(folder / "backup.mdb"));
  EXPECT_EQ(CashOf(file), 25);
  EXPECT_FALSE(SomethingSetAside(file));
  EXPECT_EQ(CashOf(folder / "backup.mdb"), 12.5);
}

// Files of a version before the marks keep nothing beside them: their log
// is replayed as it always was.
TEST(LogMarks, AFileWithoutMarksKeepsItsLog) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  fs::remove(file.string() + "-mark");
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
    Commit25(database);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(CashOf(file), 25);
}

// A file outside planted at a log's name, by a second name of it or by a
// link: the database's writes never reach it.
TEST(LogMarks, NoLogIsWrittenThroughALinkToAFileOutside) {
  for (const char* log : {"-wal", "-shm", "-journal"}) {
    for (const bool hard : {true, false}) {
      SCOPED_TRACE(std::string(log) + (hard ? ", a second name" : ", a link"));
      db_test::TempFolder folder;
      const fs::path file = folder / "media.mdb";
      const fs::path outside = folder / "note.txt";
      MakeFile(file);
      { std::ofstream(outside, std::ios::binary) << std::string(40000, 'x'); }
      if (hard) fs::create_hard_link(outside, file.string() + log);
      if (!hard) fs::create_symlink(outside, file.string() + log);
      for (const db::JournalMode journal : {db::JournalMode::Wal, db::JournalMode::Rollback}) {
        try {
          db::Database database = db::Database::Open(file, TillLike(journal));
          Commit25ThenWriteMore(database);
          database.CommitTrans();
        } catch (const std::exception&) {
        }
      }
      EXPECT_TRUE(db_test::ReadBytes(outside) == std::string(40000, 'x')) << "the file outside was written";
    }
  }
}

// A killed run's log with a second name in a copy of the folder: what the
// run committed stays, and the copy's file is left as it was.
TEST(LogMarks, ALogWithASecondNameKeepsWhatItsRunCommitted) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  KilledRun(file, db::JournalMode::Wal, Commit25);
  const fs::path other_name = folder / "copy-of-the-log";
  fs::create_hard_link(file.string() + "-wal", other_name);
  const std::string in_the_copy = db_test::ReadBytes(other_name);
  ASSERT_FALSE(in_the_copy.empty());
  EXPECT_EQ(CashOf(file), 25);
  EXPECT_TRUE(db_test::ReadBytes(other_name) == in_the_copy) << "the file of the other name was written";
}

// The file a copy was put back over, kept with the files of its name beside
// it, comes back whole: what its killed run committed is there. A log the
// start set aside comes back under its own name beside the kept file, with
// the index and the marks beside it removed (without marks a log is read
// as its file's own).
TEST(LogMarks, AKeptFileComesBackWithWhatItsKilledRunCommitted) {
  for (const bool kept_with_its_log : {true, false}) {
    SCOPED_TRACE(kept_with_its_log ? "kept with its log" : "kept alone, its log set aside");
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    fs::copy_file(file, folder / "copy.mdb");
    KilledRun(file, db::JournalMode::Wal, Commit25);
    fs::create_directories(folder / "kept");
    for (const char* suffix : {"", "-wal", "-shm", "-mark"}) {
      const fs::path beside(file.string() + suffix);
      if ((kept_with_its_log || *suffix == '\0') && fs::exists(beside)) {
        fs::copy_file(beside, folder / "kept" / beside.filename());
      }
    }
    fs::copy_file(folder / "copy.mdb", file, fs::copy_options::overwrite_existing);
    ASSERT_EQ(CashOf(file), 12.5);
    ASSERT_TRUE(SomethingSetAside(file));
    if (kept_with_its_log) {
      for (const fs::directory_entry& kept : fs::directory_iterator(folder / "kept")) {
        fs::copy_file(kept.path(), folder / kept.path().filename(), fs::copy_options::overwrite_existing);
      }
    } else {
      fs::copy_file(folder / "kept" / "media.mdb", file, fs::copy_options::overwrite_existing);
      for (const fs::directory_entry& entry : fs::directory_iterator(folder / "")) {
        if (entry.path().filename().string().starts_with("media.mdb-wal.not-its-file-")) {
          fs::rename(entry.path(), file.string() + "-wal");
        }
      }
      fs::remove(file.string() + "-shm");
      fs::remove(file.string() + "-mark");
    }
    EXPECT_EQ(CashOf(file), 25);
  }
}

}  // namespace

// A database file put back from a copy by hand, while no program has it
// open, is read as the copy holds it: the write-ahead log or rollback
// journal a killed run left beside it is that run's and is set aside, never
// replayed over the copy. After a plain kill nothing committed is lost.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/closed_marks.h"
#include "platform/db/database.h"
#include "platform/db/log_marks.h"
#include "tests/db/db_test_support.h"
#include "tests/common/till_user.h"
#include "tests/db/flush_faults.h"

namespace {

namespace fs = std::filesystem;

// As the till opens its files; locked on a write-ahead log, each opening
// is a run with a mark of its own.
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

// A run that marks the files as a start does, does `work` and is killed;
// `before` runs first, in the run (a fault it arms lasts the run through,
// and a renewal it makes fail is left as a start leaves it).
void KilledRun(const fs::path& file, db::JournalMode journal, const std::function<void(db::Database&)>& work,
               const std::function<void()>& before = {}) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (before) before();
    db::Database database = db::Database::Open(file, TillLike(journal));
    try {
      database.RenewLogMarks();
    } catch (const db::DbError&) {
      if (!before) throw;
    }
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

// A link planted at a log's name to a file outside, in the moment between
// the check before the open and SQLite's own open of the log by its path:
// SQLite opens every file without following a link (O_NOFOLLOW), so the
// database's writes never reach the file outside. Here nothing but SQLite
// stands in the way, on a connection of its own and on the till's.
TEST(LogMarks, NoLogIsWrittenThroughALinkToAFileOutside) {
  for (const char* log : {"-wal", "-shm", "-journal"}) {
    for (const bool exclusive : {true, false}) {
      SCOPED_TRACE(std::string(log) + (exclusive ? ", locked as the till locks it" : ", shared"));
      db_test::TempFolder folder;
      const fs::path file = folder / "media.mdb";
      const fs::path outside = folder / "note.txt";
      MakeFile(file);
      { std::ofstream(outside, std::ios::binary) << std::string(40000, 'x'); }
      fs::create_symlink(outside, file.string() + log);
      for (const db::JournalMode journal : {db::JournalMode::Wal, db::JournalMode::Rollback}) {
        try {
          db::OpenOptions options = TillLike(journal);
          options.exclusive_lock = exclusive;
          db::Database database = db::Database::Open(file, options);
          Commit25ThenWriteMore(database);
          database.CommitTrans();
        } catch (const std::exception&) {
        }
      }
      EXPECT_TRUE(db_test::ReadBytes(outside) == std::string(40000, 'x')) << "the file outside was written";
      EXPECT_TRUE(fs::is_symlink(file.string() + log));
    }
  }
}

// A killed run's log with a second name (a hard link: an owner's copy of
// the folder) is a regular file, the file's own log: what the run
// committed stays.
TEST(LogMarks, ALogWithASecondNameKeepsWhatItsRunCommitted) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  KilledRun(file, db::JournalMode::Wal, Commit25);
  fs::create_hard_link(file.string() + "-wal", folder / "copy-of-the-log");
  EXPECT_EQ(CashOf(file), 25);
  EXPECT_FALSE(SomethingSetAside(file));
}

// What a run opened with a mark of its own flushes for it: nothing at the
// open, the marks beside the file and the file's header before its first
// commit that writes a row (2; 3 with a new name's folder), nothing after.
// The first commit of a new log flushes 3 times of its own, every later
// one once.
TEST(LogMarks, ARunsMarkIsFlushedOnceBeforeItsFirstCommit) {
  for (const bool marks_kept : {true, false}) {
    SCOPED_TRACE(marks_kept ? "marks kept beside the file" : "files made elsewhere, no marks beside them");
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    if (!marks_kept) fs::remove(file.string() + "-mark");
    db_test::ArmFlushKill(0);
    db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
    database.BeginTrans();
    database.OpenRecordset("media").MoveLast();
    database.CommitTrans();
    EXPECT_EQ(db_test::DisarmFlushKill(), 0) << "the open and a transaction that wrote no row";
    db_test::ArmFlushKill(0);
    Commit25(database);
    EXPECT_EQ(db_test::DisarmFlushKill(), 3 + (marks_kept ? 2 : 3)) << "the first commit";
    db_test::ArmFlushKill(0);
    database.Execute("UPDATE media SET Cash = 30 WHERE rowid = 1");
    EXPECT_EQ(db_test::DisarmFlushKill(), 1) << "the second commit";
  }
}

// A file another program holds (a run of its own) is left as it is by an
// open that fails on its lock: no mark goes into it under its holder.
TEST(LogMarks, NoMarkGoesIntoAFileAnotherProgramHolds) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    db::Database held = db::Database::Open(file, TillLike(db::JournalMode::Wal));
    if (::write(ready[1], "x", 1) != 1) _exit(1);
    ::pause();
    _exit(0);
  }
  char x = 0;
  ASSERT_EQ(::read(ready[0], &x, 1), 1);
  const std::string held_bytes = db_test::ReadBytes(file);
  const std::string held_marks = db_test::ReadBytes(file.string() + "-mark");
  db::OpenOptions quick = TillLike(db::JournalMode::Wal);
  quick.busy_timeout_ms = 0;
  EXPECT_THROW(db::Database::Open(file, quick), db::DbError);
  EXPECT_TRUE(db_test::ReadBytes(file) == held_bytes) << "the file was written under its holder";
  EXPECT_TRUE(db_test::ReadBytes(file.string() + "-mark") == held_marks);
  ::kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// How far a marked run's commits went before it was killed at a flush.
struct KilledAtFlush {
  bool killed = false;
  int committed = 0;  // the last Cash its commits reported done; 0: none
};

// A run that opens the file with a mark of its own and commits Cash 25, 30
// and 35 (the first commit of the file flushing its mark), killed before its
// `at`th flush; each commit done is told through a pipe.
KilledAtFlush MarkedRunKilledAtFlush(const fs::path& file, int at) {
  int done[2];
  if (::pipe(done) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    ::close(done[0]);
    db_test::ArmFlushKill(at);
    db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
    for (const char cash : {25, 30, 35}) {
      database.Execute("UPDATE media SET Cash = " + std::to_string(cash) + " WHERE rowid = 1");
      if (::write(done[1], &cash, 1) != 1) _exit(1);
    }
    _exit(0);  // as a kill: nothing closed
  }
  ::close(done[1]);
  KilledAtFlush outcome;
  char cash = 0;
  while (::read(done[0], &cash, 1) == 1) outcome.committed = cash;
  ::close(done[0]);
  int status = 0;
  waitpid(child, &status, 0);
  outcome.killed = WIFSIGNALED(status);
  return outcome;
}

// Killed at each flush of the run (its mark's included), the run loses
// nothing it committed: the start after it reads what its last commit
// left, or the commit under way at the kill.
TEST(LogMarks, AKillAtEachFlushOfAMarkedRunLosesNothingCommitted) {
  int kills = 0;
  for (int at = 1;; ++at) {
    SCOPED_TRACE("killed before flush " + std::to_string(at));
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    const KilledAtFlush run = MarkedRunKilledAtFlush(file, at);
    if (!run.killed) break;
    ++kills;
    const double cash = CashOf(file);
    const int next = run.committed == 0 ? 25 : run.committed + 5;
    EXPECT_TRUE(cash == (run.committed == 0 ? 12.5 : run.committed) || cash == next) << "Cash " << cash;
    EXPECT_FALSE(SomethingSetAside(file));
  }
  EXPECT_GE(kills, 4) << "the mark's two flushes and the commits' own";
}

// A copy taken by hand while no program had the file open, put back beside
// the log of a marked run killed at any of its flushes, is read as the copy
// holds it.
TEST(LogMarks, ACopyPutBackBesideARunKilledAtEachFlushIsReadAsItHoldsIt) {
  for (int at = 1;; ++at) {
    SCOPED_TRACE("killed before flush " + std::to_string(at));
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    fs::copy_file(file, folder / "copy.mdb");
    const KilledAtFlush run = MarkedRunKilledAtFlush(file, at);
    fs::copy_file(folder / "copy.mdb", file, fs::copy_options::overwrite_existing);
    EXPECT_EQ(CashOf(file), 12.5);
    if (!run.killed) break;
  }
}

// The disk gives out on the marks beside the file as the run's mark is put
// in (a write gets partway, then writes fail), and the renewal at the start
// fails too: the run goes on, and commits before it is killed. The start
// after it loses nothing the run committed.
TEST(LogMarks, AMarkThatCannotBeWrittenBesideTheFileLosesNothingCommitted) {
  for (const bool marks_kept : {true, false}) {
    SCOPED_TRACE(marks_kept ? "marks kept beside the file" : "no marks beside the file yet");
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    if (!marks_kept) fs::remove(file.string() + "-mark");
    KilledRun(file, db::JournalMode::Wal, Commit25, [] { db_test::ArmWriteFault("-mark"); });
    EXPECT_EQ(CashOf(file), 25);
    EXPECT_FALSE(SomethingSetAside(file));
  }
}

// A start after a kill finds the killed run's log holding something: the
// file is opened without a mark put in and renewed through SQLite once the
// log is read. Killed again, that run loses nothing; a copy of before put
// back beside its log is read as the copy.
TEST(LogMarks, AStartBesideAKilledRunsLogRenewsTheMarkThroughTheLog) {
  for (const bool put_back : {false, true}) {
    SCOPED_TRACE(put_back ? "the copy put back" : "a plain kill");
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    KilledRun(file, db::JournalMode::Wal, Commit25);
    fs::copy_file(file, folder / "copy.mdb");  // the file alone, its log left out
    ASSERT_TRUE(fs::file_size(file.string() + "-wal") > 0);
    KilledRun(file, db::JournalMode::Wal, [](db::Database& database) { database.Execute("UPDATE media SET Cash = 30 WHERE rowid = 1"); });
    if (put_back) fs::copy_file(folder / "copy.mdb", file, fs::copy_options::overwrite_existing);
    EXPECT_EQ(CashOf(file), put_back ? 12.5 : 30);
  }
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

namespace {

// Whether another program finds a lock of SQLite's on the file.
bool LockedForOthers(const fs::path& file) {
  const pid_t child = fork();
  if (child == 0) {
    const int fd = ::open(file.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;
    lock.l_len = 512;
    if (fd < 0 || ::fcntl(fd, F_GETLK, &lock) != 0) _exit(2);
    _exit(lock.l_type == F_UNLCK ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// What reads or writes the file's mark beside a connection of the same
// program holding the file (a second opening that fails on the lock, the
// holder renewing its own mark) leaves the holder's lock as it was:
// another program cannot write the file under it.
TEST(LogMarks, TheMarksLeaveTheLockOfAConnectionHoldingTheFile) {
  for (const db::JournalMode journal : {db::JournalMode::Wal, db::JournalMode::Rollback}) {
    SCOPED_TRACE(journal == db::JournalMode::Wal ? "write-ahead log" : "rollback journal");
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    db::Database held = db::Database::Open(file, TillLike(journal));
    Commit25(held);
    ASSERT_TRUE(LockedForOthers(file));
    db::OpenOptions quick = TillLike(db::JournalMode::Wal);
    quick.busy_timeout_ms = 0;
    EXPECT_THROW(db::Database::Open(file, quick), db::DbError);
    EXPECT_TRUE(LockedForOthers(file)) << "dropped by a second opening";
    held.RenewLogMarks();
    EXPECT_TRUE(LockedForOthers(file)) << "dropped by the holder's renewal of its mark";
  }
}

}  // namespace

namespace {

// The mark in the file's header, as SQLite keeps it (big-endian).
std::uint32_t HeaderMark(const fs::path& file) {
  const std::string bytes = db_test::ReadBytes(file).substr(68, 4);
  std::uint32_t mark = 0;
  for (const char byte : bytes) mark = (mark << 8) | static_cast<unsigned char>(byte);
  return mark;
}

// The database file and the files of its name beside it (`cp -p media.mdb
// media.mdb-*`), copied into `to`, as the owner keeps them.
void KeepFilesOfItsName(const fs::path& file, const fs::path& to) {
  fs::create_directories(to);
  const std::string name = file.filename().string();
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
    const std::string other = entry.path().filename().string();
    if (entry.is_regular_file() && (other == name || other.starts_with(name + "-"))) {
      fs::copy_file(entry.path(), to / other, fs::copy_options::overwrite_existing);
    }
  }
}

// `cp -p kept/media.mdb* .`
void CopyBack(const fs::path& kept, const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kept)) {
    fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

// A run that takes a daily copy of its file, commits 20 and ends soundly.
void SoundRunAfterADailyCopy(const fs::path& file, const fs::path& copy) {
  db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
  database.RenewLogMarks();
  database.CopyFileInto("main", copy);
  database.Execute("UPDATE media SET Cash = 20 WHERE rowid = 1");
}

// The way back after a run on a daily copy killed with its log holding
// work: the file kept before the copy, with the files of its name, brought
// back over it. The killed run's log is not the kept file's, whatever lies
// beside it: it is set aside, and the file is read as it was kept.
TEST(LogMarks, AKeptFileBroughtBackBesideTheLogOfARunOnTheCopyIsReadAsItWasKept) {
  for (const Case& c : kCases) {
    for (const bool with_its_marks : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (with_its_marks ? ", kept with its -mark" : ", kept alone"));
      db_test::TempFolder folder;
      const fs::path file = folder / "media.mdb";
      MakeFile(file);
      SoundRunAfterADailyCopy(file, folder / "MEDIA.MDB.daily");
      if (with_its_marks) {
        KeepFilesOfItsName(file, folder / "before-copy");
      } else {
        fs::create_directories(folder / "before-copy");
        fs::copy_file(file, folder / "before-copy" / "media.mdb");
      }
      fs::copy_file(folder / "MEDIA.MDB.daily", file, fs::copy_options::overwrite_existing);
      KilledRun(file, c.journal, c.work);
      ASSERT_TRUE(fs::exists(file.string() + "-wal") || fs::exists(file.string() + "-journal"));
      CopyBack(folder / "before-copy", folder / "");
      EXPECT_EQ(CashOf(file), 20);
      EXPECT_TRUE(SomethingSetAside(file)) << "the run's log is kept aside, not removed";
      // The file goes on as its own again: a kill loses nothing committed.
      KilledRun(file, c.journal, [](db::Database& database) { database.Execute("UPDATE media SET Cash = 30 WHERE rowid = 1"); });
      EXPECT_EQ(CashOf(file), 30);
    }
  }
}

// A file whose run ended soundly, written by a connection of another kind
// (not held alone, on the rollback journal) killed inside a transaction:
// its journal is its own, rolled back; nothing it committed is lost.
TEST(LogMarks, AWriterAfterASoundEndKeepsItsOwnJournal) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    db::Database database = db::Database::Open(file);
    Commit25ThenWriteMore(database);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(fs::exists(file.string() + "-journal"));
  EXPECT_EQ(CashOf(file), 25);
  EXPECT_FALSE(SomethingSetAside(file));
}

// Whatever the run's first commit of a file writes (a row, every row of a
// table at once, a table definition), the run's mark reaches the disk
// before it: the marks beside the file and its header (2 flushes), then the
// new log's 3.
TEST(LogMarks, TheRunsMarkIsFlushedBeforeAnyFirstCommit) {
  const std::pair<const char*, const char*> kFirstCommits[] = {
      {"a row changed", "UPDATE media SET Cash = 25 WHERE rowid = 1"},
      {"every row deleted", "DELETE FROM media"},
      {"a table made", "CREATE TABLE booked (Amount REAL)"},
      {"the file's own number set", "PRAGMA main.user_version = 7"},
  };
  for (const auto& [name, sql] : kFirstCommits) {
    SCOPED_TRACE(name);
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    MakeFile(file);
    db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
    db_test::ArmFlushKill(0);
    database.Execute(sql);
    EXPECT_EQ(db_test::DisarmFlushKill(), 3 + 2);
  }
}

// The marks cannot be flushed: the commit does not go on, and the file
// keeps what it held. Once they can, the next commit flushes them first.
TEST(LogMarks, NoCommitGoesOnBeforeTheMarksAreFlushed) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  {
    db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
    db_test::ArmFlushFault("media.mdb-mark");
    EXPECT_THROW(Commit25(database), db::DbError);
    db_test::DisarmFlushFault();
    EXPECT_EQ(database.OpenRecordset("media").Field("Cash").ToDouble(), 12.5);
    db_test::ArmFlushKill(0);
    Commit25(database);
    EXPECT_EQ(db_test::DisarmFlushKill(), 3 + 2);
  }
  EXPECT_EQ(CashOf(file), 25);
}

// The run's mark written beside the file where longer marks stood: the
// file is cut back to the one mark, the file's header holds it.
TEST(LogMarks, TheRunsMarkReplacesLongerMarksBesideTheFile) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  const std::string own = std::to_string(HeaderMark(file));
  db_test::WriteBytes(file.string() + "-mark", "4000000001\r\n4000000002\r\n4000000003\r\n" + own + "\r\n");
  db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
  EXPECT_EQ(db_test::ReadBytes(file.string() + "-mark"), std::to_string(HeaderMark(file)) + "\r\n");
  EXPECT_NE(std::to_string(HeaderMark(file)), own);
}

// A file with a second name (the owner's `cp -al` copy of the folder) is
// marked for the run as any other: the mark goes into its header as it
// opens, and its first commit flushes it as any first commit does.
TEST(LogMarks, AFileWithASecondNameTakesTheRunsMark) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  fs::create_directories(folder / "owner-copy");
  fs::create_hard_link(file, folder / "owner-copy" / "media.mdb");
  const std::uint32_t before = HeaderMark(file);
  db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
  EXPECT_NE(HeaderMark(file), before);
  EXPECT_EQ(db_test::ReadBytes(file.string() + "-mark"), std::to_string(HeaderMark(file)) + "\r\n");
  db_test::ArmFlushKill(0);
  Commit25(database);
  EXPECT_EQ(db_test::DisarmFlushKill(), 3 + 2);
}

// Something else put at the marks' name while the run goes (a pipe, a link
// to a file outside, a link to a device, a folder) is never opened: the
// run's commits go on, the thing is left as it is and named once.
TEST(LogMarks, SomethingElseAtTheMarksNameNeverStopsACommit) {
  for (const char* kind : {"pipe", "link to a file outside", "link to a device", "folder"}) {
    SCOPED_TRACE(kind);
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    const fs::path marks = file.string() + "-mark";
    const fs::path outside = folder / "note.txt";
    db_test::WriteBytes(outside, "kept\n");
    MakeFile(file);
    db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
    fs::remove(marks);
    if (std::string(kind) == "pipe") {
      ASSERT_EQ(::mkfifo(marks.c_str(), 0600), 0);
    } else if (std::string(kind) == "folder") {
      fs::create_directory(marks);
    } else {
      fs::create_symlink(std::string(kind) == "link to a device" ? fs::path("/dev/zero") : outside, marks);
    }
    EXPECT_NO_THROW(Commit25(database));
    EXPECT_NO_THROW(database.Execute("UPDATE media SET Cash = 30 WHERE rowid = 1"));
    EXPECT_TRUE(db::MarksNotAFile(file));
    EXPECT_EQ(db_test::ReadBytes(outside), "kept\n");
    EXPECT_TRUE(fs::is_fifo(marks) || fs::is_symlink(marks) || fs::is_directory(fs::symlink_status(marks)));
    // A copy taken and the marks renewed write nothing over it either.
    EXPECT_NO_THROW(database.BackupInto("main", folder / "copy.mdb"));
  }
}

// A file at the marks' name the till's user may not open (another user's,
// or with every right taken away), put there while the run goes: the run's
// first commit goes on, the file is left as it is and named with the cause.
TEST(LogMarks, AMarksFileTheTillMayNotOpenNeverStopsACommit) {
  if (!common_test::CanMakeOtherUsersFiles()) GTEST_SKIP() << "the till's user and another are made by the superuser";
  for (const bool other_owner : {true, false}) {
    SCOPED_TRACE(other_owner ? "another user's" : "mode 0000");
    db_test::TempFolder folder;
    const fs::path file = folder / "media.mdb";
    const fs::path marks = file.string() + "-mark";
    MakeFile(file);
    db::Database database = db::Database::Open(file, TillLike(db::JournalMode::Wal));
    const std::string kept = db_test::ReadBytes(marks);
    common_test::GiveToTillUser(file.parent_path());
    if (other_owner) {
      common_test::GiveTo(marks, common_test::kOtherUser);
    } else {
      fs::permissions(marks, fs::perms::none);
    }
    const int status = common_test::AsTillUser([&] {
      try {
        Commit25(database);
        database.Execute("UPDATE media SET Cash = 30 WHERE rowid = 1");
      } catch (const db::DbError&) {
        return 1;
      }
      if (!db::MarksLeftAlone(file)) return 2;
      const std::string note = db::MarksLeftAloneNote(file);
      return note.starts_with("media.mdb-mark: permission denied; it was left as it is") ? 0 : 3;
    });
    EXPECT_EQ(status, 0) << "1 a commit refused, 2 not left alone, 3 not named with its cause";
    EXPECT_EQ(db_test::ReadBytes(marks), kept);
  }
}

}  // namespace

namespace {

// The way back when the file was kept alone after its run was killed: its
// log was set aside at the copy's start; a run on the copy is killed too.
// What lies beside the file is moved aside, the kept file copied back, and
// its own log given its name again: the file comes back with all its run
// committed, the copy's run's log not read into it.
TEST(LogMarks, AFileKeptAloneComesBackWithItsOwnLogAfterAKillOnTheCopy) {
  db_test::TempFolder folder;
  const fs::path file = folder / "media.mdb";
  MakeFile(file);
  fs::copy_file(file, folder / "copy.mdb");
  KilledRun(file, db::JournalMode::Wal, Commit25);
  fs::create_directories(folder / "before-copy");
  fs::copy_file(file, folder / "before-copy" / "media.mdb");
  fs::copy_file(folder / "copy.mdb", file, fs::copy_options::overwrite_existing);
  KilledRun(file, db::JournalMode::Wal, [](db::Database& database) { database.Execute("UPDATE media SET Cash = 40 WHERE rowid = 1"); });
  ASSERT_TRUE(SomethingSetAside(file));
  fs::create_directories(folder / "after-copy");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder / "")) {
    if (entry.path().filename().string().starts_with("media.mdb-")) {
      fs::rename(entry.path(), folder / "after-copy" / entry.path().filename());
    }
  }
  CopyBack(folder / "before-copy", folder / "");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder / "after-copy")) {
    if (entry.path().filename().string().starts_with("media.mdb-wal.not-its-file-")) {
      fs::rename(entry.path(), file.string() + "-wal");
    }
  }
  EXPECT_EQ(CashOf(file), 25);
}

}  // namespace

// A park or a recall cut short after any of its file operations (a write,
// a flush, a rename, an unlink), by an error or by the process being
// killed: after the next start the sale is in exactly one place, open on
// this till or waiting in the storage folder, never both, never neither,
// and the counters the move changes are changed once or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "tests/tabs/storage_world.h"

namespace {

using namespace storage_test;

// Cut short after each file step in turn until one press runs through: the
// start leaves the sale open here or stored, never both or neither.
void CutShortAfterEveryFileStep(bool recall, const std::string& done, const std::string& not_done) {
  for (int step = 1;; ++step) {
    common_test::TempDataDir dir;
    Prepare(dir, recall);
    if (Press(dir.data(), step, false)) {
      EXPECT_EQ(WhereAfterStart(dir), done);
      EXPECT_GT(step, 8) << "a park or a recall takes at least that many file steps";
      break;
    }
    const std::string where = WhereAfterStart(dir);
    EXPECT_TRUE(where == not_done || where == done) << "cut after step " << step << ": " << where;
    EXPECT_EQ(WhereAfterStart(dir), where) << "a second start changes nothing";
  }
}

TEST(StorageCutShort, AParkCutShortAfterAnyFileStepLeavesTheSaleInOnePlace) {
  CutShortAfterEveryFileStep(false, "stored storage_num=42", "open storage_num=41");
}

TEST(StorageCutShort, ARecallCutShortAfterAnyFileStepLeavesTheSaleInOnePlace) {
  CutShortAfterEveryFileStep(true, "open storage_num=41", "stored storage_num=41");
}

// One press of STORAGE in a process killed outright after file step
// `step`: true when it was killed there (false: the press ended before).
bool PressKilledAfter(const common_test::TempDataDir& dir, int step) {
  return KilledInAChild([&] { return Press(dir.data(), step, true); });
}

// The process killed outright after each file step: true when it was
// killed there.
bool KilledAfter(int step, bool parked) {
  common_test::TempDataDir dir;
  Prepare(dir, parked);
  const bool killed = PressKilledAfter(dir, step);
  const std::string where = WhereAfterStart(dir);
  EXPECT_TRUE(where == "open storage_num=41" || where == (parked ? "stored storage_num=41" : "stored storage_num=42"))
      << (parked ? "recall" : "park") << " killed after step " << step << ": " << where;
  return killed;
}

TEST(StorageCutShort, AProcessKilledDuringAParkLeavesTheSaleInOnePlace) {
  int step = 1;
  while (KilledAfter(step, false)) ++step;
  EXPECT_GT(step, 8);
}

TEST(StorageCutShort, AProcessKilledDuringARecallLeavesTheSaleInOnePlace) {
  int step = 1;
  while (KilledAfter(step, true)) ++step;
  EXPECT_GT(step, 8);
}

// media.mdb put back by hand, the till off, from a copy taken before a park
// or a recall killed after any of its file steps: the record of the move
// went with it, and the start still finds the sale in exactly one place, a
// second start changing nothing. True when a kill left the disk as `between`
// says (the move half done).
bool KilledThenMediaPutBackLeavesTheSaleInOnePlace(bool recall,
                                                    const std::function<bool(const common_test::TempDataDir&)>& between) {
  bool seen_between = false;
  for (int step = 1; step < 40; ++step) {
    common_test::TempDataDir dir;
    Prepare(dir, recall);
    const fs::path copy = dir.path("copy-of-media.mdb");
    fs::copy_file(dir.path("media.mdb"), copy);
    const bool killed = PressKilledAfter(dir, step);
    seen_between |= killed && between(dir);
    fs::copy_file(copy, dir.path("media.mdb"), fs::copy_options::overwrite_existing);
    for (const char* log : {"media.mdb-wal", "media.mdb-shm"}) fs::remove(dir.path(log));
    const std::string where = WhereAfterStart(dir);
    EXPECT_TRUE(where == "open storage_num=41" || where == "stored storage_num=41")
        << (recall ? "recall" : "park") << " killed after step " << step << ", media.mdb put back: " << where;
    EXPECT_EQ(WhereAfterStart(dir), where) << "a second start changes nothing";
    if (!killed) break;
  }
  return seen_between;
}

TEST(StorageCutShort, ARecallKilledThenMediaPutBackFromACopyLeavesTheSaleInOnePlace) {
  EXPECT_TRUE(KilledThenMediaPutBackLeavesTheSaleInOnePlace(
      true, [](const auto& dir) { return dir.Exists("SALE.NEW") && dir.Exists("STORAGE.RCL"); }))
      << "no kill fell between the open and the recall's end";
}

TEST(StorageCutShort, AParkKilledThenMediaPutBackFromACopyLeavesTheSaleInOnePlace) {
  EXPECT_TRUE(KilledThenMediaPutBackLeavesTheSaleInOnePlace(
      false, [](const auto& dir) { return dir.Exists(kShare) && dir.Exists("SALE.PRK"); }))
      << "no kill fell between the sale taking its name and the park's end";
}

// The data directory with the storage till's share found at another path
// at the next start (a copy restored elsewhere, another mount point): a
// park or a recall cut short after any file step still ends with the sale
// in one place, nothing left hidden under a temporary name.
TEST(StorageCutShort, AMoveCutShortEndsInOnePlaceWithItsFoldersAtAnotherPath) {
  for (const bool recall : {false, true}) {
    SCOPED_TRACE(recall ? "recall" : "park");
    for (int step = 1;; ++step) {
      common_test::TempDataDir dir;
      Prepare(dir, recall);
      const bool ran = Press(dir.data(), step, false);
      common_test::TempDataDir moved;
      fs::remove_all(moved.data().root());
      fs::rename(dir.data().root(), moved.data().root());
      moved.Write("SITE.INI", "TILLS_ROOT=" + moved.path("tills").string() + "\n");
      for (const char* journal : {"STORAGE.PRK", "STORAGE.RCL"}) {
        if (moved.Exists(journal)) {
          EXPECT_EQ(moved.Read(journal).find(dir.data().root().string()), std::string::npos)
              << journal << " names a whole path: " << moved.Read(journal);
        }
      }
      const std::string where = WhereAfterStart(moved);
      EXPECT_TRUE(where == "open storage_num=41" || where == (recall ? "stored storage_num=41" : "stored storage_num=42"))
          << "cut after step " << step << ": " << where;
      EXPECT_EQ(WhereAfterStart(moved), where) << "a second start changes nothing";
      if (ran) break;
    }
  }
}

// A park whose storage folder cannot be reached at the next start waits,
// the sale kept on this till's disk, and is finished once it can.
TEST(StorageCutShort, AParkWaitsForItsStorageFolderAndIsFinishedLater) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  const int commit = ParkCommitStep();
  ASSERT_GT(commit, 0);
  EXPECT_FALSE(Press(dir.data(), commit, false));
  fs::rename(dir.path("tills/10.0.0.77"), dir.path("tills/aside"));
  fs::create_directories(dir.path("tills/10.0.0.77"));  // an empty mount point
  {
    basic::TestClock clock = SaleClock();
    Program program(dir.data(), clock);
    program.form.Show();
    EXPECT_FALSE(program.till.state.sale_active);
    EXPECT_TRUE(dir.Exists("SALE.PRK")) << "the sale is kept here meanwhile";
  }
  fs::remove(dir.path("tills/10.0.0.77"));
  fs::rename(dir.path("tills/aside"), dir.path("tills/10.0.0.77"));
  EXPECT_EQ(WhereAfterStart(dir), "stored storage_num=42");
}

// Each step in turn reports an I/O error once it is done (a rename done,
// then its folder's sync failing): what the press shows agrees with the
// disk, and after the next start the sale is in one place.
void IoErrorAfterEveryStep(bool recall, const std::string& done, const std::string& not_done) {
  for (int step = 1;; ++step) {
    common_test::TempDataDir dir;
    Prepare(dir, recall);
    int steps = 0;
    const PressOutcome press = PressWith(dir.data(), [&](CutShortForm& form) {
      form.fail_at = step;
      form.on_step = [&steps] { ++steps; };
    });
    const std::string& open = done.starts_with("open") ? done : not_done;
    const std::string& stored = done.starts_with("open") ? not_done : done;
    EXPECT_EQ(WhereAfterStart(dir), press.open ? open : stored)
        << "error after step " << step << ": the screen showed the sale " << (press.open ? "open" : "gone");
    if (steps < step) break;
    ASSERT_LT(step, 40);
  }
}

TEST(StorageIoError, EveryStepOfAParkReportingAnErrorLeavesTheSaleWhereTheScreenSays) {
  IoErrorAfterEveryStep(false, "stored storage_num=42", "open storage_num=41");
}

TEST(StorageIoError, EveryStepOfARecallReportingAnErrorLeavesTheSaleWhereTheScreenSays) {
  IoErrorAfterEveryStep(true, "open storage_num=41", "stored storage_num=41");
}

// After a start: the taken file back under its name, the later sale open
// here untouched, nothing booked.
void ExpectPutBackBesideLaterSale(const common_test::TempDataDir& dir, const std::string& later) {
  (void)Start(dir);
  EXPECT_EQ(dir.Read(kShare), kSale) << "the taken file is back under its name";
  EXPECT_EQ(dir.Read("SALE.NEW"), later);
  EXPECT_FALSE(dir.Exists("STORAGE.RCL"));
  EXPECT_EQ(Counters(dir), kCountersBefore);
}

// SALE.NEW's write really fails (its temporary file is gone before it takes
// the name) and so does the put back (another till parked 341 meanwhile):
// the journal waits, and a later sale's SALE.NEW is never taken for the
// recalled one.
TEST(StorageIoError, ARecallWhoseWriteAndPutBackFailKeepsTheTakenFileFromALaterSale) {
  common_test::TempDataDir dir;
  Prepare(dir, true);
  const std::string other = "\"102\",\"TEA\",1,9,1,0,0\r\n";
  const PressOutcome press = PressWith(dir.data(), [&](CutShortForm& form) {
    form.on_step = [&] {
      for (const fs::directory_entry& entry : fs::directory_iterator(dir.data().root())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".SALE.NEW.")) {
          fs::remove(entry.path());
          dir.Write(kShare, other);
        }
      }
    };
  });
  EXPECT_FALSE(press.open);
  EXPECT_EQ(press.messages, std::vector<std::string>{"Storage could not be recalled....it stays stored"});
  const std::string later = "\"101\",\"BURGER\",1,45,9,0,0\r\n";
  dir.Write("SALE.NEW", later);
  (void)Start(dir);
  EXPECT_EQ(dir.Read("SALE.NEW"), later);
  EXPECT_EQ(Counters(dir), kCountersBefore);
  EXPECT_TRUE(dir.Exists("STORAGE.RCL")) << "the recall waits for its name";
  fs::remove(dir.path(kShare));
  ExpectPutBackBesideLaterSale(dir, later);
}

// A parked file changed between the recall's check and its take goes back
// unread; nothing opens and nothing is booked.
TEST(StorageRace, AParkedFileSwappedBeforeTheTakeIsPutBack) {
  common_test::TempDataDir dir;
  Prepare(dir, true);
  const std::string swapped = "\"101\",\"BURGER\",1,45,1,0,0\r\n\"-1\",\"VOID\",0,0,1,0,0\r\n";
  const PressOutcome press = PressWith(dir.data(), [&](CutShortForm& form) {
    form.on_step = [&] {
      if (form.steps == 1) dir.Write(kShare, swapped);
    };
  });
  EXPECT_FALSE(press.open);
  EXPECT_EQ(press.messages, std::vector<std::string>{"Storage could not be recalled....it stays stored"});
  EXPECT_EQ(dir.Read(kShare), swapped);
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(Counters(dir), kCountersBefore);
  EXPECT_EQ(WhereAfterStart(dir), "stored but changed storage_num=41");
}

// Another till parks a sale under the name while this park's copy is
// staged: that sale stays, this one stays open here, and the copy this
// park put in the till's own STORAGE folder goes with it.
TEST(StorageRace, AParkNeverTakesANameAnotherTillTookMeanwhile) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  const std::string other = "\"102\",\"TEA\",1,9,1,0,0\r\n";
  const PressOutcome press = PressWith(dir.data(), [&](CutShortForm& form) {
    form.on_step = [&] {
      for (const fs::directory_entry& entry : fs::directory_iterator(dir.path("tills/10.0.0.77/STORAGE"))) {
        if (entry.path().filename().string().starts_with(".341.txt") && !dir.Exists(kShare)) dir.Write(kShare, other);
      }
    };
  });
  EXPECT_TRUE(press.open);
  EXPECT_EQ(press.messages, std::vector<std::string>{"Storage 341 is still in use....sale not stored"});
  EXPECT_EQ(dir.Read(kShare), other);
  EXPECT_EQ(dir.Read("SALE.NEW"), kSale);
  EXPECT_FALSE(dir.Exists("STORAGE/341.txt")) << "no copy is left to be recalled from this till";
  EXPECT_EQ(Counters(dir), kCountersBefore);
  EXPECT_EQ(WhereAfterStart(dir), "both or neither but changed storage_num=41") << "open here, the other sale stored";
}

// A park the start finishes whose name another till took meanwhile opens
// the sale here again, as the park itself does.
TEST(StorageRace, AParkFinishedAtTheStartOverATakenNameReopensTheSale) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  const int commit = ParkCommitStep();
  ASSERT_GT(commit, 0);
  EXPECT_FALSE(Press(dir.data(), commit, false));
  const std::string other = "\"102\",\"TEA\",1,9,1,0,0\r\n";
  dir.Write(kShare, other);
  EXPECT_TRUE(Start(dir));
  EXPECT_EQ(dir.Read(kShare), other);
  EXPECT_EQ(dir.Read("SALE.NEW"), kSale);
  EXPECT_FALSE(dir.Exists("SALE.PRK"));
  EXPECT_FALSE(dir.Exists("STORAGE/341.txt"));
  EXPECT_EQ(Counters(dir), kCountersBefore);
  EXPECT_NE(ActivityLog(dir).find("STORAGE 341 NAME IN USE, SALE REOPENED"), std::string::npos) << ActivityLog(dir);
}

// A recall cut short once it took the file, with the share unreachable at
// the next start: a sale rung meanwhile is never taken for the recalled one.
TEST(StorageRace, ARecallWaitingForItsShareNeverTakesALaterSaleForItsOwn) {
  common_test::TempDataDir dir;
  Prepare(dir, true);
  const int taken = FirstStepWhere(true, [](const auto& probe) { return !probe.Exists(kShare); });
  ASSERT_GT(taken, 0);
  EXPECT_FALSE(Press(dir.data(), taken, false));
  UnmountShare(dir);
  EXPECT_FALSE(Start(dir));
  const std::string later = "\"102\",\"TEA\",1,9,1,0,0\r\n";
  dir.Write("SALE.NEW", later);
  MountShare(dir);
  ExpectPutBackBesideLaterSale(dir, later);
}

// A park undone while its share is unreachable leaves its staged copy
// there; a later start that reaches the share removes it.
TEST(StorageLeftovers, AStagedCopyOnAnUnreachableShareGoesAtALaterStart) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  const int commit = ParkCommitStep();
  ASSERT_GT(commit, 1);
  EXPECT_FALSE(Press(dir.data(), commit - 1, false));
  const auto staged_copies = [&dir](const char* till) {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path(std::string("tills/") + till + "/STORAGE"))) {
      count += entry.path().filename().string().starts_with(".341.txt.orvex-tmp-");
    }
    return count;
  };
  ASSERT_EQ(staged_copies("10.0.0.77"), 1);
  UnmountShare(dir);
  EXPECT_TRUE(Start(dir)) << "the sale never left";
  EXPECT_EQ(staged_copies("aside"), 1);
  MountShare(dir);
  EXPECT_EQ(WhereAfterStart(dir), "open storage_num=41");
  EXPECT_EQ(staged_copies("10.0.0.77"), 0);
}

// A recall whose taken file the share will not let go (here a folder has
// taken its place): the sale is open here, and once it is closed the next
// start does not put it back in storage, where it would be sold again.
TEST(StorageLeftovers, ATakenFileThatCannotBeRemovedNeverGoesBackOnceTheSaleIsClosed) {
  common_test::TempDataDir dir;
  Prepare(dir, true);
  const fs::path share = dir.path("tills/10.0.0.77/STORAGE");
  const PressOutcome press = PressWith(dir.data(), [&](CutShortForm& form) {
    form.on_step = [&] {
      if (!dir.Exists("SALE.NEW")) return;
      for (const fs::directory_entry& entry : fs::directory_iterator(share)) {
        if (!entry.is_regular_file() || !entry.path().filename().string().starts_with(".341.txt")) continue;
        fs::remove(entry.path());
        fs::create_directories(entry.path() / "held");
      }
    };
  });
  EXPECT_TRUE(press.open);
  fs::remove(dir.path("SALE.NEW"));  // the sale closed before the next start
  EXPECT_FALSE(Start(dir));
  EXPECT_FALSE(dir.Exists(kShare)) << "the sold sale waits in storage again";
  EXPECT_FALSE(dir.Exists("STORAGE.RCL"));
}

// Journals another hand wrote: none deletes, moves or books anything, each
// is logged as damaged and goes, and storage goes on.
TEST(StorageJournalFromOutside, AForgedJournalMovesAndBooksNothing) {
  const std::string share = "tills/10.0.0.77/STORAGE/";
  const std::string marked = ".341.txt.orvex-tmp-abcdefghijklmnop";
  struct Case {
    const char* journal;
    std::string name;
    std::string staged;
    std::string change;
  } cases[] = {
      {"STORAGE.RCL", "341", share + "512.txt", "0,0,99,990000,9,90000"},
      {"STORAGE.RCL", "341", "NOTES.TXT", "0,0,0,0,0,0"},
      {"STORAGE.PRK", "341", share + "512.txt", "41,42,-4,0,0,0"},
      {"STORAGE.PRK", "../../NOTES", share + marked, "41,42,0,0,0,0"},
      {"STORAGE.RCL", "341", "tills/10.0.0.99/STORAGE/" + marked, "0,0,7,70000,0,0"},
      {"STORAGE.PRK", "512", share + marked, "41,42,0,0,0,0"},
      // As the previous build wrote them (absolute figures, no change): they
      // must name what any journal names.
      {"STORAGE.RCL", "341", share + "512.txt", ""},
      {"STORAGE.RCL", "341", "NOTES.TXT", ""},
      {"STORAGE.PRK", "../../NOTES", share + marked, ""},
      {"STORAGE.RCL", "341", "tills/10.0.0.99/STORAGE/" + marked, ""},
      {"STORAGE.PRK", "512", share + marked, ""},
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    Prepare(dir, true);
    const std::string waiting = "\"102\",\"TEA\",1,9,1,0,0\r\n";
    dir.Write(share + "512.txt", waiting);
    dir.Write("NOTES.TXT", "mine\r\n");
    dir.Write(share + marked, waiting);
    dir.Write("tills/10.0.0.99/media.mdb", "");
    dir.Write("tills/10.0.0.99/STORAGE/" + marked, waiting);
    const std::string host = c.staged.starts_with("tills/10.0.0.99") ? "10.0.0.99" : "10.0.0.77";
    const std::string staged = c.staged.starts_with("tills/") || c.staged == "NOTES.TXT" ? dir.path(c.staged).string()
                                                                                       : c.staged;
    const std::string head = "NAME=" + c.name + "\r\nHOST=" + host + "\r\nSTAGED=" + staged;
    dir.Write(c.journal, c.change.empty() ? head + "\r\nBEFORE=41,0,0,0,0\r\nAFTER=42,-99,-990000,9,90000\r\n"
                                                   "SALE_FILE_NOT_WRITTEN=0\r\n"
                                          : head + "\r\nCHANGE=" + c.change + "\r\nBOOKED=1\r\nSALE_FILE=\r\n");
    const std::string where = WhereAfterStart(dir);
    // The marked temporary is another till's, and stays.
    EXPECT_EQ(where, "stored, a temporary file left on the share storage_num=41") << c.journal << " " << c.staged;
    EXPECT_EQ(dir.Read(share + "512.txt"), waiting);
    EXPECT_EQ(dir.Read("NOTES.TXT"), "mine\r\n");
    EXPECT_EQ(dir.Read("tills/10.0.0.99/STORAGE/" + marked), waiting);
    EXPECT_EQ(Counters(dir), kCountersBefore) << c.journal << " " << c.staged;
    EXPECT_NE(ActivityLog(dir).find("STORAGE JOURNAL DAMAGED"), std::string::npos) << c.journal << " " << c.staged;
    const PressOutcome recall = PressWith(dir.data(), [](CutShortForm&) {});
    EXPECT_TRUE(recall.open) << "storage goes on: " << c.journal << " " << c.staged;
  }
}

// A journal that names this very sale's marked temporary on the storage
// host is taken: the sale goes back under its name; its figures are not.
TEST(StorageJournalFromOutside, AJournalNamingTheSalesMarkedTemporaryPutsItBackAndBooksNothing) {
  common_test::TempDataDir dir;
  Prepare(dir, true);
  const fs::path staged = dir.path("tills/10.0.0.77/STORAGE/.341.txt.orvex-tmp-abcdefghijklmnop");
  fs::rename(dir.path(kShare), staged);
  dir.Write("STORAGE.RCL", "NAME=341\r\nHOST=10.0.0.77\r\nSTAGED=" + staged.string() +
                               "\r\nCHANGE=0,0,99,990000,9,90000\r\nBOOKED=1\r\nSALE_FILE=\r\n");
  EXPECT_EQ(WhereAfterStart(dir), "stored storage_num=41");
  EXPECT_EQ(Counters(dir), kCountersBefore);
  EXPECT_EQ(ActivityLog(dir).find("STORAGE JOURNAL DAMAGED"), std::string::npos);
}

// A journal as the previous build wrote it: its figures were the counters
// before and after the move, and a recall's start that found no SALE.NEW
// said so in its last line.
constexpr const char* kStaged = "tills/10.0.0.77/STORAGE/.341.txt.orvex-tmp-abcdefghijklmnop";

std::string PreviousBuildJournal(const common_test::TempDataDir& dir, bool sale_file_not_written) {
  return "NAME=341\r\nHOST=10.0.0.77\r\nSTAGED=" + dir.path(kStaged).string() +
         "\r\nBEFORE=41,4,0,0,0\r\nAFTER=42,99,990000,9,90000\r\nSALE_FILE_NOT_WRITTEN=" +
         (sale_file_not_written ? "1" : "0") + "\r\n";
}

// After a start, and the same after a second one: the sale `where`, the
// journal taken and `logged`, nothing booked.
void ExpectTakenAtTheStart(const common_test::TempDataDir& dir, const std::string& where, const std::string& logged,
                           const std::string& what) {
  EXPECT_EQ(WhereAfterStart(dir), where) << what;
  EXPECT_EQ(WhereAfterStart(dir), where) << "a second start changes nothing: " << what;
  EXPECT_EQ(Counters(dir), kCountersBefore) << what;
  EXPECT_EQ(ActivityLog(dir).find("STORAGE JOURNAL DAMAGED"), std::string::npos) << what;
  EXPECT_NE(ActivityLog(dir).find(logged), std::string::npos) << what << ": " << ActivityLog(dir);
}

// A recall the previous build cut short once it took the parked file: the
// sale stays open here when its SALE.NEW was written, else the taken file
// goes back under its name; the journal's figures are never booked.
TEST(StorageJournalOfThePreviousBuild, ARecallCutShortEndsInOnePlace) {
  struct Case {
    const char* what;
    bool sale_file_written;
    bool taken_file_left;
    const char* where;
    const char* logged;
  } cases[] = {
      {"SALE.NEW written", true, true, "open storage_num=41", "STORAGE 341 COUNTERS NOT BOOKED  "},
      {"SALE.NEW written, the taken file removed", true, false, "open storage_num=41", "STORAGE 341 RECALLED  "},
      {"SALE.NEW not written", false, true, "stored storage_num=41", "STORAGE 341 NOT RECALLED, STILL STORED  "},
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    Prepare(dir, true);
    if (c.taken_file_left) {
      fs::rename(dir.path(kShare), dir.path(kStaged));
    } else {
      fs::remove(dir.path(kShare));
    }
    if (c.sale_file_written) dir.Write("SALE.NEW", kSale);
    dir.Write("STORAGE.RCL", PreviousBuildJournal(dir, false));
    ExpectTakenAtTheStart(dir, c.where, c.logged, c.what);
  }
}

// A recall the previous build cut short before its SALE.NEW was written
// never takes a later sale's SALE.NEW for its own: neither when its start
// had said so in the journal, nor when the new build's first start cannot
// reach the share and a sale is rung before the next.
TEST(StorageJournalOfThePreviousBuild, ARecallWhoseSaleFileWasNotWrittenNeverTakesALaterSale) {
  const std::string later = "\"102\",\"TEA\",1,9,1,0,0\r\n";
  {
    common_test::TempDataDir dir;
    Prepare(dir, true);
    fs::rename(dir.path(kShare), dir.path(kStaged));
    dir.Write("STORAGE.RCL", PreviousBuildJournal(dir, true));
    dir.Write("SALE.NEW", later);
    ExpectPutBackBesideLaterSale(dir, later);
  }
  common_test::TempDataDir dir;
  Prepare(dir, true);
  fs::rename(dir.path(kShare), dir.path(kStaged));
  dir.Write("STORAGE.RCL", PreviousBuildJournal(dir, false));
  UnmountShare(dir);
  EXPECT_FALSE(Start(dir));
  dir.Write("SALE.NEW", later);
  MountShare(dir);
  ExpectPutBackBesideLaterSale(dir, later);
}

// A park the previous build cut short: its sale had left SALE.NEW once
// SALE.PRK is there, and is then stored (its staged file takes its name, or
// had taken it); before that it stays open here and the staged file goes.
TEST(StorageJournalOfThePreviousBuild, AParkCutShortEndsInOnePlace) {
  struct Case {
    const char* what;
    bool parked_out;
    bool staged;
    const char* where;
    const char* logged;
  } cases[] = {
      {"staged, the sale still in SALE.NEW", false, true, "open storage_num=41", "STORAGE 341 COUNTERS NOT BOOKED  "},
      {"staged, the sale in SALE.PRK", true, true, "stored storage_num=41", "STORAGE 341 STORED  "},
      {"published, SALE.PRK left", true, false, "stored storage_num=41", "STORAGE 341 STORED  "},
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    Prepare(dir, false);
    if (c.parked_out) fs::rename(dir.path("SALE.NEW"), dir.path("SALE.PRK"));
    dir.Write(c.staged ? kStaged : kShare, kSale);
    dir.Write("STORAGE.PRK", PreviousBuildJournal(dir, false));
    ExpectTakenAtTheStart(dir, c.where, c.logged, c.what);
  }
}

// A damaged journal beside the parked-out sale: a park cut short once its
// sale left SALE.NEW is finished from the till's own record; SALE.PRK that
// no park of this till accounts for opens here again. Neither blocks the
// next park.
TEST(StorageJournalFromOutside, ADamagedParkJournalBesideSalePrkLeavesTheSaleInOnePlace) {
  const int commit = ParkCommitStep();
  ASSERT_GT(commit, 0);
  common_test::TempDataDir cut;
  Prepare(cut, false);
  EXPECT_FALSE(Press(cut.data(), commit, false));
  cut.Write("STORAGE.PRK", "garbage\r\n");
  EXPECT_EQ(WhereAfterStart(cut), "stored storage_num=42");
  EXPECT_NE(ActivityLog(cut).find("STORAGE JOURNAL DAMAGED"), std::string::npos);

  common_test::TempDataDir forged;
  Prepare(forged, false);
  fs::rename(forged.path("SALE.NEW"), forged.path("SALE.PRK"));
  forged.Write("STORAGE.PRK", "garbage\r\n");
  EXPECT_EQ(WhereAfterStart(forged), "open storage_num=41");
  const PressOutcome park = PressWith(forged.data(), [](CutShortForm&) {});
  EXPECT_FALSE(park.open) << "parked";
  EXPECT_EQ(forged.Read(kShare), kSale);
}

}  // namespace

// A parked sale is in one place across any kill of a park or a recall: the
// program is killed before each file call and after each commit of the
// press, both databases are put back from a copy taken before it (or not),
// and the till starts with the storage till reachable (or not, then again
// once it is). What the files then hold must be one of the two places a
// sale may be: open here in SALE.NEW, with no parked file of it left that
// a recall could take; or parked on the storage till, with at most the
// copy this till keeps of a sale it parked. Never both, never neither, and
// nothing left under a temporary name once the storage till is reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/file_call_faults.h"
#include "tests/app/killed_key.h"
#include "tests/tabs/storage_world.h"

namespace {

using namespace storage_test;

struct Case {
  bool recall = false;
  bool own_storage = false;  // this till is its own storage till
  bool put_back = false;     // both databases put back from a copy after the kill
  bool storage_off = false;  // the storage till cannot be reached at the first start
  bool at_commit = false;    // killed after each commit, else before each file call
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  return std::string(c.recall ? "Recall" : "Park") + (c.own_storage ? "OwnStorage" : "OtherTillsStorage") +
         (c.put_back ? "DatabasesPutBack" : "") + (c.storage_off ? "StorageOffAtStart" : "") +
         (c.at_commit ? "KilledAfterEachCommit" : "KilledBeforeEachFileCall");
}

// The storage folder the sale is parked in, and this till's own.
std::string ShareFolder(const Case& c) { return c.own_storage ? "STORAGE" : "tills/10.0.0.77/STORAGE"; }
std::string ShareFile(const Case& c) { return ShareFolder(c) + "/341.txt"; }

// The sale open here (park) or parked as 341 by this till (recall): on
// another till, with this till's own copy beside; or here.
void World(const common_test::TempDataDir& dir, const Case& c) {
  Prepare(dir, c.recall);
  fs::create_directories(dir.path("STORAGE"));
  if (c.own_storage) {
    basic::TestClock clock = SaleClock();
    Program program(dir.data(), clock);
    program.till.veldo().Execute("UPDATE media SET storage_ip = 'localhost' WHERE rowid = 1");
    if (c.recall) fs::rename(dir.path(kShare), dir.path("STORAGE/341.txt"));
  } else if (c.recall) {
    dir.Write("STORAGE/341.txt", kSale);
  }
}

fs::path CopyFolder(const common_test::TempDataDir& dir) { return dir.data().root().parent_path() / "copy"; }

void CopyDatabases(const common_test::TempDataDir& dir) {
  fs::create_directories(CopyFolder(dir));
  for (const char* name : {"media.mdb", "veldo.mdb"}) fs::copy_file(dir.path(name), CopyFolder(dir) / name);
}

// As README has it: the copy over each file, the logs beside removed.
void PutDatabasesBack(const common_test::TempDataDir& dir) {
  for (const char* name : {"media.mdb", "veldo.mdb"}) {
    fs::copy_file(CopyFolder(dir) / name, dir.path(name), fs::copy_options::overwrite_existing);
    for (const char* log : {"-wal", "-shm", "-journal"}) fs::remove(dir.path(std::string(name) + log));
  }
}

// One press of STORAGE in a child killed at point `at`; false when the
// press ran through.
bool KilledInPress(const common_test::TempDataDir& dir, int at, bool at_commit) {
  basic::TestClock clock = SaleClock();
  std::unique_ptr<Program> program;
  return app_test::KilledInKey(
      at, at_commit,
      [&]() -> Till& {
        program = std::make_unique<Program>(dir.data(), clock);
        program->form.Show();
        if (!program->till.state.sale_active) {
          program->form.Text5.SetText("341");
          program->till.state.clerk_number = 1;
        }
        program->form.Frame5.SetVisible(true);
        return program->till;
      },
      [&] { program->form.storage_Click(); });
}

// One recall of 341 with the storage till off (its boxes answered) in a
// child killed before its `at`th file call; false when it ran through. A
// throw ends the child, never runs the test on in it.
bool KilledInRecall(const common_test::TempDataDir& dir, int at) {
  basic::TestClock clock = SaleClock();
  std::unique_ptr<Program> program;
  return app_test::KilledInKey(
      at, false,
      [&]() -> Till& {
        program = std::make_unique<Program>(dir.data(), clock);
        program->form.Show();
        program->form.Text5.SetText("341");
        program->till.state.clerk_number = 1;
        program->form.Frame5.SetVisible(true);
        for (int n = 0; n < 3; ++n) program->dialogs.QueueAnswer(forms::vbOK);
        return program->till;
      },
      [&] {
        try {
          program->form.storage_Click();
        } catch (...) {
          _exit(4);
        }
      });
}

bool HoldsTheSale(const common_test::TempDataDir& dir, const std::string& name) {
  return fs::is_regular_file(dir.path(name)) && dir.Read(name) == kSale;
}

// A start: whether it shows the sale open, and storage_num after it.
struct Started {
  bool open = false;
  std::string storage_num;
};

Started StartTill(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  program.form.Show();
  Started started;
  started.open = program.till.state.sale_active && HoldsTheSale(dir, "SALE.NEW") &&
                 program.till.state.balance_due == basic::Currency::FromInt(45);
  started.storage_num = program.till.media().OpenRecordset("media").Field("storage_num").ToString();
  return started;
}

// What stands against the rulings once a start reached the storage till;
// empty when the sale is in one place.
std::string Faults(const common_test::TempDataDir& dir, const Case& c, const Started& started) {
  std::string faults;
  const bool on_share = HoldsTheSale(dir, ShareFile(c));
  const bool local_copy = !c.own_storage && HoldsTheSale(dir, "STORAGE/341.txt");
  if (started.open && (on_share || local_copy)) {
    faults += "open here and still recallable from " + std::string(on_share ? ShareFile(c) : "STORAGE/341.txt") + "; ";
  }
  if (!started.open && !on_share) faults += "neither open here nor parked; ";
  std::vector<std::string> folders = {".", "STORAGE"};
  if (!c.own_storage) folders.push_back(ShareFolder(c));
  for (const std::string& folder : folders) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path(folder))) {
      const std::string name = entry.path().filename().string();
      if (name.find(".orvex-tmp-") != std::string::npos) faults += "temporary " + folder + "/" + name + " left; ";
    }
  }
  for (const char* left : {"SALE.PRK", "STORAGE.PRK", "STORAGE.RCL"}) {
    if (dir.Exists(left)) faults += std::string(left) + " left; ";
  }
  // The storage number moves with a new name parked, and only then; a
  // copy put back holds the number before.
  const bool new_name_parked = !c.recall && !started.open && !c.put_back;
  if (started.storage_num != (new_name_parked ? "42" : "41")) faults += "storage_num " + started.storage_num + "; ";
  return faults;
}

class StorageInOnePlace : public ::testing::TestWithParam<Case> {
 protected:
  // Kill points 1, 2, ... until the press runs through; the press run
  // through is checked too.
  void KillAtEachPoint() {
    const Case& c = GetParam();
    int at = 1;
    int failed_points = 0;
    for (;; ++at) {
      common_test::TempDataDir dir;
      World(dir, c);
      if (c.put_back) CopyDatabases(dir);
      const bool killed = KilledInPress(dir, at, c.at_commit);
      const std::string where = std::string(killed ? "killed at " : "run through after ") +
                                (c.at_commit ? "commit " : "file call ") + std::to_string(at);
      if (c.put_back) PutDatabasesBack(dir);
      bool open_at_first = false;
      if (c.storage_off) {
        UnmountShare(dir);
        open_at_first = StartTill(dir).open;
        if (open_at_first) {
          EXPECT_FALSE(HoldsTheSale(dir, "STORAGE/341.txt"))
              << where << ": open here and recallable from this till's STORAGE/341.txt";
        }
        MountShare(dir);
      }
      const Started started = StartTill(dir);
      EXPECT_EQ(Faults(dir, c, started), "") << where;
      if (open_at_first) EXPECT_TRUE(started.open) << where << ": open at a start, parked at the next";
      const Started again = StartTill(dir);
      EXPECT_EQ(again.open, started.open) << where << ": a second start moved the sale";
      EXPECT_EQ(Faults(dir, c, again), "") << where << ", after a second start";
      if (!killed) break;
      // A few points that fail tell enough.
      if (::testing::Test::HasFailure() && ++failed_points == 3) return;
    }
    EXPECT_GT(at, c.at_commit ? 1 : 8) << "the press was killed somewhere";
  }
};

TEST_P(StorageInOnePlace, AfterAKillThePutBackAndTheStart) { KillAtEachPoint(); }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const bool recall : {false, true}) {
    for (const bool own_storage : {false, true}) {
      for (const bool put_back : {false, true}) {
        for (const bool storage_off : {false, true}) {
          // This till's own storage is always reached.
          if (own_storage && storage_off) continue;
          for (const bool at_commit : {false, true}) cases.push_back({recall, own_storage, put_back, storage_off, at_commit});
        }
      }
    }
  }
  return cases;
}

// A park killed once this till's copy STORAGE/341.txt is written and before
// the storage till has the sale, the databases put back, a start: the sale
// is open here, and with the storage till off afterwards its number finds
// nothing to recall on this till, so it cannot be sold a second time.
TEST(StorageInOnePlaceAfterAPutBack, AParkKilledBeforeTheStorageTillHadTheSaleLeavesNoCopyToRecall) {
  const Case park;
  int at = 1;
  for (;; ++at) {
    common_test::TempDataDir dir;
    World(dir, park);
    CopyDatabases(dir);
    ASSERT_TRUE(KilledInPress(dir, at, false)) << "the press ran through before its copy here was written";
    bool staged = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path(ShareFolder(park)))) staged |= entry.exists();
    if (!HoldsTheSale(dir, "STORAGE/341.txt") || staged) continue;
    PutDatabasesBack(dir);
    EXPECT_TRUE(StartTill(dir).open);
    // The sale is closed as sold; the storage till is off.
    fs::remove(dir.path("SALE.NEW"));
    UnmountShare(dir);
    const PressOutcome recall = PressWith(dir.data(), [](CutShortForm&) {});
    EXPECT_FALSE(recall.open) << "sold a second time from this till's copy";
    EXPECT_NE(std::find(recall.messages.begin(), recall.messages.end(), "Storage not found..."), recall.messages.end());
    return;
  }
}

// The storage till off at the start after a park killed at `at` (the
// databases put back, or not): true when that park waits for the storage
// till with the sale here and this till's copy STORAGE/341.txt holding it.
bool ParkWaitsWithCopyHere(const common_test::TempDataDir& dir, const Case& c, int at, bool* park_killed) {
  World(dir, c);
  if (c.put_back) CopyDatabases(dir);
  *park_killed = KilledInPress(dir, at, false);
  if (c.put_back) PutDatabasesBack(dir);
  UnmountShare(dir);
  const bool open = StartTill(dir).open;
  return *park_killed && !open && dir.Exists("STORAGE.PRK") && HoldsTheSale(dir, "STORAGE/341.txt");
}

// A park killed at each file call (the databases put back, or not), a
// start with the storage till off, then a recall of the sale's number on
// this till (killed at each of its file calls, or run through), the storage
// till back, a start: the sale is open here or parked there, never both, so
// it is never sold twice. The recall run through says why it takes nothing.
void RecallWhileTheParkWaits(bool put_back) {
  Case c;
  c.put_back = put_back;
  bool park_killed = true;
  int first_waiting = 0;
  for (int at = 1; park_killed; ++at) {
    for (int recall_at = 1;; ++recall_at) {
      common_test::TempDataDir dir;
      if (!ParkWaitsWithCopyHere(dir, c, at, &park_killed)) break;
      if (first_waiting == 0) first_waiting = at;
      const bool recall_killed = KilledInRecall(dir, recall_at);
      const std::string where = "park killed at file call " + std::to_string(at) + ", recall " +
                                (recall_killed ? "killed at file call " : "run through after ") +
                                std::to_string(recall_at);
      MountShare(dir);
      for (int start = 0; start < 2; ++start) {
        const Started started = StartTill(dir);
        const bool open_here = dir.Exists("SALE.NEW") || dir.Exists("SALE.PRK");
        EXPECT_FALSE(open_here && HoldsTheSale(dir, ShareFile(c))) << where << ": sold here and parked there";
        EXPECT_EQ(Faults(dir, c, started), "") << where;
      }
      if (!recall_killed) break;
    }
    if (::testing::Test::HasFailure()) return;
  }
  ASSERT_GT(first_waiting, 0) << "no park was left waiting for the storage till";
  // The recall run through, seen at the counter.
  common_test::TempDataDir dir;
  ASSERT_TRUE(ParkWaitsWithCopyHere(dir, c, first_waiting, &park_killed));
  const PressOutcome recall = PressWith(dir.data(), [](CutShortForm&) {});
  EXPECT_FALSE(recall.open) << "recalled here while its park waits";
  EXPECT_NE(std::find(recall.messages.begin(), recall.messages.end(),
                      "Storage 341 is still on its way to the Storage Server....storage not recalled"),
            recall.messages.end());
}

TEST(StorageInOnePlaceWhileAParkWaits, ARecallOfThisTillsCopyNeverSellsTheSaleTwice) {
  RecallWhileTheParkWaits(false);
}

TEST(StorageInOnePlaceWhileAParkWaits, ARecallOfThisTillsCopyNeverSellsTheSaleTwiceAfterAPutBack) {
  RecallWhileTheParkWaits(true);
}

INSTANTIATE_TEST_SUITE_P(EachMove, StorageInOnePlace, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace

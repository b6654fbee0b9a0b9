// Sale 341, parked by POS 3 on the storage till 10.0.0.77, recalled from
// POS 3's own copy while that till's share is gone: once the storage till
// answers again, its file of 341 goes aside under a name of its own, so the
// sale is sold once. A kill after any file step of the recall, or of the
// moving aside, leaves the sale in exactly one place once that till
// answers: open here with the storage till's file aside, or waiting there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "tests/tabs/storage_world.h"

namespace {

using namespace storage_test;

constexpr const char* kMovedAside = "tills/10.0.0.77/STORAGE/341.txt.20260305-143205";
constexpr const char* kLogged =
    "STORAGE 341 RECALLED FROM THIS TILL'S COPY, ITS FILE ON 10.0.0.77 MOVED ASIDE AS 341.txt.20260305-143205  ";

// Sale 341 parked on the storage till, POS 3's own copy beside, and the
// storage till's share gone.
void PrepareOutage(const common_test::TempDataDir& dir) {
  Prepare(dir, true);
  dir.Write("STORAGE/341.txt", kSale);
  UnmountShare(dir);
}

// A start, then one press of STORAGE with `entry` in the box (empty: the
// list), cut short after file step `stop_at` of the run (0: never), or the
// process killed there. True when the run went to its end.
bool StartAndPress(const common_test::TempDataDir& dir, const std::string& entry, int stop_at, bool kill = false) {
  basic::TestClock clock = SaleClock();
  storage_test::Program program(dir.data(), clock);
  program.form.stop_at = stop_at;
  program.form.kill_process = kill;
  for (int n = 0; n < 4; ++n) program.dialogs.QueueAnswer(forms::vbOK);
  try {
    program.form.Show();
    if (!program.till.state.sale_active) {
      program.form.Text5.SetText(entry);
      program.till.state.clerk_number = 1;
    }
    program.form.Frame5.SetVisible(true);
    program.form.storage_Click();
  } catch (const CutShort&) {
    return false;
  }
  return true;
}

// The same in a process of its own, killed outright after file step
// `step`: true when it was killed there.
bool KilledAfter(const common_test::TempDataDir& dir, const std::string& entry, int step) {
  return KilledInAChild([&] { return StartAndPress(dir, entry, step, true); });
}

int MovedAsideCount(const common_test::TempDataDir& dir) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path("tills/10.0.0.77/STORAGE"))) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("341.txt.") && files::ReadAll(entry.path()) == kSale) ++count;
  }
  return count;
}

// With the storage till answering, after a start and a press that lists:
// the sale is open here and the storage till's file aside (named, logged
// once), or it still waits there and nothing was moved; never both.
std::string WhereOnceTheStorageTillAnswers(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  storage_test::Program program(dir.data(), clock);
  for (int n = 0; n < 4; ++n) program.dialogs.QueueAnswer(forms::vbOK);
  program.form.Show();
  const bool open = program.till.state.sale_active;
  if (!open) {
    program.form.Text5.SetText("");
    program.form.Frame5.SetVisible(true);
    program.form.storage_Click();
  }
  const bool waiting = dir.Exists(kShare);
  std::string where = open && !waiting ? "open here" : waiting && !open ? "stored" : "both or neither";
  const int aside = MovedAsideCount(dir);
  if (open && aside != 1) where += ", " + std::to_string(aside) + " files aside";
  if (!open && aside != 0) where += ", moved aside though not sold here";
  if (!open && dir.Read("STORAGE/341.txt") != kSale) where += ", own copy lost";
  if (open && dir.Exists("STORAGE/341.txt")) where += ", own copy left to recall again";
  if (dir.Exists("STORAGE.LCL")) where += ", still owed";
  if (open && ActivityLog(dir).find(kLogged) == std::string::npos) where += ", not logged";
  return where;
}

TEST(StorageOwnCopyOutage, TheStorageTillsFileGoesAsideBeforeTheRecallThere) {
  common_test::TempDataDir dir;
  PrepareOutage(dir);
  ASSERT_TRUE(StartAndPress(dir, "341", 0));
  EXPECT_TRUE(Start(dir)) << "the own copy is open here";
  EXPECT_NE(dir.Read("STORAGE.LCL").find("341,10.0.0.77,"), std::string::npos);
  // Closed meanwhile, as by a tender: the sale has left SALE.NEW.
  fs::remove(dir.path("SALE.NEW"));
  MountShare(dir);

  basic::TestClock clock = SaleClock();
  storage_test::Program program(dir.data(), clock);
  program.pinger.SetAnswering("10.0.0.77", false);
  program.form.Show();
  EXPECT_TRUE(dir.Exists(kShare)) << "the start moves nothing while the storage till does not answer";
  program.pinger.SetAnswering("10.0.0.77", true);
  program.form.Text5.SetText("341");
  program.till.state.clerk_number = 1;
  program.form.Frame5.SetVisible(true);
  program.dialogs.QueueAnswer(forms::vbOK);
  program.form.storage_Click();
  EXPECT_EQ(program.dialogs.Messages(), std::vector<std::string>{"Storage not found..."});
  EXPECT_FALSE(program.till.state.sale_active) << "sold a second time";
  EXPECT_FALSE(dir.Exists(kShare));
  EXPECT_EQ(dir.Read(kMovedAside), kSale);
  EXPECT_NE(ActivityLog(dir).find(kLogged), std::string::npos) << ActivityLog(dir);
  EXPECT_FALSE(dir.Exists("STORAGE.LCL"));
}

// Another sale under the name on the storage till (the name used again),
// or none: nothing there is moved, and the record goes.
TEST(StorageOwnCopyOutage, AnotherSaleUnderTheNameIsLeftAlone) {
  for (const bool other_sale : {true, false}) {
    common_test::TempDataDir dir;
    PrepareOutage(dir);
    ASSERT_TRUE(StartAndPress(dir, "341", 0));
    fs::remove(dir.path("SALE.NEW"));
    MountShare(dir);
    const std::string other = "\"101\",\"BURGER\",2,90,1,0,0\r\n";
    if (other_sale) {
      dir.Write(kShare, other);
    } else {
      fs::remove(dir.path(kShare));
    }
    EXPECT_FALSE(Start(dir));
    EXPECT_EQ(other_sale ? dir.Read(kShare) : std::string("none"), other_sale ? other : "none");
    EXPECT_EQ(MovedAsideCount(dir), 0);
    EXPECT_FALSE(dir.Exists("STORAGE.LCL"));
    EXPECT_NE(ActivityLog(dir).find(other_sale ? "STORAGE 341 RECALLED FROM THIS TILL'S COPY, ANOTHER SALE UNDER ITS NAME "
                                                 "ON 10.0.0.77 LEFT ALONE"
                                               : "STORAGE 341 RECALLED FROM THIS TILL'S COPY, NO FILE OF IT ON 10.0.0.77"),
              std::string::npos);
  }
}

// A record written by no recall of this till (another till's hosts, a
// file copied in): the start asks no till it names but its own storage
// till whether it answers, and moves nothing anywhere else.
TEST(StorageOwnCopyOutage, TheStartAsksOnlyItsOwnStorageTillOfARecord) {
  common_test::TempDataDir dir;
  Prepare(dir, true);
  std::string record;
  for (int n = 1; n <= 40; ++n) record += "341,10.0.1." + std::to_string(n) + ",120:ab\r\n";
  dir.Write("STORAGE.LCL", record);
  basic::TestClock clock = SaleClock();
  storage_test::Program program(dir.data(), clock);
  program.pinger.SetAnswering("10.0.1.7", true);
  program.form.Show();
  for (const std::string& asked : program.pinger.asked()) EXPECT_FALSE(asked.starts_with("10.0.1.")) << asked;
  EXPECT_EQ(dir.Read(kShare), kSale);
}

// The recall of the own copy cut short, or its process killed, after each
// file step; then the storage till back.
TEST(StorageOwnCopyOutage, ARecallCutShortOrKilledAfterAnyFileStepSellsTheSaleOnce) {
  for (const bool kill : {false, true}) {
    for (int step = 1;; ++step) {
      SCOPED_TRACE((kill ? "killed after step " : "cut after step ") + std::to_string(step));
      common_test::TempDataDir dir;
      PrepareOutage(dir);
      const bool ran = kill ? !KilledAfter(dir, "341", step) : StartAndPress(dir, "341", step);
      MountShare(dir);
      const std::string where = WhereOnceTheStorageTillAnswers(dir);
      EXPECT_TRUE(where == "open here" || where == "stored") << where;
      if (ran) {
        EXPECT_EQ(where, "open here");
        EXPECT_GT(step, 8);
        break;
      }
    }
  }
}

// After the sale recalled from the own copy was sold: a start and a
// recall of its number with the storage till answering. The number is not
// found there; the storage till's file of it is aside, once, logged.
std::string WhenSoldAndRecalledAgain(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  storage_test::Program program(dir.data(), clock);
  program.dialogs.QueueAnswer(forms::vbOK);
  program.form.Show();
  program.form.Text5.SetText("341");
  program.till.state.clerk_number = 1;
  program.form.Frame5.SetVisible(true);
  program.form.storage_Click();
  std::string said = program.dialogs.Messages().empty() ? "nothing" : program.dialogs.Messages().back();
  if (program.till.state.sale_active) said += ", sold again";
  if (dir.Exists(kShare)) said += ", still stored";
  if (MovedAsideCount(dir) != 1) said += ", " + std::to_string(MovedAsideCount(dir)) + " files aside";
  if (dir.Exists("STORAGE/341.txt")) said += ", own copy left";
  if (dir.Exists("STORAGE.LCL")) said += ", still owed";
  if (ActivityLog(dir).find(kLogged) == std::string::npos) said += ", not logged";
  return said;
}

// The own copy recalled whole during the outage and sold; then the moving
// aside, at the first start that reaches the storage till, cut short or
// killed after each of its file steps.
TEST(StorageOwnCopyOutage, TheMovingAsideCutShortOrKilledAfterAnyFileStepIsDoneOnce) {
  for (const bool kill : {false, true}) {
    for (int step = 1;; ++step) {
      SCOPED_TRACE((kill ? "killed after step " : "cut after step ") + std::to_string(step));
      common_test::TempDataDir dir;
      PrepareOutage(dir);
      ASSERT_TRUE(StartAndPress(dir, "341", 0));
      fs::remove(dir.path("SALE.NEW"));  // closed by a tender meanwhile
      MountShare(dir);
      const bool ran = kill ? !KilledAfter(dir, "", step) : StartAndPress(dir, "", step);
      EXPECT_EQ(WhenSoldAndRecalledAgain(dir), "Storage not found...");
      if (ran) {
        EXPECT_GT(step, 3);
        break;
      }
    }
  }
}

// The recall of the own copy with each file step in turn reporting an I/O
// error once it is done; then the storage till back: the sale is in one
// place, as a kill there leaves it.
TEST(StorageOwnCopyOutage, ARecallWhoseStepReportsAnErrorSellsTheSaleOnce) {
  for (int step = 1;; ++step) {
    SCOPED_TRACE("error after step " + std::to_string(step));
    common_test::TempDataDir dir;
    PrepareOutage(dir);
    basic::TestClock clock = SaleClock();
    int steps = 0;
    {
      storage_test::Program program(dir.data(), clock);
      program.form.fail_at = step;
      program.form.on_step = [&steps] { ++steps; };
      for (int n = 0; n < 4; ++n) program.dialogs.QueueAnswer(forms::vbOK);
      program.form.Show();
      program.form.Text5.SetText("341");
      program.till.state.clerk_number = 1;
      program.form.Frame5.SetVisible(true);
      program.form.storage_Click();
    }
    MountShare(dir);
    const std::string where = WhereOnceTheStorageTillAnswers(dir);
    EXPECT_TRUE(where == "open here" || where == "stored") << where;
    if (steps < step) break;
    ASSERT_LT(step, 40);
  }
}

// The moving aside at the first start that reaches the storage till, each
// file step in turn reporting an I/O error: the sale is never sold twice.
TEST(StorageOwnCopyOutage, AMovingAsideWhoseStepReportsAnErrorIsDoneOnce) {
  for (int step = 1;; ++step) {
    SCOPED_TRACE("error after step " + std::to_string(step));
    common_test::TempDataDir dir;
    PrepareOutage(dir);
    ASSERT_TRUE(StartAndPress(dir, "341", 0));
    fs::remove(dir.path("SALE.NEW"));  // closed by a tender meanwhile
    MountShare(dir);
    basic::TestClock clock = SaleClock();
    int steps = 0;
    {
      storage_test::Program program(dir.data(), clock);
      program.form.fail_at = step;
      program.form.on_step = [&steps] { ++steps; };
      for (int n = 0; n < 4; ++n) program.dialogs.QueueAnswer(forms::vbOK);
      program.form.Show();
    }
    EXPECT_EQ(WhenSoldAndRecalledAgain(dir), "Storage not found...");
    if (steps < step) break;
    ASSERT_LT(step, 40);
  }
}

// A folder, a link or a pipe at the record's name: the recall from the own
// copy cannot note what it owes the storage till, so the sale is not
// opened here; it waits, and nothing of the storage till is touched.
TEST(StorageOwnCopyOutage, NoRecallWhereItsRecordCannotBeWritten) {
  for (int obstacle = 0; obstacle < 3; ++obstacle) {
    SCOPED_TRACE(obstacle);
    common_test::TempDataDir dir;
    PrepareOutage(dir);
    dir.Write("../elsewhere.txt", "not the till's\r\n");
    if (obstacle == 0) fs::create_directories(dir.path("STORAGE.LCL"));
    if (obstacle == 1) fs::create_symlink(dir.path("../elsewhere.txt"), dir.path("STORAGE.LCL"));
    if (obstacle == 2) ASSERT_EQ(::mkfifo(dir.path("STORAGE.LCL").c_str(), 0600), 0);
    EXPECT_TRUE(StartAndPress(dir, "341", 0));
    EXPECT_FALSE(Start(dir)) << "opened with nothing to move the storage till's file aside";
    EXPECT_EQ(dir.Read("STORAGE/341.txt"), kSale);
    EXPECT_EQ(dir.Read("../elsewhere.txt"), "not the till's\r\n");
    MountShare(dir);
    EXPECT_EQ(dir.Read(kShare), kSale);
  }
}

}  // namespace

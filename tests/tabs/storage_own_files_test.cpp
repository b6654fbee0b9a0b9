// Files the till did not make: links planted under its names, other tills'
// sales in its STORAGE folder, its own copy of a recalled sale, journals
// another hand wrote, and a recall whose last steps failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "tabs/storage_journal.h"
#include "tests/tabs/storage_world.h"

namespace {

using namespace storage_test;

// What lies outside the data directory: every file's path and bytes.
std::map<std::string, std::string> Outside(const common_test::TempDataDir& dir) {
  return FilesIn(dir.data().root().parent_path() / "outside");
}

// A press of STORAGE, a press more, a cash close of whatever sale is open,
// and a start: the till's round of its own files, `check` after each.
void ParkRecallCloseStart(const common_test::TempDataDir& dir, const std::function<void(const char*)>& check) {
  (void)PressWith(dir.data(), [](CutShortForm&) {});
  check("park");
  (void)PressWith(dir.data(), [](CutShortForm&) {});
  check("recall");
  {
    basic::TestClock clock = SaleClock();
    Program program(dir.data(), clock);
    // A name left alone makes the close say so, as a full disk would.
    for (int n = 0; n < 30; ++n) program.dialogs.QueueAnswer(forms::vbOK);
    program.form.Show();
    if (program.till.state.sale_active) program.form.TenderCash(basic::Currency::FromInt(100));
  }
  check("close");
  {
    basic::TestClock clock = SaleClock();
    Program program(dir.data(), clock);
    for (int n = 0; n < 30; ++n) program.dialogs.QueueAnswer(forms::vbOK);
    program.form.Show();
  }
  check("start");
}

// A link to a file and one to a folder outside the data directory, at each
// name the till takes there, on its storage till's share and in the STORAGE
// folders: what lies outside never changes, whatever the till does.
TEST(StorageOwnFiles, LinksUnderTheTillsNamesNeverReachOutside) {
  const char* names[] = {"SALE.NEW",        "SALE.PRK",
                         "SALE.OLD",        "STORAGE.PRK",
                         "STORAGE.RCL",     "STORAGE",
                         "STORAGE/341.txt", "tills/10.0.0.77/STORAGE",
                         "tills/10.0.0.77/STORAGE/341.txt"};
  for (const char* name : names) {
    for (const bool to_folder : {false, true}) {
      common_test::TempDataDir dir;
      Prepare(dir, false);
      const fs::path outside = dir.data().root().parent_path() / "outside";
      fs::create_directories(outside / "folder");
      dir.Write("../outside/note.txt", "this is my own text file");
      dir.Write("../outside/folder/kept.txt", "\"9\",\"KEPT\",1,1,1,0,0\r\n");
      const std::map<std::string, std::string> before = Outside(dir);
      fs::remove_all(dir.path(name));
      fs::create_directories(dir.path(name).parent_path());
      fs::create_symlink(to_folder ? outside / "folder" : outside / "note.txt", dir.path(name));
      ParkRecallCloseStart(dir, [&](const char* step) {
        EXPECT_EQ(Outside(dir), before) << name << (to_folder ? " to a folder" : " to a file") << ", after the " << step;
      });
    }
  }
}

// A link planted as SALE.PRK is left alone and logged: it never becomes
// the open sale.
TEST(StorageOwnFiles, ALinkAsSalePrkIsLeftAloneAndLogged) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  fs::remove(dir.path("SALE.NEW"));
  dir.Write("../note.txt", "");
  fs::create_symlink(dir.data().root().parent_path() / "note.txt", dir.path("SALE.PRK"));
  EXPECT_FALSE(Start(dir));
  EXPECT_TRUE(fs::is_symlink(dir.path("SALE.PRK")));
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_NE(ActivityLog(dir).find("SALE.PRK IS NOT THE TILL'S OWN FILE, LEFT ALONE"), std::string::npos);
}

// A link or a folder at the parked sale's name on the storage till's share
// is named as that till's file, left alone, and the sale stays open.
TEST(StorageOwnFiles, WhatStandsAtTheNameOnTheShareIsNamed) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "link" : "folder");
    common_test::TempDataDir dir;
    Prepare(dir, false);
    fs::create_directories(dir.path(kShare).parent_path());
    if (link) {
      fs::create_symlink("elsewhere.txt", dir.path(kShare));
    } else {
      fs::create_directory(dir.path(kShare));
    }
    const PressOutcome refused = PressWith(dir.data(), [](CutShortForm&) {});
    EXPECT_TRUE(refused.open);
    const std::string said = link ? "a link or another entry that is no file stands at its name"
                                  : "a folder stands at its name";
    EXPECT_EQ(refused.messages, std::vector<std::string>{"Storage 341 cannot be used (\\\\10.0.0.77\\C\\VELDO\\"
                                                         "STORAGE\\341.txt: " + said + ")....sale not stored"});
    EXPECT_EQ(fs::is_symlink(dir.path(kShare)), link);
    EXPECT_EQ(dir.Read("SALE.NEW"), kSale);
  }
}

// POS 34's sale 1 waits in this till's STORAGE folder under the name POS 3's
// sale 41 takes: the park passes the number over, the other sale stays.
TEST(StorageLocalCopy, AParkNeverReplacesAnotherTillsSaleInTheTillsOwnFolder) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  const std::string other = "\"102\",\"TEA\",1,9,1,0,0\r\n";
  dir.Write("STORAGE/341.txt", other);
  const PressOutcome refused = PressWith(dir.data(), [](CutShortForm&) {});
  EXPECT_TRUE(refused.open);
  EXPECT_EQ(refused.messages, std::vector<std::string>{"Storage 341 is still in use....sale not stored"});
  EXPECT_EQ(dir.Read("STORAGE/341.txt"), other);
  EXPECT_FALSE(dir.Exists(kShare));
  const PressOutcome parked = PressWith(dir.data(), [](CutShortForm&) {});
  EXPECT_FALSE(parked.open);
  EXPECT_EQ(dir.Read("tills/10.0.0.77/STORAGE/342.txt"), kSale);
  EXPECT_EQ(dir.Read("STORAGE/342.txt"), kSale);
  EXPECT_EQ(dir.Read("STORAGE/341.txt"), other);
}

// A recall on the till that parked the sale on the storage till removes
// that till's own copy of it when it holds the very lines recalled, so the
// sale cannot be recalled a second time from it while the storage till is
// off; a copy of other lines stays.
TEST(StorageLocalCopy, ARecallRemovesTheTillsOwnCopyOfTheSameLinesOnly) {
  const std::string other = "\"102\",\"TEA\",1,9,1,0,0\r\n";
  for (const std::string& copy : {std::string(kSale), other}) {
    common_test::TempDataDir dir;
    Prepare(dir, true);
    dir.Write("STORAGE/341.txt", copy);
    const PressOutcome recall = PressWith(dir.data(), [](CutShortForm&) {});
    EXPECT_TRUE(recall.open);
    EXPECT_EQ(dir.Exists("STORAGE/341.txt"), copy == other);
    EXPECT_FALSE(dir.Exists("STORAGE.RCL"));
  }
}

// The same kept across a crash: a recall cut short after its sale opened
// removes the copy at the next start.
TEST(StorageLocalCopy, ARecallFinishedAtTheStartRemovesTheCopy) {
  common_test::TempDataDir dir;
  Prepare(dir, true);
  dir.Write("STORAGE/341.txt", kSale);
  const int opened = FirstStepWhere(true, [](const auto& probe) { return probe.Exists("SALE.NEW"); });
  ASSERT_GT(opened, 0);
  EXPECT_FALSE(Press(dir.data(), opened, false));
  EXPECT_TRUE(dir.Exists("STORAGE/341.txt"));
  EXPECT_EQ(WhereAfterStart(dir), "open storage_num=41");
  EXPECT_FALSE(dir.Exists("STORAGE/341.txt"));
}

// The recall's SALE.NEW cannot take its name (something is in the way) and
// taking the change back fails too: the recall waits. A sale rung later
// with the very same lines is never taken for the recalled one: the taken
// file goes back under its name, the later sale stays open, nothing booked.
TEST(StorageRecallIdentity, ALaterSaleOfTheSameLinesIsNeverTakenForTheRecalledOne) {
  common_test::TempDataDir dir;
  Prepare(dir, true);
  bool armed = false;
  const PressOutcome press = PressWith(dir.data(), [&](CutShortForm& form) {
    form.on_step = [&] {
      const std::optional<StorageJournal> record = ReadStorageRecord(form.till().media(), StorageMove::kRecall);
      if (armed || !record || !record->booked) return;
      armed = true;
      fs::create_directories(dir.path("SALE.NEW"));
      form.till().media().FailNextCommit("pending_work", db::Database::RowWrite::kChange);
    };
  });
  EXPECT_TRUE(armed);
  EXPECT_FALSE(press.open);
  EXPECT_EQ(press.messages, std::vector<std::string>{"Storage could not be recalled....it stays stored"});
  fs::remove(dir.path("SALE.NEW"));
  dir.Write("SALE.NEW", kSale);
  (void)Start(dir);
  EXPECT_EQ(dir.Read(kShare), kSale) << "the taken file is back under its name";
  EXPECT_EQ(dir.Read("SALE.NEW"), kSale);
  EXPECT_FALSE(dir.Exists("STORAGE.RCL"));
  EXPECT_EQ(Counters(dir), kCountersBefore);
}

// A forged park journal naming a staged file of a sale this till never held
// (the open sale is another): the open sale and the staged file stay as
// they are, and the log says what happened.
TEST(StorageJournalFromOutside, AForgedParkJournalOfAnotherSaleIsLoggedAsSuch) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  const std::string staged = "tills/10.0.0.77/STORAGE/.342.txt.orvex-tmp-abcdefghijklmnop";
  const std::string waiting = "\"102\",\"TEA\",1,9,1,0,0\r\n";
  dir.Write(staged, waiting);
  dir.Write("STORAGE.PRK", "NAME=342\r\nHOST=10.0.0.77\r\nSTAGED=" + dir.path(staged).string() +
                               "\r\nCHANGE=41,42,0,0,0,0\r\nBOOKED=1\r\nSALE_FILE=\r\n");
  EXPECT_TRUE(Start(dir));
  EXPECT_EQ(dir.Read("SALE.NEW"), kSale);
  EXPECT_EQ(dir.Read(staged), waiting);
  EXPECT_FALSE(dir.Exists("STORAGE.PRK"));
  EXPECT_EQ(Counters(dir), kCountersBefore);
  const std::string log = ActivityLog(dir);
  EXPECT_EQ(log.find("STORAGE 342 NOT STORED"), std::string::npos) << log;
  EXPECT_NE(log.find("STORAGE 342 IS NO SALE OF THIS TILL, JOURNAL REMOVED"), std::string::npos) << log;
}

// A park waiting at the start for its share, while a new sale is rung and
// another till takes the name: the parked-out sale never goes over the new
// sale's SALE.NEW; it waits for that sale to end.
TEST(StorageRace, AParkWaitingForItsShareNeverMovesOverANewSale) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  const int commit = ParkCommitStep();
  ASSERT_GT(commit, 0);
  EXPECT_FALSE(Press(dir.data(), commit, false));
  UnmountShare(dir);
  EXPECT_FALSE(Start(dir));
  const std::string later = "\"102\",\"TEA\",1,9,1,0,0\r\n";
  dir.Write("SALE.NEW", later);
  MountShare(dir);
  const std::string other = "\"103\",\"COFFEE\",1,12,1,0,0\r\n";
  dir.Write(kShare, other);
  EXPECT_TRUE(Start(dir));
  EXPECT_EQ(dir.Read("SALE.NEW"), later);
  EXPECT_EQ(dir.Read("SALE.PRK"), kSale);
  EXPECT_EQ(dir.Read(kShare), other);
  EXPECT_NE(ActivityLog(dir).find("STORAGE 341 NAME IN USE, STORAGE WAITS"), std::string::npos) << ActivityLog(dir);
}

}  // namespace

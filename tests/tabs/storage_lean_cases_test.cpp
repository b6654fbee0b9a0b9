// Small cases of the storage journals and copies, one rule each: what a
// journal found as a file may remove, whose copy a park given up or a
// recall removes, and what waits for the storage till.
#include <gtest/gtest.h>

#include <string>

#include "tabs/storage_journal.h"
#include "tests/tabs/storage_world.h"

namespace {

using namespace storage_test;

constexpr const char* kStaged = "tills/10.0.0.77/STORAGE/.341.txt.orvex-tmp-abcdefghijklmnop";
constexpr const char* kOtherSale = "\"102\",\"TEA\",1,9,1,0,0\r\n";

// A journal of the move of sale 341 through the marked temporary `staged`,
// as another hand (or a till whose record is gone) left it.
std::string JournalFile(const common_test::TempDataDir& dir, const std::string& sale_staged = "") {
  return "NAME=341\r\nHOST=10.0.0.77\r\nSTAGED=" + dir.path(kStaged).string() +
         "\r\nCHANGE=41,42,0,0,0,0\r\nBOOKED=1\r\nSALE_FILE=\r\nSALE_STAGED=" + sale_staged + "\r\nPARKED=\r\n";
}

bool StagedSaleFileLeft(const common_test::TempDataDir& dir) {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.data().root())) {
    if (entry.path().filename().string().starts_with(".SALE.NEW.orvex-tmp-")) return true;
  }
  return false;
}

// A recall journal found as a file, with no record of it, names the sale's
// own marked temporary (so it is followed) and, as the recall's SALE.NEW,
// the open sale or a file on the share: neither goes.
TEST(StorageJournalFile, AForgedRecallJournalRemovesNoFileItNamesAsTheRecallsSale) {
  const std::string lookalike = "tills/10.0.0.77/STORAGE/.SALE.NEW.orvex-tmp-abcdefghijklmnop";
  for (const bool open_sale : {true, false}) {
    common_test::TempDataDir dir;
    Prepare(dir, true);
    fs::rename(dir.path(kShare), dir.path(kStaged));
    dir.Write("SALE.NEW", kOtherSale);
    dir.Write(lookalike, kOtherSale);
    dir.Write("STORAGE.RCL", JournalFile(dir, dir.path(open_sale ? "SALE.NEW" : lookalike).string()));
    (void)Start(dir);
    EXPECT_EQ(dir.Read("SALE.NEW"), kOtherSale) << open_sale;
    EXPECT_EQ(dir.Read(lookalike), kOtherSale) << open_sale;
    EXPECT_EQ(dir.Read(kShare), kSale) << "the sale waits under its name again";
  }
}

// A park journal found as a file whose sale is still open here (the park
// stopped before the sale left SALE.NEW) is this till's: the sale stays
// open, its staged copy goes, and a copy in this till's STORAGE folder goes
// only when it holds the sale's own bytes.
TEST(StorageJournalFile, AParkJournalOfTheStillOpenSaleIsGivenUpAsThisTills) {
  for (const bool own_copy : {true, false}) {
    common_test::TempDataDir dir;
    Prepare(dir, false);
    dir.Write(kStaged, kSale);
    dir.Write("STORAGE/341.txt", own_copy ? kSale : kOtherSale);
    dir.Write("STORAGE.PRK", JournalFile(dir));
    EXPECT_TRUE(Start(dir)) << own_copy;
    EXPECT_EQ(dir.Read("SALE.NEW"), kSale);
    EXPECT_FALSE(dir.Exists(kStaged)) << own_copy;
    EXPECT_FALSE(dir.Exists("STORAGE.PRK")) << own_copy;
    EXPECT_NE(ActivityLog(dir).find("STORAGE 341 NOT STORED, SALE REOPENED"), std::string::npos) << ActivityLog(dir);
    EXPECT_EQ(dir.Exists("STORAGE/341.txt"), !own_copy) << "another till's sale of that name stays";
    if (!own_copy) {
      EXPECT_EQ(dir.Read("STORAGE/341.txt"), kOtherSale);
    }
  }
}

// A park journal found only as a file, its sale in SALE.PRK, while the
// storage till's share cannot be reached: it waits, and nothing of it goes.
TEST(StorageJournalFile, AParkJournalWithItsShareUnreachableWaits) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  dir.Write(kStaged, kSale);
  fs::rename(dir.path("SALE.NEW"), dir.path("SALE.PRK"));
  dir.Write("STORAGE.PRK", JournalFile(dir));
  UnmountShare(dir);
  (void)Start(dir);
  EXPECT_NE(ActivityLog(dir).find("STORAGE 341 WAITS FOR THE STORAGE SERVER"), std::string::npos) << ActivityLog(dir);
  EXPECT_TRUE(dir.Exists("STORAGE.PRK"));
  EXPECT_EQ(dir.Read("SALE.PRK"), kSale);
  MountShare(dir);
  EXPECT_EQ(dir.Read(kStaged), kSale);
}

// A recall stopped after its SALE.NEW was staged but before it took its
// name is put back at the start: no staged sale file stays behind.
TEST(StorageRecallPutBack, LeavesNoStagedSaleFile) {
  const int step = FirstStepWhere(true, [](const common_test::TempDataDir& probe) { return StagedSaleFileLeft(probe); });
  ASSERT_NE(step, 0);
  common_test::TempDataDir dir;
  Prepare(dir, true);
  (void)Press(dir.data(), step, false);
  ASSERT_TRUE(StagedSaleFileLeft(dir));
  (void)Start(dir);
  EXPECT_FALSE(StagedSaleFileLeft(dir));
}

// A recall's journal found with no record of it (media.mdb put back from a
// copy taken before the recall), as the recall wrote it: the disk alone
// tells where the sale is. Its SALE.NEW still staged: the recall is undone;
// under its name: the sale is open here and the taken file goes; another
// sale open: that one stays and the recalled sale waits under its name.
TEST(StorageRecallWithoutRecord, TheDiskTellsWhereTheSaleIs) {
  constexpr const char* kSaleStaged = ".SALE.NEW.orvex-tmp-abcdefghijklmnop";
  struct Case {
    const char* name;
    const char* staged_sale_new;  // nullptr: none
    const char* sale_new;         // nullptr: none; after the start too
    bool stored;                  // sale 341 waits on the share after the start
  };
  const Case cases[] = {
      {"SALE.NEW still staged", kSale, nullptr, true},
      {"SALE.NEW under its name", nullptr, kSale, false},
      {"another sale open", nullptr, kOtherSale, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    common_test::TempDataDir dir;
    Prepare(dir, true);
    fs::rename(dir.path(kShare), dir.path(kStaged));
    dir.Write("STORAGE.RCL", "NAME=341\r\nHOST=10.0.0.77\r\nSTAGED=" + dir.path(kStaged).string() +
                                 "\r\nCHANGE=41,41,0,0,0,0\r\nBOOKED=0\r\nSALE_FILE=" + SaleFileMark(kSale) +
                                 "\r\nSALE_STAGED=" + dir.path(kSaleStaged).string() +
                                 "\r\nPARKED=" + SaleFileMark(kSale) + "\r\n");
    if (c.staged_sale_new != nullptr) dir.Write(kSaleStaged, c.staged_sale_new);
    if (c.sale_new != nullptr) dir.Write("SALE.NEW", c.sale_new);
    EXPECT_EQ(Start(dir), c.sale_new != nullptr);
    EXPECT_EQ(dir.Exists("SALE.NEW") ? dir.Read("SALE.NEW") : "none", c.sale_new != nullptr ? c.sale_new : "none");
    EXPECT_EQ(dir.Exists(kShare), c.stored);
    if (c.stored) {
      EXPECT_EQ(dir.Read(kShare), kSale);
    }
    EXPECT_FALSE(StagedSaleFileLeft(dir));
    EXPECT_FALSE(dir.Exists("STORAGE.RCL"));
    EXPECT_FALSE(dir.Exists(kStaged));
    EXPECT_EQ(Counters(dir), kCountersBefore);
  }
}

// A recall journal found only as a file that claims sale 341 was taken and
// opened here (its taken file gone, SALE.NEW beginning as it names), while
// 341 still waits under its name on the share: nothing was recalled, so
// this till's own copy of the parked sale stays, and so does the open sale.
TEST(StorageRecallWithoutRecord, AJournalOfASaleStillWaitingUnderItsNameRemovesNoCopy) {
  constexpr const char* kSaleStaged = ".SALE.NEW.orvex-tmp-abcdefghijklmnop";
  common_test::TempDataDir dir;
  Prepare(dir, true);
  dir.Write("STORAGE/341.txt", kSale);
  dir.Write("SALE.NEW", kOtherSale);
  dir.Write("STORAGE.RCL", "NAME=341\r\nHOST=10.0.0.77\r\nSTAGED=" + dir.path(kStaged).string() +
                               "\r\nCHANGE=41,41,0,0,0,0\r\nBOOKED=0\r\nSALE_FILE=" + SaleFileMark(kOtherSale) +
                               "\r\nSALE_STAGED=" + dir.path(kSaleStaged).string() +
                               "\r\nPARKED=" + SaleFileMark(kSale) + "\r\n");
  (void)Start(dir);
  ASSERT_TRUE(dir.Exists("STORAGE/341.txt")) << "the parked sale's own copy was removed";
  EXPECT_EQ(dir.Read("STORAGE/341.txt"), kSale);
  EXPECT_EQ(dir.Read(kShare), kSale);
  EXPECT_EQ(dir.Read("SALE.NEW"), kOtherSale);
  EXPECT_FALSE(dir.Exists("STORAGE.RCL"));
  EXPECT_EQ(Counters(dir), kCountersBefore);
}

// The file a recall took holds other bytes than the parked sale it took
// (another hand's): it is neither removed nor put under the sale's name,
// whether the recall is known by the till's own record (its sale open here)
// or only by its journal file.
TEST(StorageRecallTakenFile, AFileHoldingOtherBytesIsLeftAlone) {
  const int opened = FirstStepWhere(true, [](const common_test::TempDataDir& probe) {
    return probe.Exists("SALE.NEW") && probe.Exists("STORAGE.RCL") && !probe.Exists(kShare);
  });
  ASSERT_NE(opened, 0);
  for (const bool from_file : {false, true}) {
    SCOPED_TRACE(from_file ? "journal found as a file" : "the till's own record");
    common_test::TempDataDir dir;
    Prepare(dir, true);
    fs::path taken;
    if (from_file) {
      taken = dir.path(kStaged);
      fs::rename(dir.path(kShare), taken);
      dir.Write("STORAGE.RCL", "NAME=341\r\nHOST=10.0.0.77\r\nSTAGED=" + taken.filename().string() +
                                   "\r\nCHANGE=41,41,0,0,0,0\r\nBOOKED=0\r\nSALE_FILE=" + SaleFileMark(kSale) +
                                   "\r\nSALE_STAGED=.SALE.NEW.orvex-tmp-abcdefghijklmnop\r\nPARKED=" +
                                   SaleFileMark(kSale) + "\r\n");
    } else {
      ASSERT_FALSE(Press(dir.data(), opened, false));
      for (const fs::directory_entry& entry : fs::directory_iterator(dir.path("tills/10.0.0.77/STORAGE"))) {
        if (entry.path().filename().string().starts_with(".")) taken = entry.path();
      }
      ASSERT_FALSE(taken.empty());
    }
    dir.Write(fs::relative(taken, dir.data().root()).string(), kOtherSale);
    (void)Start(dir);
    EXPECT_EQ(files::ReadAll(taken).value_or("gone"), kOtherSale);
    EXPECT_FALSE(dir.Exists(kShare)) << "other bytes were put under the sale's name";
    EXPECT_FALSE(dir.Exists("STORAGE.RCL"));
    EXPECT_NE(ActivityLog(dir).find("STORAGE 341 TAKEN FILE HOLDS OTHER BYTES, LEFT ALONE"), std::string::npos)
        << ActivityLog(dir);
  }
}

// Another clerk recalls the sale: its lines are written as his, and the
// parking till's own copy, which holds them as parked, still goes.
TEST(StorageLocalCopy, ARecallByAnotherClerkStillRemovesTheOwnCopy) {
  common_test::TempDataDir dir;
  Prepare(dir, true);
  dir.Write("STORAGE/341.txt", kSale);
  {
    basic::TestClock clock = SaleClock();
    Program program(dir.data(), clock);
    program.form.Show();
    program.till.state.clerk_logged_on = true;
    program.till.state.clerk_number = 2;
    program.form.Text5.SetText("341");
    program.form.Frame5.SetVisible(true);
    for (int n = 0; n < 3; ++n) program.dialogs.QueueAnswer(forms::vbOK);
    program.form.storage_Click();
    ASSERT_TRUE(program.till.state.sale_active);
  }
  EXPECT_NE(dir.Read("SALE.NEW"), kSale) << "the lines are the recalling clerk's";
  EXPECT_FALSE(dir.Exists("STORAGE/341.txt"));
}

// A recall whose last steps wait for the storage till's share ends before a
// park: the recalled sale goes back under its name first, and the sale
// parked now never takes that name while the recall's taken file waits.
TEST(StorageRecallWaiting, AParkFinishesItFirst) {
  const int taken = FirstStepWhere(
      true, [](const common_test::TempDataDir& probe) { return !probe.Exists(kShare) && !probe.Exists("SALE.NEW"); });
  ASSERT_NE(taken, 0);
  common_test::TempDataDir dir;
  Prepare(dir, true);
  (void)Press(dir.data(), taken, false);
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  UnmountShare(dir);
  program.form.Show();
  MountShare(dir);
  ASSERT_FALSE(dir.Exists(kShare)) << "the recall waits";
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
  program.form.info.SetText("101");
  std::int16_t item_ref = -3;
  program.form.RingUpItem(item_ref);
  ASSERT_TRUE(program.till.state.sale_active);
  program.form.Frame5.SetVisible(true);
  for (int n = 0; n < 3; ++n) program.dialogs.QueueAnswer(forms::vbOK);
  program.form.storage_Click();
  EXPECT_FALSE(dir.Exists("STORAGE.RCL"));
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path("tills/10.0.0.77/STORAGE"))) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path() << " left on the share";
  }
  EXPECT_EQ(dir.Read(kShare), kSale);
}

}  // namespace

// A park or a recall cut short after any of its file operations (a write,
// a flush, a rename, an unlink), by an error or by the process being
// killed: after the next start the sale is in exactly one place, open on
// this till or waiting in the storage folder, never both, never neither,
// and the counters the move changes are changed once or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>

#include "common/fresh_databases.h"
#include "platform/devices/ping.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/temp_data_dir.h"

namespace {

using close_test::CutShort;
using close_test::SaleClock;

namespace fs = std::filesystem;

constexpr const char* kSale =
    "\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,5.5263,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n";
constexpr const char* kShare = "tills/10.0.0.77/STORAGE/341.txt";

// The sale screen with the program stopped after one file operation of a
// park or a recall: by an exception, or killed.
class CutShortForm : public Form1 {
 public:
  using Form1::Form1;
  int stop_at = 0;  // 0: never
  bool kill_process = false;
  int steps = 0;

 private:
  void AfterStorageFileStep() override {
    if (++steps != stop_at) return;
    if (kill_process) std::raise(SIGKILL);
    throw CutShort{};
  }
};

struct Program : close_test::ProgramRun<CutShortForm> {
  Program(const files::DataDirectory& data, basic::TestClock& clock) : ProgramRun(data, clock) {
    till.pinger = &pinger;
  }
  devices::FakePinger pinger{{"localhost", "10.0.0.77"}};
};

// POS 3 with the storage till 10.0.0.77 mounted under tills/, BURGER at
// 45.00 with VAT, and a sale of one BURGER open (or parked as 341).
void Build(const common_test::TempDataDir& dir, bool parked) {
  CreateFreshDatabases(dir.data());
  dir.Write("tills/10.0.0.77/media.mdb", "");
  fs::create_directories(dir.path("tills/10.0.0.77/IN"));
  fs::create_directories(dir.path("tills/10.0.0.77/STORAGE"));
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  db::Database& db = program.till.veldo();
  db.Execute(
      "UPDATE media SET posid = 3, storage_ip = '10.0.0.77', storage_num = 41, VAT = 140000, voidcount = 4, "
      "rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
  db::Recordset products = db.OpenRecordset("Products");
  products.AddNew();
  products.SetField("PRODUCTID", 101.0);
  products.SetField("ProductName", std::string("BURGER"));
  products.SetField("price1", basic::Variant(basic::Currency::FromInt(45)));
  products.SetField("preset_item", true);
  products.SetField("VAT", true);
  products.Update();
  dir.Write(parked ? kShare : "SALE.NEW", kSale);
}

// A copy of the world built once, with its own tills root.
void Prepare(const common_test::TempDataDir& dir, bool parked) {
  static const common_test::TempDataDir sale_open;
  static const common_test::TempDataDir sale_parked;
  static const bool built = (Build(sale_open, false), Build(sale_parked, true), true);
  (void)built;
  fs::copy((parked ? sale_parked : sale_open).data().root(), dir.data().root(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  dir.Write("SITE.INI", "TILLS_ROOT=" + dir.path("tills").string() + "\n");
}

// One press of STORAGE: the open sale parked, or sale 341 recalled. True
// when it ran to its end.
bool Press(const files::DataDirectory& data, int stop_at, bool kill_process) {
  basic::TestClock clock = SaleClock();
  Program program(data, clock);
  program.form.stop_at = stop_at;
  program.form.kill_process = kill_process;
  program.form.Show();
  if (!program.till.state.sale_active) program.form.Text5.SetText("341");
  program.form.Frame5.SetVisible(true);
  try {
    program.form.storage_Click();
  } catch (const CutShort&) {
    return false;
  }
  return program.form.steps < stop_at || stop_at == 0;
}

// Where the sale is after a start, and what the counters say.
std::string WhereAfterStart(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  program.form.Show();
  const bool open = program.till.state.sale_active;
  const bool stored = dir.Exists(kShare);
  std::string where = open && !stored ? "open" : stored && !open ? "stored" : "both or neither";
  if (open && dir.Read("SALE.NEW") != kSale) where += " but changed";
  if (stored && dir.Read(kShare) != kSale) where += " but changed";
  if (open && program.till.state.balance_due != basic::Currency::FromInt(45)) where += " with a wrong amount due";
  for (const char* left : {"SALE.PRK", "STORAGE.PRK", "STORAGE.RCL"}) {
    if (dir.Exists(left)) where += std::string(", ") + left + " left";
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path("tills/10.0.0.77/STORAGE"))) {
    if (entry.path().filename().string().starts_with(".")) where += ", a temporary file left on the share";
  }
  db::Recordset media = program.till.media().OpenRecordset("media");
  where += " storage_num=" + media.Field("storage_num").ToString();
  return where;
}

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

// The process killed outright after each file step: true when the press
// ended before that step.
bool KilledAfter(int step, bool parked) {
  common_test::TempDataDir dir;
  Prepare(dir, parked);
  const pid_t child = fork();
  if (child == 0) {
    try {
      _exit(Press(dir.data(), step, true) ? 0 : 3);
    } catch (...) {
      _exit(4);
    }
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "exit status " << WEXITSTATUS(status);
  const std::string where = WhereAfterStart(dir);
  EXPECT_TRUE(where == "open storage_num=41" || where == (parked ? "stored storage_num=41" : "stored storage_num=42"))
      << (parked ? "recall" : "park") << " killed after step " << step << ": " << where;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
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

// A park whose storage folder cannot be reached at the next start waits,
// the sale kept on this till's disk, and is finished once it can.
TEST(StorageCutShort, AParkWaitsForItsStorageFolderAndIsFinishedLater) {
  common_test::TempDataDir dir;
  Prepare(dir, false);
  int commit = 0;
  // The step after which the sale left SALE.NEW but has not taken its name.
  for (int step = 1; commit == 0; ++step) {
    common_test::TempDataDir probe;
    Prepare(probe, false);
    (void)Press(probe.data(), step, false);
    if (!probe.Exists("SALE.NEW") && !probe.Exists(kShare)) commit = step;
    ASSERT_LT(step, 20);
  }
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

}  // namespace

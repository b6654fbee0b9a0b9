// The world of the storage tests: POS 3 with the storage till 10.0.0.77
// mounted under tills/, BURGER at 45.00 with VAT, and a sale of one BURGER
// open or parked as 341; the sale screen can be stopped, or made to see an
// I/O error, after any file operation of a park or a recall.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/devices/ping.h"
#include "platform/files/text_file.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace storage_test {

using close_test::CutShort;
using close_test::SaleClock;

namespace fs = std::filesystem;

inline constexpr const char* kSale =
    "\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,5.5263,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n";
inline constexpr const char* kShare = "tills/10.0.0.77/STORAGE/341.txt";

// The sale screen with the program stopped after one file operation of a
// park or a recall (by an exception, or killed), or with one operation
// reporting an I/O error once it is done; `on_step` sees the disk after
// every operation (another till's hand).
class CutShortForm : public Form1 {
 public:
  using Form1::Form1;
  int stop_at = 0;  // 0: never
  bool kill_process = false;
  int fail_at = 0;  // 0: never
  std::function<void()> on_step;
  int steps = 0;

 private:
  void AfterStorageFileStep() override {
    ++steps;
    if (on_step) on_step();
    if (steps == fail_at) throw std::system_error(EIO, std::generic_category());
    if (steps != stop_at) return;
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

// BURGER at 45.00 with VAT, a preset item.
inline void AddBurger(db::Database& db) {
  db::Recordset products = db.OpenRecordset("Products");
  products.AddNew();
  products.SetField("PRODUCTID", 101.0);
  products.SetField("ProductName", std::string("BURGER"));
  products.SetField("price1", basic::Variant(basic::Currency::FromInt(45)));
  products.SetField("preset_item", true);
  products.SetField("VAT", true);
  products.Update();
}

// POS 3 with the storage till 10.0.0.77 mounted under tills/, BURGER at
// 45.00 with VAT, and a sale of one BURGER open (or parked as 341).
inline void Build(const common_test::TempDataDir& dir, bool parked) {
  common_test::CopyOfFreshDatabases(dir.data());
  dir.Write("tills/10.0.0.77/media.mdb", "");
  fs::create_directories(dir.path("tills/10.0.0.77/IN"));
  fs::create_directories(dir.path("tills/10.0.0.77/STORAGE"));
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  db::Database& db = program.till.veldo();
  db.Execute(
      "UPDATE media SET posid = 3, storage_ip = '10.0.0.77', storage_num = 41, VAT = 140000, voidcount = 4, "
      "rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
  AddBurger(db);
  dir.Write(parked ? kShare : "SALE.NEW", kSale);
}

// A copy of the world built once, with its own tills root.
inline void Prepare(const common_test::TempDataDir& dir, bool parked) {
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
inline bool Press(const files::DataDirectory& data, int stop_at, bool kill_process) {
  basic::TestClock clock = SaleClock();
  Program program(data, clock);
  program.form.stop_at = stop_at;
  program.form.kill_process = kill_process;
  program.form.Show();
  // Clerk 1, whose lines the parked sale holds, recalls it: the recall
  // writes them as his.
  if (!program.till.state.sale_active) {
    program.form.Text5.SetText("341");
    program.till.state.clerk_number = 1;
  }
  program.form.Frame5.SetVisible(true);
  try {
    program.form.storage_Click();
  } catch (const CutShort&) {
    return false;
  }
  return program.form.steps < stop_at || stop_at == 0;
}

// `run` (a press that kills its process at a step) in a process of its
// own: true when it was killed (false: it ran to its end).
inline bool KilledInAChild(const std::function<bool()>& run) {
  const pid_t child = fork();
  if (child == 0) {
    try {
      _exit(run() ? 0 : 3);
    } catch (...) {
      _exit(4);
    }
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "exit status " << WEXITSTATUS(status);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The first step of a park (or a recall) cut short after which `holds` is
// true of the disk; 0 when none is.
inline int FirstStepWhere(bool recall, const std::function<bool(const common_test::TempDataDir&)>& holds) {
  for (int step = 1; step <= 20; ++step) {
    common_test::TempDataDir probe;
    Prepare(probe, recall);
    (void)Press(probe.data(), step, false);
    if (holds(probe)) return step;
  }
  return 0;
}

// The step after which a park's sale has left SALE.NEW but not yet taken
// its name.
inline int ParkCommitStep() {
  return FirstStepWhere(false, [](const auto& probe) { return !probe.Exists("SALE.NEW") && !probe.Exists(kShare); });
}

// Where the sale is after a start, and what the counters say.
inline std::string WhereAfterStart(const common_test::TempDataDir& dir) {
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


// A start of the till: true when it shows a sale open.
inline bool Start(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  program.form.Show();
  return program.till.state.sale_active;
}

// The storage till's share taken away (an empty mount point left) and back.
inline void UnmountShare(const common_test::TempDataDir& dir) {
  fs::rename(dir.path("tills/10.0.0.77"), dir.path("tills/aside"));
  fs::create_directories(dir.path("tills/10.0.0.77"));
}

inline void MountShare(const common_test::TempDataDir& dir) {
  fs::remove(dir.path("tills/10.0.0.77"));
  fs::rename(dir.path("tills/aside"), dir.path("tills/10.0.0.77"));
}

// What a press of STORAGE showed: the sale open on the screen or not, and
// its messages.
struct PressOutcome {
  bool open = false;
  std::vector<std::string> messages;
};

inline PressOutcome PressWith(const files::DataDirectory& data, const std::function<void(CutShortForm&)>& set_up) {
  basic::TestClock clock = SaleClock();
  Program program(data, clock);
  set_up(program.form);
  program.form.Show();
  // Clerk 1, whose lines the parked sale holds, recalls it: the recall
  // writes them as his.
  if (!program.till.state.sale_active) {
    program.form.Text5.SetText("341");
    program.till.state.clerk_number = 1;
  }
  program.form.Frame5.SetVisible(true);
  for (int n = 0; n < 3; ++n) program.dialogs.QueueAnswer(forms::vbOK);
  program.form.steps = 0;
  program.form.storage_Click();
  return {program.till.state.sale_active, program.dialogs.Messages()};
}

inline std::string Counters(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  db::Recordset media = program.till.media().OpenRecordset("media");
  std::string text;
  for (const char* field : {"storage_num", "voidcount", "voidtotal", "refundcount", "refundtotal"}) {
    text += std::string(text.empty() ? "" : " ") + field + "=" + media.Field(field).ToString();
  }
  return text;
}

inline constexpr const char* kCountersBefore = "storage_num=41 voidcount=4 voidtotal=0 refundcount=0 refundtotal=0";

// Every file's path (below `folder`) and bytes, folders as "folder".
inline std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    found[fs::relative(entry.path(), folder).string()] =
        entry.is_regular_file() ? files::ReadAll(entry.path()).value_or("unreadable") : "folder";
  }
  return found;
}

inline std::string ActivityLog(const common_test::TempDataDir& dir) {
  std::string text;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path("log"), error)) {
    text += files::ReadAll(entry.path()).value_or("");
  }
  return text;
}


}  // namespace storage_test

// The data directory is a share other tills write. Whatever they plant at a
// name the till uses (a file, a folder, any part of a path): a link to a
// file or a folder outside, or a pipe, one name or several at a time, a day
// through the keys (a cash close, a start, a sale rung up and closed, a park
// and a recall, Initialize System, a start) never changes a byte outside,
// no step waits for ever, and once the planted names are gone the next sale
// closes. Each case runs in a child process with a time limit, so a step
// that would wait for ever fails the case instead of the whole run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "tests/tabs/storage_world.h"
#include "utilities/totals_clearing.h"

namespace {

using namespace storage_test;

enum class Plant { kLinkToFile, kLinkToFolder, kPipe };

struct Planted {
  std::string name;  // below the data directory
  Plant plant;
};

// The names a day of this till reads, writes, empties or removes.
const std::vector<std::string>& TillNames() {
  static const std::vector<std::string> names = {
      "SALE.NEW", "SALE.OLD", "SALE.PRK", "STORAGE.PRK", "STORAGE.RCL", "JNL", "JNL/5032026.TXT", "RECEIPT",
      "RECEIPT/1.txt", "RECEIPT/2.txt", "log", "log/5032026.txt", "reports", "reports/curr_rcpt.txt", "TAB",
      "STORAGE", "STORAGE/341.txt", "tills/10.0.0.77/STORAGE", "tills/10.0.0.77/STORAGE/341.txt", "IN", "OUT",
      "CONFIG.INI", "BUTTONS.INF"};
  return names;
}

std::string Describe(const std::vector<Planted>& plants) {
  std::string text;
  for (const Planted& planted : plants) {
    const char* kind = planted.plant == Plant::kPipe ? "a pipe" : planted.plant == Plant::kLinkToFile ? "a link to a file"
                                                                                                       : "a link to a folder";
    text += (text.empty() ? "" : ", ") + std::string(kind) + " at " + planted.name;
  }
  return text;
}

void PrintTo(const Planted& planted, std::ostream* out) { *out << Describe({planted}); }

void PlantAll(const common_test::TempDataDir& dir, const fs::path& outside, const std::vector<Planted>& plants) {
  for (const Planted& planted : plants) {
    const fs::path name = dir.path(planted.name);
    std::error_code error;
    fs::remove_all(name, error);
    fs::create_directories(name.parent_path(), error);
    if (planted.plant == Plant::kLinkToFile) fs::create_symlink(outside / "note.txt", name, error);
    if (planted.plant == Plant::kLinkToFolder) fs::create_directory_symlink(outside / "folder", name, error);
    if (planted.plant == Plant::kPipe) (void)::mkfifo(name.c_str(), 0600);
  }
}

void TakeAway(const common_test::TempDataDir& dir, const std::vector<Planted>& plants) {
  for (const Planted& planted : plants) {
    std::error_code error;
    fs::remove(dir.path(planted.name), error);
  }
}

// A till program that says OK to every message.
struct Run : Program {
  Run(const files::DataDirectory& data, basic::TestClock& clock) : Program(data, clock) {
    for (int n = 0; n < 40; ++n) dialogs.QueueAnswer(forms::vbOK);
    form.Show();
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
  }
  // STORAGE: the open sale parked, or sale 341 recalled.
  void PressStorage() {
    if (!till.state.sale_active) form.Text5.SetText("341");
    form.Frame5.SetVisible(true);
    form.storage_Click();
  }
  void RingUpBurger() {
    form.info.SetText("101");
    std::int16_t item_ref = -3;
    form.RingUpItem(item_ref);
  }
};

// One step of the day; an exception it throws is a refusal, as a message is.
template <class Step>
void Try(const common_test::TempDataDir& dir, Step step) {
  try {
    basic::TestClock clock = SaleClock();
    Run run(dir.data(), clock);
    step(run);
  } catch (...) {
  }
}

void Day(const common_test::TempDataDir& dir, const std::function<void(const char*)>& check) {
  Try(dir, [](Run& run) {
    if (run.till.state.sale_active) run.form.TenderCash(basic::Currency::FromInt(100));
  });
  check("the cash close");
  Try(dir, [](Run&) {});
  check("a start");
  Try(dir, [](Run& run) {
    run.RingUpBurger();
    if (run.till.state.sale_active) run.form.TenderCash(basic::Currency::FromInt(50));
  });
  check("a sale");
  Try(dir, [](Run& run) {
    run.RingUpBurger();
    run.PressStorage();
  });
  check("a park");
  Try(dir, [](Run& run) { run.PressStorage(); });
  check("a recall");
  Try(dir, [](Run& run) {
    ClearSelectedItems(run.till, {.totals = true});
    (void)FinishPendingWork(run.till);
  });
  check("Initialize System");
  Try(dir, [](Run&) {});
  check("a start");
}

// Whether a sale rung up now closes: SALE.NEW goes, its lines reach SALE.OLD.
bool NextSaleCloses(const common_test::TempDataDir& dir) {
  bool closed = false;
  Try(dir, [&](Run& run) {
    if (run.till.state.sale_active) run.form.TenderCash(basic::Currency::FromInt(100));
    run.RingUpBurger();
    if (!run.till.state.sale_active) return;
    run.form.TenderCash(basic::Currency::FromInt(100));
    closed = !run.till.state.sale_active && !dir.Exists("SALE.NEW") &&
             dir.Read("SALE.OLD").find("\"BURGER\"") != std::string::npos;
  });
  return closed;
}

// The case in a child process, killed after `seconds`: 0 when every check
// held, 1 when one failed, 2 when a step waited past the limit.
int RunCase(const std::vector<Planted>& plants, unsigned seconds) {
  {
    // The world is built once, here: a child's copy would be left behind.
    common_test::TempDataDir warm;
    Prepare(warm, false);
  }
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(seconds);
    try {
      common_test::TempDataDir dir;
      Prepare(dir, false);
      const fs::path outside = dir.data().root().parent_path() / "outside";
      fs::create_directories(outside / "folder");
      dir.Write("../outside/note.txt", "not the till's\r\n");
      dir.Write("../outside/folder/341.txt", "\"9\",\"KEPT\",1,1,1,0,0\r\n");
      const std::map<std::string, std::string> before = FilesIn(outside);
      PlantAll(dir, outside, plants);
      Day(dir, [&](const char* step) {
        EXPECT_EQ(FilesIn(outside), before) << Describe(plants) << ", after " << step;
      });
      TakeAway(dir, plants);
      EXPECT_TRUE(NextSaleCloses(dir)) << Describe(plants);
      EXPECT_EQ(FilesIn(outside), before) << Describe(plants) << ", after the next sale";
    } catch (const std::exception& error) {
      ADD_FAILURE() << Describe(plants) << ": " << error.what();
    }
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Every name with each kind of plant, one at a time; then several names at
// once, drawn from a fixed seed so a failing case comes back the same at
// every run. Each case is a test of its own, so the shards share them.
std::vector<std::vector<Planted>> Cases() {
  // Nothing planted: the day itself goes through.
  std::vector<std::vector<Planted>> cases = {{}};
  const std::vector<std::string>& names = TillNames();
  for (const std::string& name : names) {
    for (const Plant plant : {Plant::kLinkToFile, Plant::kLinkToFolder, Plant::kPipe}) cases.push_back({{name, plant}});
  }
  std::mt19937 draw(20260305);
  for (int round = 0; round < 8; ++round) {
    std::vector<Planted> plants;
    const int count = 2 + static_cast<int>(draw() % 3);
    for (int n = 0; n < count; ++n) {
      const std::string& name = names[draw() % names.size()];
      const auto plant = static_cast<Plant>(draw() % 3);
      // A name inside one planted already would be planted outside.
      const bool nested = std::any_of(plants.begin(), plants.end(), [&](const Planted& planted) {
        return name.starts_with(planted.name + "/") || planted.name.starts_with(name + "/") || planted.name == name;
      });
      if (!nested) plants.push_back({name, plant});
    }
    cases.push_back(plants);
  }
  return cases;
}

class PlantedNamesDay : public ::testing::TestWithParam<std::vector<Planted>> {};

TEST_P(PlantedNamesDay, NothingOutsideChangesNothingWaitsAndTheNextSaleCloses) {
  const int outcome = RunCase(GetParam(), 25);
  EXPECT_NE(outcome, 2) << Describe(GetParam()) << ": a step waited for ever";
  EXPECT_EQ(outcome, 0) << Describe(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryName, PlantedNamesDay, ::testing::ValuesIn(Cases()));

}  // namespace

// The data directory is a share other tills write. Whatever they plant at a
// name the till or fenmar uses (a file, a folder, any part of a path): a
// link to a file or a folder outside, or a pipe, one name or several at a
// time, a whole day through the keys never changes a byte outside, no step
// waits for ever, the planted name is left where it is, and once the
// planted names are gone (the till's own files back in their place) the
// next sale closes. Each case runs in a child process with a time limit, so
// a step that would wait for ever fails the case instead of the whole run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/exchange/exchange_world.h"
#include "tests/planted/day_world.h"
#include "tests/planted/till_day.h"
#include "tests/planted/till_names.h"
#include "tests/tabs/storage_world.h"

namespace {

namespace fs = std::filesystem;
using common_test::TempDataDir;

enum class Plant { kLinkToFile, kLinkToFolder, kPipe };

struct Planted {
  std::string name;  // below the data directory; "../" for the folders beside it
  Plant plant;
  // The step of the day it is planted before: a share writer swaps a name
  // the till made or recorded work for earlier in the day.
  std::size_t before_step = 0;
};

std::string Describe(const std::vector<Planted>& plants) {
  if (plants.empty()) return "nothing planted";
  std::string text;
  for (const Planted& planted : plants) {
    const char* kind = planted.plant == Plant::kPipe         ? "a pipe"
                       : planted.plant == Plant::kLinkToFile ? "a link to a file"
                                                             : "a link to a folder";
    text += (text.empty() ? "" : ", ") + std::string(kind) + " at " + planted.name;
    if (planted.before_step > 0) text += " before " + planted_day::TheDay()[planted.before_step].name;
  }
  return text;
}

void PrintTo(const std::vector<Planted>& plants, std::ostream* out) { *out << Describe(plants); }

// The world outside the data directory: files named as the till's are, so
// a link to its folder shows what a walk through it would change.
void MakeOutside(const fs::path& outside) {
  fs::create_directories(outside / "folder");
  for (const char* name : {"note.txt", "folder/341.txt", "folder/TAB5.NEW", "folder/PLU.TXT", "folder/5032026.TXT",
                           "folder/media.mdb", "folder/MSTOCK.TXT"}) {
    exchange_test::WriteFile(outside / name, std::string("not the till's: ") + name + "\r\n");
  }
}

fs::path Aside(const TempDataDir& dir, std::size_t n) {
  return dir.data().root().parent_path() / "aside" / std::to_string(n);
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Each plant due before step `step` in place of what stood at its name,
// which is kept aside.
void PlantBefore(std::size_t step, const TempDataDir& dir, const fs::path& outside, const std::vector<Planted>& plants) {
  for (std::size_t n = 0; n < plants.size(); ++n) {
    if (plants[n].before_step != step) continue;
    const fs::path name = dir.path(plants[n].name);
    if (Exists(name)) {
      fs::create_directories(Aside(dir, n).parent_path());
      fs::rename(name, Aside(dir, n));
    }
    fs::create_directories(name.parent_path());
    switch (plants[n].plant) {
      case Plant::kLinkToFile: fs::create_symlink(outside / "note.txt", name); break;
      case Plant::kLinkToFolder: fs::create_directory_symlink(outside / "folder", name); break;
      case Plant::kPipe: ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0) << name; break;
    }
  }
}

bool IsPlant(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  return fs::is_symlink(status) || fs::is_fifo(status);
}

// The planted name where the day left it: the weekday backup's last week's
// copy moves whole when the new copy takes its name.
// A plant in last week's copy may have gone with its folder, moved aside
// whole (THURSDAY.<date>) when it could not be emptied.
bool LeftAlone(const TempDataDir& dir, const std::string& name) {
  std::string moved = name;
  const std::string last_week = "../backup/THURSDAY/";
  if (moved.starts_with(last_week)) moved.replace(0, last_week.size(), "../backup/.THURSDAY.orvex-tmp-new/");
  if (IsPlant(dir.path(name)) || IsPlant(dir.path(moved))) return true;
  if (!name.starts_with(last_week)) return false;
  std::error_code error;
  for (const fs::directory_entry& kept : fs::directory_iterator(dir.path("../backup"), error)) {
    if (!kept.path().filename().string().starts_with("THURSDAY.")) continue;
    if (IsPlant(kept.path() / name.substr(last_week.size()))) return true;
  }
  return false;
}

// The plants taken away and the till's own files put back.
void TakeAway(const TempDataDir& dir, const std::vector<Planted>& plants) {
  for (std::size_t n = 0; n < plants.size(); ++n) {
    const fs::path name = dir.path(plants[n].name);
    std::error_code error;
    fs::remove(name, error);
    if (!Exists(Aside(dir, n))) continue;
    fs::remove_all(name, error);
    fs::create_directories(name.parent_path());
    fs::rename(Aside(dir, n), name);
  }
}

// Every name under the data directory and the folders beside it that the
// day made or kept, outside and the kept-aside files not counted.
std::set<std::string> NamesOfTheDay(const TempDataDir& dir) {
  std::set<std::string> names;
  const fs::path top = dir.data().root().parent_path();
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
    const fs::path relative = fs::relative(entry.path(), dir.data().root());
    const std::string first = *fs::relative(entry.path(), top).begin();
    if (first == "outside" || first == "aside" || relative == ".") continue;
    names.insert(relative.generic_string());
  }
  return names;
}

// The day with `plants`: every byte outside checked after each step, each
// step's work checked when nothing is planted, and the names the day used
// checked against the list the cases plant at.
void PlantedDay(const std::vector<Planted>& plants, const std::function<void(const std::string&)>& starting) {
  TempDataDir dir;
  planted_day::PrepareDay(dir);
  const fs::path outside = dir.data().root().parent_path() / "outside";
  MakeOutside(outside);
  const std::map<std::string, std::string> before = storage_test::FilesIn(outside);
  std::set<std::string> used;
  for (std::size_t n = 0; n < planted_day::TheDay().size(); ++n) {
    const planted_day::DayStep& step = planted_day::TheDay()[n];
    PlantBefore(n, dir, outside, plants);
    starting(step.name);
    const bool done = step.run(dir);
    EXPECT_EQ(storage_test::FilesIn(outside), before) << Describe(plants) << ", after " << step.name;
    if (plants.empty()) {
      EXPECT_TRUE(done) << step.name << " was not done";
      used.merge(NamesOfTheDay(dir));
    }
  }
  for (const Planted& planted : plants) EXPECT_TRUE(LeftAlone(dir, planted.name)) << planted.name << " was not left alone";
  const std::set<std::string> listed(planted_day::TillNames().begin(), planted_day::TillNames().end());
  for (const std::string& name : used) EXPECT_TRUE(listed.count(name) > 0) << name << " is used but not planted at";
  TakeAway(dir, plants);
  starting("the next sale");
  EXPECT_TRUE(planted_day::NextSaleCloses(dir)) << Describe(plants);
  EXPECT_EQ(storage_test::FilesIn(outside), before) << Describe(plants) << ", after the next sale";
}

// What a case ended with.
struct Outcome {
  bool passed = false;
  std::string waited_in;  // the step that waited past its time, if one did
};

// The case in a child process, which tells the parent each step as it
// starts it and is killed when one step takes `seconds`: a step that waits
// for ever is named, however slow a busy machine makes the whole day.
Outcome RunCase(const std::vector<Planted>& plants, unsigned seconds) {
  {
    // The world is built once, here: a child's copy would be left behind.
    TempDataDir warm;
    planted_day::PrepareDay(warm);
  }
  int steps[2];
  if (::pipe(steps) != 0) return {false, "no pipe"};
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(steps[0]);
    const auto starting = [&](const std::string& step) {
      const std::string line = step + "\n";
      (void)!::write(steps[1], line.data(), line.size());
      ::alarm(seconds);
    };
    try {
      PlantedDay(plants, starting);
    } catch (const std::exception& error) {
      ADD_FAILURE() << Describe(plants) << ": " << error.what();
    }
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  ::close(steps[1]);
  std::string told;
  char buffer[256];
  for (ssize_t got; (got = ::read(steps[0], buffer, sizeof buffer)) > 0;) told.append(buffer, static_cast<std::size_t>(got));
  ::close(steps[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
    if (!told.empty()) told.pop_back();
    return {false, told.substr(told.rfind('\n') + 1)};
  }
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, ""};
}

// Whether `name` may be planted beside `plants`: a name inside one planted
// already would be planted outside.
bool Apart(const std::vector<Planted>& plants, const std::string& name) {
  return std::none_of(plants.begin(), plants.end(), [&](const Planted& planted) {
    return name.starts_with(planted.name + "/") || planted.name.starts_with(name + "/") || planted.name == name;
  });
}

// Every name with each kind of plant, before the day, a few names to a case
// so that the whole day runs a number of times the test run can afford; then
// several names at once, each before a step of the day. Both drawn from a
// fixed seed, so a failing case comes back the same at every run. Each case
// is a test of its own, so the shards share them.
std::vector<std::vector<Planted>> Cases() {
  constexpr std::size_t kNamesACase = 4;
  // Nothing planted: the day itself goes through.
  std::vector<std::vector<Planted>> cases = {{}};
  const std::vector<std::string>& names = planted_day::TillNames();
  std::vector<Planted> every;
  for (const std::string& name : names) {
    for (const Plant plant : {Plant::kLinkToFile, Plant::kLinkToFolder, Plant::kPipe}) every.push_back({name, plant});
  }
  std::mt19937 draw(20260305);
  std::shuffle(every.begin(), every.end(), draw);
  std::vector<std::vector<Planted>> grouped;
  for (const Planted& planted : every) {
    auto room = std::find_if(grouped.begin(), grouped.end(), [&](const std::vector<Planted>& plants) {
      return plants.size() < kNamesACase && Apart(plants, planted.name);
    });
    if (room == grouped.end()) room = grouped.insert(grouped.end(), std::vector<Planted>());
    room->push_back(planted);
  }
  cases.insert(cases.end(), grouped.begin(), grouped.end());
  for (int round = 0; round < 12; ++round) {
    std::vector<Planted> plants;
    const int count = 2 + static_cast<int>(draw() % 4);
    for (int n = 0; n < count; ++n) {
      const std::string& name = names[draw() % names.size()];
      const auto plant = static_cast<Plant>(draw() % 3);
      const std::size_t before_step = draw() % planted_day::TheDay().size();
      if (Apart(plants, name)) plants.push_back({name, plant, before_step});
    }
    cases.push_back(plants);
  }
  return cases;
}

class PlantedNamesDay : public ::testing::TestWithParam<std::vector<Planted>> {};

TEST_P(PlantedNamesDay, NothingOutsideChangesNothingWaitsAndTheNextSaleCloses) {
  const Outcome outcome = RunCase(GetParam(), 20);
  EXPECT_EQ(outcome.waited_in, "") << Describe(GetParam()) << ": this step waited for ever";
  EXPECT_TRUE(outcome.passed) << Describe(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryName, PlantedNamesDay, ::testing::ValuesIn(Cases()));

}  // namespace

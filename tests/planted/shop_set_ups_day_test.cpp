// What shops run is never refused: an owner's `cp -al` copy beside the data
// directory, the day's journal linked into an accountant's folder, a data
// directory on NFS (rename takes no flags) or on CIFS (no swap of two names,
// no hard links). The whole day through the keys runs there as on a local
// disk: every step is done, and the next sale closes. Each case runs in a
// child process, so the file system's rules stay with it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/common/file_system_rules.h"
#include "tests/planted/day_world.h"
#include "tests/planted/till_day.h"

namespace {

namespace fs = std::filesystem;
using common_test::TempDataDir;

enum class SetUp { kCopyOfHardLinks, kJournalLinkedElsewhere, kNfs, kCifs };

const char* NameOf(SetUp set_up) {
  switch (set_up) {
    case SetUp::kCopyOfHardLinks: return "a cp -al copy beside the data directory";
    case SetUp::kJournalLinkedElsewhere: return "the journal linked into an accountant's folder";
    case SetUp::kNfs: return "NFS's rules";
    case SetUp::kCifs: return "CIFS's rules";
  }
  return "";
}

void PrintTo(SetUp set_up, std::ostream* out) { *out << NameOf(set_up); }

fs::path Beside(const TempDataDir& dir, const char* name) { return dir.data().root().parent_path() / name; }

// Before the first step: the owner's copy, every file a second name of the
// live one, the sale open at that moment among them.
void CopyOfHardLinks(const TempDataDir& dir) {
  fs::copy(dir.data().root(), Beside(dir, "VELDO-copy"), fs::copy_options::recursive | fs::copy_options::create_hard_links);
}

// After the first sale: the journal holds its receipt, and the accountant's
// folder gets a second name of it.
void LinkJournal(const TempDataDir& dir) {
  fs::create_directories(Beside(dir, "accountant"));
  fs::create_hard_link(dir.path("JNL/5032026.TXT"), Beside(dir, "accountant") / "5032026.TXT");
}

void TheDayOn(SetUp set_up) {
  if (set_up == SetUp::kNfs) ASSERT_TRUE(common_test::InstallFileSystemRules(common_test::FileSystemRules::kNfs));
  if (set_up == SetUp::kCifs) ASSERT_TRUE(common_test::InstallFileSystemRules(common_test::FileSystemRules::kCifs));
  TempDataDir dir;
  planted_day::PrepareDay(dir);
  if (set_up == SetUp::kCopyOfHardLinks) CopyOfHardLinks(dir);
  for (std::size_t n = 0; n < planted_day::TheDay().size(); ++n) {
    const planted_day::DayStep& step = planted_day::TheDay()[n];
    EXPECT_TRUE(step.run(dir)) << step.name << " was not done";
    if (n == 0 && set_up == SetUp::kJournalLinkedElsewhere) LinkJournal(dir);
    if (n == 1 && set_up == SetUp::kJournalLinkedElsewhere) {
      EXPECT_EQ(dir.Read("JNL/5032026.TXT"), dir.Read("../accountant/5032026.TXT")) << "the journal has one content";
    }
  }
  EXPECT_TRUE(planted_day::NextSaleCloses(dir));
}

class ShopSetUpsDay : public ::testing::TestWithParam<SetUp> {};

TEST_P(ShopSetUpsDay, EveryStepIsDoneAndTheNextSaleCloses) {
  {
    // The world is built once, here: a child's copy would be left behind.
    TempDataDir warm;
    planted_day::PrepareDay(warm);
  }
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    TheDayOn(GetParam());
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << NameOf(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shops, ShopSetUpsDay,
                         ::testing::Values(SetUp::kCopyOfHardLinks, SetUp::kJournalLinkedElsewhere, SetUp::kNfs,
                                           SetUp::kCifs));

}  // namespace

// A link to a file or a folder outside the data directory, or a pipe, put
// where the Z report keeps its files or where the weekday backup copies to
// and from: the report and the backup leave it alone, change nothing
// outside and never wait on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "common/database_files.h"
#include "platform/forms/user_input.h"
#include "reports/report_menu.h"
#include "reports/weekday_backup.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/planted_names.h"
#include "tests/reports/reports_fixture.h"

namespace {

namespace fs = std::filesystem;
using common_test::OutsideWorld;
using common_test::Plant;

// Names below the data directory's parent: the data directory is "data".
const char* const kZReportNames[] = {
    "data/reports",       "data/reports/zfin532026.txt", "data/reports/zplu532026.txt", "backup",
    "backup/THURSDAY",    "data/TAB",                    "data/TAB/TAB1.NEW",
};

class ZReportPlantedTest : public ReportsTest, public ::testing::WithParamInterface<std::tuple<const char*, Plant>> {
 protected:
  fs::path Beside(const std::string& name) const { return dir.data().root().parent_path() / name; }
  OutsideWorld outside{dir.data().root().parent_path() / "outside"};
};

TEST_P(ZReportPlantedTest, TheZReportAndItsBackupLeaveThePlantedNameAlone) {
  const auto [name, plant] = GetParam();
  dir.Write("TAB/TAB2.NEW", "open\r\n");
  dir.Write("reports/keep.txt", "");
  outside.PlantAt(Beside(name), plant);
  Reports menu(app, till);
  menu.Load();
  dialogs.QueueModalAction([](forms::Form& shown) { forms::ClickControl(*shown.FindControl("Command1")); });
  for (int i = 0; i < 4; ++i) dialogs.QueueAnswer(forms::vbOK);
  menu.ZFIN.Click.Raise();
  menu.ZPLU.Click.Raise();
  EXPECT_TRUE(outside.Unchanged()) << name << ": " << PlantName(plant);
  // A name inside last week's copy moves with its folder when the new copy
  // swaps names with it: left alone all the same.
  std::string moved = name;
  if (moved.starts_with("backup/THURSDAY/")) moved.replace(0, 16, "backup/.THURSDAY.orvex-tmp-new/");
  const auto planted = [](const fs::path& at) { return fs::is_symlink(at) || fs::is_fifo(at); };
  EXPECT_TRUE(planted(Beside(name)) || planted(Beside(moved))) << name << " was not left alone";
}

INSTANTIATE_TEST_SUITE_P(EveryName, ZReportPlantedTest,
                         ::testing::Combine(::testing::ValuesIn(kZReportNames),
                                            ::testing::Values(Plant::kFileLink, Plant::kFolderLink, Plant::kFifo)));

// The backup alone, with its temporary folder and the copy of a week ago.
class WeekdayBackupPlantedTest : public ::testing::TestWithParam<std::tuple<const char*, Plant>> {
 protected:
  WeekdayBackupPlantedTest() {
    common_test::CopyOfFreshDatabases(dir.data());
    databases.emplace(OpenTillDatabases(dir.data()));
  }
  fs::path Beside(const std::string& name) const { return dir.data().root().parent_path() / name; }

  common_test::TempDataDir dir;
  OutsideWorld outside{dir.data().root().parent_path() / "outside"};
  std::optional<db::Database> databases;
};

const char* const kBackupNames[] = {
    "backup",          "backup/THURSDAY",           "backup/THURSDAY/media.mdb", "backup/THURSDAY/TAB",
    "backup/.THURSDAY.orvex-tmp-new", "data/TAB",   "data/TAB/OLD",              "data/TAB/TAB1.NEW",
};

TEST_P(WeekdayBackupPlantedTest, TheBackupLeavesThePlantedNameAloneAndSaysWhatFailed) {
  const auto [name, plant] = GetParam();
  fs::create_directories(Beside("backup/THURSDAY"));
  dir.Write("TAB/TAB2.NEW", "open\r\n");
  outside.PlantAt(Beside(name), plant);
  const WeekdayBackup backup = MakeWeekdayBackup(dir.data(), *databases, basic::DateSerial(2026, 3, 5));
  const std::string failure = backup.Message();
  EXPECT_TRUE(outside.Unchanged()) << name << ": " << PlantName(plant) << " " << failure;
  // A name inside last week's copy moves with its folder, which cannot be
  // removed whole, to the name it is kept under: left alone all the same.
  std::string moved = name;
  if (moved.starts_with("backup/THURSDAY/")) moved.replace(0, 16, "backup/THURSDAY.20260305/");
  const auto planted = [](const fs::path& at) { return fs::is_symlink(at) || fs::is_fifo(at); };
  EXPECT_TRUE(planted(Beside(name)) || planted(Beside(moved))) << name << " was not left alone";
  // What stands among the account files or in last week's copy stops no backup.
  const std::string_view where = name;
  if (where.starts_with("data/TAB") || where.starts_with("backup/THURSDAY/")) {
    EXPECT_TRUE(backup.made()) << name << ": " << failure;
  }
  // The day always has a whole copy: the new one, or beside it what is left of the old.
  if (backup.made()) EXPECT_TRUE(fs::is_regular_file(Beside("backup/THURSDAY/veldo.mdb"))) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryName, WeekdayBackupPlantedTest,
                         ::testing::Combine(::testing::ValuesIn(kBackupNames),
                                            ::testing::Values(Plant::kFileLink, Plant::kFolderLink, Plant::kFifo)));

}  // namespace

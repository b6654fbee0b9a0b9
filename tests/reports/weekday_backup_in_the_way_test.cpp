// What stands in the weekday backup's way, as the till's own user meets it:
// a link, a pipe, another user's folder or a file the till may not read, in
// last week's copy or among the account files (a set-aside account file's
// name among them). Both databases are copied all the same; what the till
// cannot read is left out and named once, in the box and the log; last
// week's copy that cannot be removed whole is kept under a name of its own;
// and the next Thursday's backup is made as any other.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "app/till.h"
#include "common/activity_log.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/basic/date_format.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/common/till_user.h"

namespace {

namespace fs = std::filesystem;

enum class Entry { kLink, kPipe, kOtherUsersFolder, kUnreadableFile };
enum class Where { kLastWeeksCopy, kAccountFiles };

struct Case {
  Entry entry;
  Where where;
  // The box on each of two Thursdays in a row.
  std::string first;
  std::string second;
};

const std::string kMadeLeavingOut = "The day's backup was made in backup\\THURSDAY. Left out of it: ";
const std::string kKept = "The day's backup was made in backup\\THURSDAY. The copy of a week ago could not be "
                          "removed whole, for media.mdb (";
const std::string kKeptAs = ") in it: it is kept as backup\\THURSDAY.20260305.";
const std::string kAside = "TAB\\TAB3.NEW.20260301-101010 (";

const Case kCases[] = {
    {Entry::kLink, Where::kLastWeeksCopy, kKept + "a link" + kKeptAs, ""},
    {Entry::kPipe, Where::kLastWeeksCopy, kKept + "a pipe" + kKeptAs, ""},
    {Entry::kOtherUsersFolder, Where::kLastWeeksCopy, kKept + "another user's folder" + kKeptAs, ""},
    // The till may remove another user's file from its own folder.
    {Entry::kUnreadableFile, Where::kLastWeeksCopy, "", ""},
    {Entry::kLink, Where::kAccountFiles, kMadeLeavingOut + kAside + "a link).", kMadeLeavingOut + kAside + "a link)."},
    {Entry::kPipe, Where::kAccountFiles, kMadeLeavingOut + kAside + "a pipe).", kMadeLeavingOut + kAside + "a pipe)."},
    {Entry::kOtherUsersFolder, Where::kAccountFiles,
     kMadeLeavingOut + kAside + "another user's folder, permission denied).",
     kMadeLeavingOut + kAside + "another user's folder, permission denied)."},
    {Entry::kUnreadableFile, Where::kAccountFiles, kMadeLeavingOut + kAside + "another user's file, permission denied).",
     kMadeLeavingOut + kAside + "another user's file, permission denied)."},
};

void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

class WeekdayBackupInTheWayTest : public ::testing::TestWithParam<Case> {
 protected:
  fs::path Beside(const std::string& name) const { return dir.data().root().parent_path() / name; }

  // Plants the case's entry at `at`; what stays another user's.
  void Plant(const fs::path& at) {
    fs::create_directories(at.parent_path());
    switch (GetParam().entry) {
      case Entry::kLink: fs::create_symlink(Beside("outside.txt"), at); break;
      case Entry::kPipe: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
      case Entry::kOtherUsersFolder:
        WriteFile(at / "theirs.txt", "theirs");
        fs::permissions(at, fs::perms::owner_all);
        common_test::GiveTo(at / "theirs.txt", common_test::kOtherUser);
        common_test::GiveTo(at, common_test::kOtherUser);
        break;
      case Entry::kUnreadableFile:
        WriteFile(at, "theirs");
        fs::permissions(at, fs::perms::owner_read | fs::perms::owner_write);
        common_test::GiveTo(at, common_test::kOtherUser);
        break;
    }
  }

  common_test::TempDataDir dir;
};

TEST_P(WeekdayBackupInTheWayTest, BothDatabasesAreCopiedAndTheEntryIsNamedOnce) {
  const Case& c = GetParam();
  if ((c.entry == Entry::kOtherUsersFolder || c.entry == Entry::kUnreadableFile) &&
      !common_test::CanMakeOtherUsersFiles()) {
    GTEST_SKIP() << "another user's files need the superuser to make them";
  }
  common_test::CopyOfFreshDatabases(dir.data());
  WriteFile(dir.path("TAB/TAB2.NEW"), "open\r\n");
  WriteFile(Beside("outside.txt"), "outside");
  WriteFile(Beside("backup/THURSDAY/last-week.txt"), "last week");
  const fs::path at = c.where == Where::kLastWeeksCopy ? Beside("backup/THURSDAY/media.mdb")
                                                       : dir.path("TAB/TAB3.NEW.20260301-101010");
  Plant(at);
  common_test::GiveToTillUser(Beside(""), [&](const fs::path& path) { return path == at; });
  const int status = common_test::AsTillUser([&] {
    basic::TestClock clock;
    print::TestPrinterBackend printers;
    print::RecordingSpooler spooler;
    Till till{dir.data(), clock, TillServices{printers, spooler}};
    till.OpenDatabases();
    for (const auto& [day, box] : {std::pair{basic::DateSerial(2026, 3, 5), c.first},
                                   std::pair{basic::DateSerial(2026, 3, 12), c.second}}) {
      clock.Set(basic::DateTime(basic::Year(day), basic::Month(day), basic::Day(day), 23, 5, 0));
      RecordPendingWork(till.media(), {0, std::string(kPendingBackup), basic::FormatDate(day, "yyyy-mm-dd"), 0, ""});
      const std::vector<std::string> problems = FinishPendingWork(till);
      EXPECT_EQ(problems, box.empty() ? std::vector<std::string>{} : std::vector<std::string>{box});
      for (const char* file : {"media.mdb", "veldo.mdb", "TAB/TAB2.NEW"}) {
        EXPECT_TRUE(fs::is_regular_file(Beside("backup/THURSDAY") / file)) << file;
      }
      EXPECT_TRUE(db::Database::Open(Beside("backup/THURSDAY/media.mdb")).IntegrityOk());
      EXPECT_FALSE(fs::exists(Beside("backup/THURSDAY/last-week.txt")));
      EXPECT_FALSE(fs::exists(Beside("backup/.THURSDAY.orvex-tmp-new")));
      // Named once in the day's log, as in the box.
      std::ifstream in(dir.data().Resolve(ActivityLogName(clock.Now())));
      const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!box.empty()) {
        const std::size_t found = log.find(box);
        EXPECT_NE(found, std::string::npos) << log;
        if (found != std::string::npos) EXPECT_EQ(log.find(box, found + 1), std::string::npos) << log;
      }
    }
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  EXPECT_EQ(status, 0);
  // The entry is left where it was put, or with last week's copy kept aside.
  const fs::path kept = Beside("backup/THURSDAY.20260305/media.mdb");
  if (c.where == Where::kAccountFiles) {
    EXPECT_TRUE(fs::symlink_status(at).type() != fs::file_type::not_found);
  } else if (c.entry != Entry::kUnreadableFile) {
    EXPECT_TRUE(fs::symlink_status(kept).type() != fs::file_type::not_found);
    EXPECT_FALSE(fs::exists(Beside("backup/THURSDAY.20260305/last-week.txt")));
  }
  std::ifstream outside(Beside("outside.txt"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), std::istreambuf_iterator<char>()), "outside");
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const char* entries[] = {"Link", "Pipe", "OtherUsersFolder", "UnreadableFile"};
  return std::string(entries[static_cast<int>(info.param.entry)]) +
         (info.param.where == Where::kLastWeeksCopy ? "InLastWeeksCopy" : "AmongAccountFiles");
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, WeekdayBackupInTheWayTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace

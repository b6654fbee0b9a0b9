// The weekday backup: a complete new copy replaces the day's old one (a
// read-only file of the old copy included); a copy that cannot be made
// leaves the old one in place and says why.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/database_files.h"
#include "platform/basic/date.h"
#include "platform/files/temporary_names.h"
#include "reports/weekday_backup.h"
#include "tests/common/file_system_rules.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/refused_call.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

class WeekdayBackupTest : public ::testing::Test {
 protected:
  WeekdayBackupTest() : data(dir.path("VELDO")) {
    fs::create_directories(data.root() / "TAB" / "OLD");
    dir.Write("VELDO/TAB/TAB3.NEW", "open\r\n");
    dir.Write("VELDO/TAB/OLD/TAB9.OLD", "old\r\n");
    common_test::CopyOfFreshDatabases(data);
    databases.emplace(OpenTillDatabases(data));
  }

  fs::path Day(const char* name) const { return data.BackupRoot() / name; }

  common_test::TempDataDir dir;
  files::DataDirectory data;
  std::optional<db::Database> databases;
  const basic::Date thursday = basic::DateSerial(2026, 3, 5);
};

TEST(WeekdayFolderName, NamesTheWeekdayInEnglishCapitals) {
  EXPECT_EQ(WeekdayFolderName(basic::DateSerial(2026, 3, 1)), "SUNDAY");
  EXPECT_EQ(WeekdayFolderName(basic::DateSerial(2026, 3, 5)), "THURSDAY");
  EXPECT_EQ(WeekdayFolderName(basic::DateSerial(2026, 3, 7)), "SATURDAY");
}

TEST_F(WeekdayBackupTest, FirstBackupMakesAllSevenFoldersAndFillsTheDay) {
  EXPECT_EQ(MakeWeekdayBackup(data, *databases, thursday).Message(), "");
  for (const char* day : {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"}) {
    EXPECT_TRUE(fs::is_directory(Day(day))) << day;
  }
  EXPECT_TRUE(fs::exists(Day("THURSDAY") / "TAB" / "TAB3.NEW"));
  EXPECT_TRUE(fs::exists(Day("THURSDAY") / "TAB" / "OLD" / "TAB9.OLD"));
  db::Database copy = db::Database::Open(Day("THURSDAY") / "media.mdb");
  EXPECT_EQ(copy.OpenRecordset("media").RecordCount(), 2);
  EXPECT_TRUE(db::Database::Open(Day("THURSDAY") / "veldo.mdb").HasTable("Products"));
}

TEST_F(WeekdayBackupTest, ANewCopyReplacesTheOldOneWholly) {
  fs::create_directories(Day("THURSDAY") / "locked");
  dir.Write("backup/THURSDAY/locked/stale.txt", "x");
  fs::permissions(Day("THURSDAY") / "locked" / "stale.txt", fs::perms::owner_read);
  fs::permissions(Day("THURSDAY") / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(MakeWeekdayBackup(data, *databases, thursday).Message(), "");
  EXPECT_FALSE(fs::exists(Day("THURSDAY") / "locked"));
  EXPECT_TRUE(fs::exists(Day("THURSDAY") / "media.mdb"));
  EXPECT_FALSE(fs::exists(Day("MONDAY"))) << "C:\\BACKUP existed: no weekday folder is made";
}

// A plain copy of each file as committed: sound, with the day's last row,
// readable by the till's user alone.
TEST_F(WeekdayBackupTest, TheCopiesHoldWhatWasCommittedAndAreTheTillsOwn) {
  {
    db::Transaction transaction(*databases);
    db::Recordset products = databases->OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 77.0);
    products.SetField("ProductName", "LAST OF THE DAY");
    products.Update();
    databases->Execute("UPDATE media SET receipt_number = 4321 WHERE rowid = 1");
    transaction.Commit();
  }
  ASSERT_EQ(MakeWeekdayBackup(data, *databases, thursday).Message(), "");
  for (const char* file : {"veldo.mdb", "media.mdb"}) {
    EXPECT_EQ(fs::status(Day("THURSDAY") / file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write) << file;
    db::Database copy = db::Database::Open(Day("THURSDAY") / file);
    EXPECT_TRUE(copy.IntegrityOk()) << file;
  }
  db::Database veldo = db::Database::Open(Day("THURSDAY") / "veldo.mdb");
  db::Recordset products = veldo.OpenRecordset("Products");
  products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(77.0));
  EXPECT_FALSE(products.NoMatch());
  db::Database media = db::Database::Open(Day("THURSDAY") / "media.mdb");
  EXPECT_EQ(media.OpenRecordset("media").Field("receipt_number").ToLong(), 4321);
}

TEST_F(WeekdayBackupTest, ACopyThatFailsKeepsTheOldOne) {
  dir.Write("backup/THURSDAY/media.mdb", "last week");
  databases->BeginTrans();  // a copy holds only committed work: refused
  const std::string failure = MakeWeekdayBackup(data, *databases, thursday).Message();
  databases->Rollback();
  EXPECT_NE(failure, "");
  EXPECT_EQ(dir.Read("backup/THURSDAY/media.mdb"), "last week");
  EXPECT_FALSE(fs::exists(data.BackupRoot() / files::TemporaryFileName("THURSDAY", "new")));
}

// The process killed at any step of a backup that replaces last week's:
// the day's folder holds a whole copy, last week's or the new one, and the
// next backup (the close's kept work, redone at the start) leaves only the
// new one.
TEST_F(WeekdayBackupTest, AKillAtAnyStepLeavesTheDayAWholeCopy) {
  for (const std::optional<BackupStep> kill_after :
       {std::optional<BackupStep>(), std::optional(BackupStep::kNewCopyMade),
        std::optional(BackupStep::kNewCopyInPlace)}) {
    databases->Execute("UPDATE media SET receipt_number = 1 WHERE rowid = 1");
    ASSERT_EQ(MakeWeekdayBackup(data, *databases, thursday).Message(), "");
    dir.Write("backup/THURSDAY/last-week.txt", "x");
    databases.reset();  // no open database crosses the fork
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      db::Database own = OpenTillDatabases(data);
      own.Execute("UPDATE media SET receipt_number = 777 WHERE rowid = 1");
      (void)MakeWeekdayBackup(data, own, thursday, [&](BackupStep step) {
        if (step == kill_after) ::kill(::getpid(), SIGKILL);
      }).Message();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WIFSIGNALED(status), kill_after.has_value()) << "the backup reached its step";
    databases.emplace(OpenTillDatabases(data));
    const bool old_copy = fs::exists(Day("THURSDAY") / "last-week.txt");
    for (const char* file : {"veldo.mdb", "media.mdb"}) {
      ASSERT_TRUE(fs::exists(Day("THURSDAY") / file)) << file << " step " << kill_after.has_value();
      EXPECT_TRUE(db::Database::Open(Day("THURSDAY") / file).IntegrityOk()) << file;
    }
    const long number = db::Database::Open(Day("THURSDAY") / "media.mdb").OpenRecordset("media").Field(
        "receipt_number").ToLong();
    EXPECT_EQ(number == 777, !old_copy) << "the copy is whole: its files go together";
    EXPECT_EQ(MakeWeekdayBackup(data, *databases, thursday).Message(), "");
    EXPECT_FALSE(fs::exists(Day("THURSDAY") / "last-week.txt"));
    EXPECT_FALSE(fs::exists(data.BackupRoot() / files::TemporaryFileName("THURSDAY", "new")));
    EXPECT_EQ(db::Database::Open(Day("THURSDAY") / "media.mdb").OpenRecordset("media").Field("receipt_number")
                  .ToLong(), 777);
  }
}

// What a backup cut short leaves, found when the close that made it is not
// done again (a database put back from a copy forgets it): the start
// removes the temporary copies, and the day keeps a whole copy, the one it
// had or the new one already in its place; never an empty day beside them.
TEST_F(WeekdayBackupTest, ABackupCutShortIsAllOrNothingAtTheNextStart) {
  const std::string fresh = files::TemporaryFileName("THURSDAY", "new");
  const std::string aside = files::TemporaryFileName("THURSDAY", "old");
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // below backup/, with their text
    const char* day_holds;  // the text of THURSDAY/copy.txt after, "" for an empty day
  };
  const Case cases[] = {
      {"the first week's copy cut short", {{"THURSDAY/", ""}, {fresh + "/copy.txt", "new, cut short"}}, ""},
      {"the old copy stepped aside, the new one not yet in place",
       {{aside + "/copy.txt", "last week"}, {fresh + "/copy.txt", "new"}},
       "last week"},
      {"the new copy in place, the old one not yet removed",
       {{"THURSDAY/copy.txt", "new"}, {aside + "/copy.txt", "last week"}},
       "new"},
      {"the copies swapped, the old one partly removed",
       {{"THURSDAY/copy.txt", "new"}, {fresh + "/TAB/", ""}},
       "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data.BackupRoot());
    for (const char* day : {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "FRIDAY", "SATURDAY"}) {
      fs::create_directories(Day(day));
    }
    for (const auto& [name, text] : c.files) {
      if (name.ends_with("/")) {
        fs::create_directories(data.BackupRoot() / name);
      } else {
        dir.Write("backup/" + name, text);
      }
    }
    EXPECT_EQ(RemoveBackupsCutShort(data), std::vector<std::string>{});
    ASSERT_TRUE(fs::is_directory(Day("THURSDAY")));
    if (std::string(c.day_holds).empty()) {
      EXPECT_TRUE(fs::is_empty(Day("THURSDAY")));
    } else {
      EXPECT_EQ(dir.Read("backup/THURSDAY/copy.txt"), c.day_holds);
    }
    for (const std::string& litter : {fresh, aside}) {
      EXPECT_FALSE(fs::exists(data.BackupRoot() / litter)) << litter;
    }
  }
}

// A share writer puts a link where the backup swaps its two copies, once the
// new copy is made: at C:\BACKUP itself (to an outside folder laid out like
// it), at the day's folder or at the new copy's. Nothing outside moves, the
// link stays where it was put, and a backup said done left a real copy.
TEST_F(WeekdayBackupTest, ALinkPutWhereTheCopiesSwapIsLeftAlone) {
  const std::string fresh_name = files::TemporaryFileName("THURSDAY", "new");
  for (const std::string& planted : {std::string("backup"), std::string("backup/THURSDAY"), "backup/" + fresh_name}) {
    ASSERT_EQ(MakeWeekdayBackup(data, *databases, thursday).Message(), "") << planted;
    const fs::path outside = dir.path("outside");
    fs::remove_all(outside);
    for (const std::string& name : {std::string("THURSDAY"), fresh_name}) {
      fs::create_directories(outside / name);
      dir.Write("outside/" + name + "/mark.txt", name);
    }
    const fs::path at = data.BackupRoot().parent_path() / planted;
    const std::string failure = MakeWeekdayBackup(data, *databases, thursday, [&](BackupStep step) {
      if (step != BackupStep::kNewCopyMade) return;
      fs::rename(at, dir.path(planted == "backup" ? "backup.real" : "moved-away"));
      fs::create_directory_symlink(outside, at);
    }).Message();
    for (const std::string& name : {std::string("THURSDAY"), fresh_name}) {
      EXPECT_EQ(dir.Read("outside/" + name + "/mark.txt"), name) << planted << ": " << failure;
    }
    EXPECT_TRUE(fs::is_symlink(at)) << planted;
    if (failure.empty()) {
      EXPECT_TRUE(fs::is_regular_file(Day("THURSDAY") / "veldo.mdb")) << planted;
    }
    fs::remove(at);
    if (planted == "backup") fs::rename(dir.path("backup.real"), at);
    fs::remove_all(dir.path("moved-away"));
    fs::remove_all(data.BackupRoot() / fresh_name);
  }
}

// Where the file system cannot swap two names in one step, the old copy
// steps aside for the new one, and the day is left with the new copy alone.
TEST_F(WeekdayBackupTest, WithoutTheSwapCallTheNewCopyStillTakesTheDay) {
  ASSERT_EQ(MakeWeekdayBackup(data, *databases, thursday).Message(), "");
  dir.Write("backup/THURSDAY/last-week.txt", "x");
  databases.reset();  // no open database crosses the fork
  EXPECT_TRUE(common_test::RunWithCallRefused(
      SYS_renameat2, EINVAL,
      [&] {
        db::Database own = OpenTillDatabases(data);
        own.Execute("UPDATE media SET receipt_number = 777 WHERE rowid = 1");
        EXPECT_EQ(MakeWeekdayBackup(data, own, thursday).Message(), "");
      },
      common_test::CallArgument{4, RENAME_EXCHANGE}));
  EXPECT_FALSE(fs::exists(Day("THURSDAY") / "last-week.txt"));
  EXPECT_EQ(db::Database::Open(Day("THURSDAY") / "media.mdb").OpenRecordset("media").Field("receipt_number").ToLong(),
            777);
  for (const char* kind : {"new", "old"}) {
    EXPECT_FALSE(fs::exists(data.BackupRoot() / files::TemporaryFileName("THURSDAY", kind))) << kind;
  }
}

// On NFS (rename takes no flags) and on CIFS (no swap, no hard links) the
// first copy fills the week and a new copy takes the day from last week's,
// as on a local disk.
class WeekdayBackupOnShopFileSystems : public WeekdayBackupTest,
                                       public ::testing::WithParamInterface<common_test::FileSystemRules> {};

TEST_P(WeekdayBackupOnShopFileSystems, TheNewCopyTakesTheDay) {
  databases.reset();  // no open database crosses the fork
  const pid_t child = ::fork();
  if (child == 0) {
    if (!common_test::InstallFileSystemRules(GetParam())) ::_exit(2);
    db::Database own = OpenTillDatabases(data);
    EXPECT_EQ(MakeWeekdayBackup(data, own, thursday).Message(), "");
    EXPECT_TRUE(fs::is_directory(Day("SATURDAY")));
    std::error_code error;
    fs::create_directories(Day("THURSDAY"), error);
    std::ofstream(Day("THURSDAY") / "last-week.txt") << "x";
    own.Execute("UPDATE media SET receipt_number = 777 WHERE rowid = 1");
    EXPECT_EQ(MakeWeekdayBackup(data, own, thursday).Message(), "");
    // Last week's copy holding a link: kept aside, the day made all the same.
    fs::create_symlink("/", Day("THURSDAY") / "link");
    EXPECT_EQ(MakeWeekdayBackup(data, own, thursday).Message(),
              "The day's backup was made in backup\\THURSDAY. The copy of a week ago could not be removed whole, "
              "for link (a link) in it: it is kept as backup\\THURSDAY.20260305.");
    EXPECT_TRUE(fs::is_symlink(data.BackupRoot() / "THURSDAY.20260305" / "link"));
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(fs::exists(Day("THURSDAY") / "last-week.txt"));
  EXPECT_EQ(db::Database::Open(Day("THURSDAY") / "media.mdb").OpenRecordset("media").Field("receipt_number").ToLong(),
            777);
  for (const char* kind : {"new", "old"}) {
    EXPECT_FALSE(fs::exists(data.BackupRoot() / files::TemporaryFileName("THURSDAY", kind))) << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, WeekdayBackupOnShopFileSystems,
                         ::testing::Values(common_test::FileSystemRules::kNfs, common_test::FileSystemRules::kCifs));

}  // namespace

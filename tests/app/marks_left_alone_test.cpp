// Something put at a database's -mark name while the till runs (a pipe)
// never stops a commit: the till names it in the day's log once, at the
// idle tick, and goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/activity_log.h"
#include "common/database_files.h"
#include "tests/app/form1_fixture.h"
#include "tests/common/fresh_database_copies.h"

namespace {

class MarksLeftAloneTest : public Form1Test {};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct Planted {
  const char* name;
  bool folder;  // else a pipe
  const char* said;
};

TEST_F(MarksLeftAloneTest, SomethingAtAMarksNameIsNamedOnceAndTheTillGoesOn) {
  const Planted cases[] = {
      {"media.mdb-mark", false, "media.mdb-mark: a link or another entry that is no file stands at its name; it was "
                                "left as it is, and the log of media.mdb is read as its own without it"},
      {"media.mdb-mark", true, "media.mdb-mark: a folder stands at its name; it was left as it is, and the log of "
                               "media.mdb is read as its own without it"},
      {"veldo.mdb-mark", true, "veldo.mdb-mark: a folder stands at its name; it was left as it is, and the log of "
                               "veldo.mdb is read as its own without it"},
  };
  for (const Planted& planted : cases) {
    SCOPED_TRACE(planted.said);
    common_test::TempDataDir dir;
    Till till{dir.data(), clock, TillServices{printers, spooler}};
    // Opened as the running till opens them, each with a mark of the run.
    common_test::CopyOfFreshDatabases(dir.data());
    till.OpenDatabases(TillDatabaseOptions());
    const std::filesystem::path marks = dir.data().Resolve(planted.name);
    ASSERT_TRUE(std::filesystem::is_regular_file(marks));
    std::filesystem::remove(marks);
    if (planted.folder) {
      std::filesystem::create_directory(marks);
    } else {
      ASSERT_EQ(::mkfifo(marks.c_str(), 0600), 0);
    }
    // The first commit of each file after it: the commits of both go on.
    EXPECT_NO_THROW(till.media().Execute("UPDATE media SET rowid = rowid"));
    EXPECT_NO_THROW(till.media().Execute("UPDATE Products SET rowid = rowid"));
    till.WriteBackGrownLogs();
    EXPECT_NO_THROW(till.media().Execute("UPDATE media SET rowid = rowid"));
    till.WriteBackGrownLogs();
    std::ifstream in(ActivityLogPath(dir.data(), clock.Now()), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Count(log, planted.said), 1u) << log;
    const std::filesystem::file_status left = std::filesystem::symlink_status(marks);
    EXPECT_TRUE(planted.folder ? std::filesystem::is_directory(left) : std::filesystem::is_fifo(left));
  }
}

}  // namespace

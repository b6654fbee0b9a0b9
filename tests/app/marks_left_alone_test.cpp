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
#include "common/fresh_databases.h"
#include "tests/app/form1_fixture.h"

namespace {

class MarksLeftAloneTest : public Form1Test {};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(MarksLeftAloneTest, APipeAtTheMarksNameIsNamedOnceAndTheTillGoesOn) {
  // Opened as the running till opens them, each with a mark of the run.
  CreateFreshDatabases(dir.data());
  till.OpenDatabases(TillDatabaseOptions());
  const std::filesystem::path marks = dir.data().Resolve("media.mdb-mark");
  ASSERT_TRUE(std::filesystem::is_regular_file(marks));
  std::filesystem::remove(marks);
  ASSERT_EQ(::mkfifo(marks.c_str(), 0600), 0);
  EXPECT_NO_THROW(till.media().Execute("UPDATE media SET rowid = rowid"));
  till.WriteBackGrownLogs();
  EXPECT_NO_THROW(till.media().Execute("UPDATE media SET rowid = rowid"));
  till.WriteBackGrownLogs();
  std::ifstream in(ActivityLogPath(dir.data(), clock.Now()), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Count(log, "media.mdb-mark is not a file the till makes (a link, a pipe or a device)"), 1u) << log;
  EXPECT_TRUE(std::filesystem::is_fifo(marks));
}

}  // namespace

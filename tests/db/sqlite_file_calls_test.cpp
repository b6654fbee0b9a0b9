// Every file SQLite opens for the system goes through the door: a link at a
// part of its path is never followed, nothing but a regular file is opened
// where a database's journal, log or shared memory lies (and the message
// names what stands there), and every file it makes is its owner's alone.
#include "platform/db/sqlite_file_calls.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>  // RENAME_EXCHANGE
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/database_files.h"
#include "platform/db/db_error.h"
#include "platform/db/owner_only_files.h"
#include "platform/files/data_directory.h"
#include "tests/db/database_file_fixture.h"
#include "tests/db/db_test_support.h"

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 0777;
}

// Runs `work` in a child process; true when it ended within a few seconds
// with no check failed. A child that waits for good is ended.
bool EndsWithoutFailure(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  for (int waited = 0; waited < 100; ++waited) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ADD_FAILURE() << "the work waited for good";
  return false;
}

// Tells whether anything opened `entry` (not followed) since it was made.
class OpenWatch {
 public:
  explicit OpenWatch(const fs::path& entry) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(::inotify_add_watch(fd_, entry.c_str(), IN_OPEN | IN_DONT_FOLLOW), 0) << entry;
  }
  ~OpenWatch() { ::close(fd_); }
  bool Opened() const {
    char events[4096];
    return ::read(fd_, events, sizeof events) > 0;
  }

 private:
  int fd_;
};

enum class Plant { kPipe, kDevice, kLinkToFile, kFolder };

const char* NameOf(Plant plant) {
  switch (plant) {
    case Plant::kFolder: return "folder";
    case Plant::kPipe: return "pipe";
    case Plant::kDevice: return "device";
    case Plant::kLinkToFile: return "link";
  }
  return "";
}

// A data directory with media.mdb in it, and a file outside it nothing may touch.
class SqliteFileCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db::UseOwnerOnlyFiles();
    fs::create_directories(folder_ / "data");
    fs::create_directories(folder_ / "outside");
    std::ofstream(outside_file_) << "not the till's";
    db_file_test::MakeNotesDatabase(database_, 20);
  }

  // False when the plant cannot be made here (a device needs the right).
  bool PlantAt(const fs::path& name, Plant plant) const {
    switch (plant) {
      case Plant::kPipe: return ::mkfifo(name.c_str(), 0600) == 0;
      case Plant::kDevice: return ::mknod(name.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
      case Plant::kLinkToFile: fs::create_symlink(outside_file_, name); return true;
      case Plant::kFolder: return fs::create_directory(name);
    }
    return false;
  }

  db_test::TempFolder folder_;
  fs::path database_ = folder_ / "data" / "media.mdb";
  fs::path outside_file_ = folder_ / "outside" / "note.txt";
};

struct BesideCase {
  const char* suffix;
  const char* journal_mode;  // the file's own, before the plant
};

// A pipe, a device, a link or a folder at the journal's, the log's or the
// shared memory's name: the open neither waits nor opens it (a folder is
// no shared memory SQLite may only read), fails with a message naming it
// for what it is, and leaves it, and what lies outside, as it was.
TEST_F(SqliteFileCallsTest, NothingButARegularFileIsOpenedBesideADatabase) {
  const BesideCase cases[] = {{"-journal", "DELETE"}, {"-wal", "WAL"}, {"-shm", "WAL"}};
  for (const BesideCase& beside : cases) {
    for (const Plant plant : {Plant::kPipe, Plant::kDevice, Plant::kLinkToFile, Plant::kFolder}) {
      const std::string what = std::string(beside.suffix) + ", " + NameOf(plant);
      db_file_test::RunSql(database_, std::string("PRAGMA journal_mode=") + beside.journal_mode);
      const fs::path planted = database_.string() + beside.suffix;
      fs::remove(planted);
      if (!PlantAt(planted, plant)) continue;
      const OpenWatch watch(plant == Plant::kLinkToFile ? outside_file_ : planted);
      EXPECT_TRUE(EndsWithoutFailure([&] {
        std::string message;
        try {
          db::Database opened = db::Database::Open(database_);
          (void)opened.OpenRecordset("notes").RecordCount();
          opened.Execute("DELETE FROM notes WHERE id = 1");
        } catch (const db::DbError& error) {
          message = error.what();
        }
        const std::string said = plant == Plant::kFolder ? ": a folder stands at its name"
                                                         : ": a link or another entry that is no file stands at its name";
        EXPECT_NE(message.find(planted.filename().string() + said), std::string::npos) << what << ": " << message;
      })) << what;
      // A folder may be looked at (an open of it reads nothing and waits on nothing).
      if (plant != Plant::kFolder) EXPECT_FALSE(watch.Opened()) << what;
      EXPECT_TRUE(fs::is_symlink(planted) || fs::exists(fs::symlink_status(planted))) << what;
      EXPECT_EQ(db_test::ReadBytes(outside_file_), "not the till's") << what;
      fs::remove_all(planted);
      EXPECT_EQ(db_file_test::NotesOf(database_).size(), 20u) << what;
    }
  }
}

// A folder of the path swapped for a link to a folder outside, again and
// again, while SQLite makes files in it: nothing is ever made or opened
// outside, walked from "/" or from the data directory held open.
TEST_F(SqliteFileCallsTest, AFolderSwappedForALinkMeanwhileIsNeverFollowed) {
  const files::DataDirectory data(folder_ / "data");
  const fs::path back = folder_ / "data" / "BACK";
  fs::create_directories(back / "REPAIR");
  fs::create_directory_symlink(folder_ / "outside", back / "LINK");
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  ASSERT_NE(vfs, nullptr);
  std::atomic<bool> done{false};
  std::thread swapper([&] {
    while (!done) {
      (void)::renameat2(AT_FDCWD, (back / "REPAIR").c_str(), AT_FDCWD, (back / "LINK").c_str(), RENAME_EXCHANGE);
    }
  });
  const int flags = SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_CREATE | SQLITE_OPEN_READWRITE;
  int made = 0;
  for (const bool held : {false, true}) {
    const std::unique_ptr<db::SqliteFilesBelow> below = held ? std::make_unique<db::SqliteFilesBelow>(data) : nullptr;
    for (int attempt = 0; attempt < 1500; ++attempt) {
      const fs::path file = back / "REPAIR" / ("MEDIA532026.MDB-" + std::to_string(held) + std::to_string(attempt));
      std::vector<char> space(static_cast<std::size_t>(vfs->szOsFile));
      auto* opened = reinterpret_cast<sqlite3_file*>(space.data());
      int out_flags = 0;
      if (vfs->xOpen(vfs, file.c_str(), opened, flags, &out_flags) == SQLITE_OK) ++made;
      if (opened->pMethods != nullptr) opened->pMethods->xClose(opened);
    }
  }
  done = true;
  swapper.join();
  EXPECT_GT(made, 0) << "the real folder takes files";
  EXPECT_EQ(db_test::ReadBytes(outside_file_), "not the till's");
  std::vector<std::string> outside;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_ / "outside")) {
    outside.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(outside, std::vector<std::string>{"note.txt"});
}

// The files SQLite makes beside a database whose mode lets others read it,
// and a database it makes itself, are their owner's alone.
TEST_F(SqliteFileCallsTest, EveryFileSqliteMakesIsOwnerOnly) {
  const mode_t old_umask = ::umask(022);
  ASSERT_EQ(::chmod(database_.c_str(), 0644), 0);
  const files::DataDirectory data(folder_ / "data");
  {
    db::OpenOptions options;
    options.journal = db::JournalMode::Wal;
    options.data_directory = data;
    db::Database opened = db::Database::Open(database_, options);
    opened.Execute("DELETE FROM notes WHERE id = 1");
    EXPECT_EQ(ModeOf(database_.string() + "-wal"), 0600u);
    EXPECT_EQ(ModeOf(database_.string() + "-shm"), 0600u);
  }
  EXPECT_EQ(ModeOf(database_), 0644u) << "a file that was there keeps its mode";
  sqlite3* made = nullptr;
  const fs::path new_file = folder_ / "data" / "made.mdb";
  ASSERT_EQ(sqlite3_open(new_file.c_str(), &made), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(made, "CREATE TABLE t(x); BEGIN; INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(ModeOf(new_file), 0600u);
  EXPECT_EQ(ModeOf(new_file.string() + "-journal"), 0600u);
  sqlite3_close(made);
  ::umask(old_umask);
}

}  // namespace

// Every file SQLite makes for the system is its owner's alone, whatever the
// process's umask lets through: the copies, the compacted copies and the
// super-journal of a transaction over attached databases.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/db/database.h"
#include "platform/db/database_files.h"
#include "platform/db/owner_only_files.h"
#include "tests/db/database_file_fixture.h"
#include "tests/db/db_test_support.h"

namespace {

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 0777;
}

class OwnerOnlyFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_umask_ = ::umask(022);
    db_file_test::MakeNotesDatabase(file_, 50);
  }
  void TearDown() override { ::umask(old_umask_); }

  db_test::TempFolder folder_;
  std::filesystem::path file_ = folder_ / "media.mdb";
  mode_t old_umask_ = 0;
};

TEST_F(OwnerOnlyFilesTest, CopiesAndCompactedCopiesAreMadeOwnerOnly) {
  db::HeldDatabaseFile held(file_, 0);
  held.CompactInto(folder_ / "cmpmedia.mdb");
  EXPECT_FALSE(held.CopyInto(folder_ / "MEDIA532026.MDB"));
  EXPECT_EQ(ModeOf(folder_ / "cmpmedia.mdb"), 0600u);
  EXPECT_EQ(ModeOf(folder_ / "MEDIA532026.MDB"), 0600u);
}

// An older copy that a new one overwrites does not keep a wider mode.
TEST_F(OwnerOnlyFilesTest, ACopyOverAnOlderOneIsOwnerOnly) {
  db_file_test::MakeNotesDatabase(folder_ / "old.mdb", 5);
  ASSERT_EQ(::chmod((folder_ / "old.mdb").c_str(), 0644), 0);
  EXPECT_FALSE(db::HeldDatabaseFile(file_, 0).CopyInto(folder_ / "old.mdb"));
  EXPECT_EQ(ModeOf(folder_ / "old.mdb"), 0600u);
}

// The super-journal lives only while a commit over attached databases runs,
// so the file system SQLite makes it through is asked to make one here.
TEST_F(OwnerOnlyFilesTest, ASuperJournalIsMadeOwnerOnly) {
  db::UseOwnerOnlyFiles();
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  ASSERT_NE(vfs, nullptr);
  const std::filesystem::path journal = folder_ / "media.mdb-mj0123ABCD";
  std::vector<char> space(static_cast<std::size_t>(vfs->szOsFile));
  auto* file = reinterpret_cast<sqlite3_file*>(space.data());
  const int flags = SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_CREATE | SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXCLUSIVE;
  int out_flags = 0;
  ASSERT_EQ(vfs->xOpen(vfs, journal.c_str(), file, flags, &out_flags), SQLITE_OK);
  EXPECT_EQ(ModeOf(journal), 0600u);
  file->pMethods->xClose(file);
}

// A file that was there keeps the mode it has.
TEST_F(OwnerOnlyFilesTest, AnExistingDatabaseKeepsItsMode) {
  ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
  { db::HeldDatabaseFile held(file_, 0); }
  EXPECT_EQ(ModeOf(file_), 0640u);
}

}  // namespace

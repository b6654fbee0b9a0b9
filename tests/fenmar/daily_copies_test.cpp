// The daily copies of both databases made at the start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <string>

#include "fenmar/daily_copies.h"
#include "platform/db/database_files.h"
#include "tests/common/refused_call.h"
#include "tests/fenmar/fenmar_fixture.h"

namespace {

using db_file_test::BytesOf;
using db_file_test::NotesOf;

class DailyCopiesTest : public fenmar_test::FenmarFixture {
 protected:
  void SetUp() override { MakeDatabases(); }

  std::filesystem::path Copy(const std::string& name) const { return DataFile("BACK/REPAIR/" + name); }

  // The databases whose copy was not made, "!" after a damaged one.
  std::vector<std::string> MakeCopies() {
    std::vector<std::string> failed;
    for (const DailyCopyFailure& failure : MakeDailyCopies(dir_.data(), clock_.Now(), 0)) {
      failed.push_back(failure.name + (failure.damaged ? "!" : ""));
    }
    return failed;
  }
};

struct CopyName {
  basic::Date today;
  const char* media;
  const char* veldo;
};

// Day, month and year without leading zeros; the file names in capitals.
TEST_F(DailyCopiesTest, CopiesAreNamedByTheDaysCodeWithoutLeadingZeros) {
  const CopyName cases[] = {
      {basic::DateSerial(2026, 3, 5), "MEDIA532026.MDB", "VELDO532026.MDB"},
      {basic::DateSerial(2026, 12, 25), "MEDIA25122026.MDB", "VELDO25122026.MDB"},
      {basic::DateSerial(2027, 1, 11), "MEDIA1112027.MDB", "VELDO1112027.MDB"},
  };
  for (const CopyName& c : cases) {
    clock_.Set(basic::DateTime(basic::Year(c.today), basic::Month(c.today), basic::Day(c.today), 8, 0, 0));
    EXPECT_TRUE(MakeCopies().empty());
    EXPECT_EQ(NotesOf(Copy(c.media)), NotesOf(DataFile("media.mdb"))) << c.media;
    EXPECT_EQ(NotesOf(Copy(c.veldo)), NotesOf(DataFile("veldo.mdb"))) << c.veldo;
  }
  EXPECT_EQ(DailyCopyPath(dir_.data(), "media.mdb", basic::DateSerial(2026, 3, 5)), Copy("MEDIA532026.MDB"));
}

// Today's copy keeps the database as it was at the first start of the day.
TEST_F(DailyCopiesTest, ASecondStartOnTheSameDayKeepsTheFirstCopy) {
  MakeCopies();
  const std::string first = BytesOf(Copy("MEDIA532026.MDB"));
  db_file_test::DeleteMostNotes(DataFile("media.mdb"));
  clock_.Advance(6 * 3600 * 1000);
  EXPECT_TRUE(MakeCopies().empty());
  EXPECT_EQ(BytesOf(Copy("MEDIA532026.MDB")), first);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFile("BACK/REPAIR")),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(DailyCopiesTest, TheNextDayAddsAPairAndKeepsTheFirst) {
  MakeCopies();
  db_file_test::DeleteMostNotes(DataFile("veldo.mdb"));
  clock_.Set(basic::DateTime(2026, 3, 6, 8, 0, 0));
  MakeCopies();
  EXPECT_EQ(NotesOf(Copy("VELDO532026.MDB")).size(), 200u);
  EXPECT_EQ(NotesOf(Copy("VELDO632026.MDB")).size(), 20u);
  EXPECT_TRUE(std::filesystem::exists(Copy("MEDIA632026.MDB")));
}

TEST_F(DailyCopiesTest, ACopyDeletedByHandIsMadeAgainAlone) {
  MakeCopies();
  const std::string veldo_copy = BytesOf(Copy("VELDO532026.MDB"));
  std::filesystem::remove(Copy("MEDIA532026.MDB"));
  db_file_test::DeleteMostNotes(DataFile("veldo.mdb"));
  MakeCopies();
  EXPECT_TRUE(std::filesystem::exists(Copy("MEDIA532026.MDB")));
  EXPECT_EQ(BytesOf(Copy("VELDO532026.MDB")), veldo_copy);
}

// 1 November 2026 and 11 January 2026 share the code 1112026: the copy of
// January is no copy of November's day.
TEST_F(DailyCopiesTest, ACopyOfAnotherDateWithTheSameCodeIsReplaced) {
  clock_.Set(basic::DateTime(2026, 1, 11, 8, 0, 0));
  MakeCopies();
  db_file_test::DeleteMostNotes(DataFile("media.mdb"));
  clock_.Set(basic::DateTime(2026, 11, 1, 8, 0, 0));
  MakeCopies();
  EXPECT_EQ(NotesOf(Copy("MEDIA1112026.MDB")).size(), 20u);
}

TEST_F(DailyCopiesTest, MissingFoldersAreMadeAndAMissingDatabaseHasNoCopy) {
  std::filesystem::remove(DataFile("veldo.mdb"));
  EXPECT_FALSE(std::filesystem::exists(DataFile("BACK")));
  EXPECT_TRUE(MakeCopies().empty());
  EXPECT_TRUE(std::filesystem::exists(Copy("MEDIA532026.MDB")));
  EXPECT_FALSE(std::filesystem::exists(Copy("VELDO532026.MDB")));
}

// A half-written copy never counts as today's, and a copy that cannot be
// made is named for the operator.
TEST_F(DailyCopiesTest, ACopyThatCannotBeMadeIsNamedAndLeavesNoFile) {
  {
    db::HeldDatabaseFile held_elsewhere(DataFile("veldo.mdb"), 0);
    EXPECT_EQ(MakeCopies(), std::vector<std::string>{"VELDO.MDB"});
  }
  EXPECT_FALSE(std::filesystem::exists(Copy("VELDO532026.MDB")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFile("BACK/REPAIR")),
                          std::filesystem::directory_iterator()),
            1);
}

// A damaged database gets no copy, so the copy of the sound file its repair
// makes is the day's copy at the next start.
TEST_F(DailyCopiesTest, ADamagedDatabaseGetsNoCopyUntilItIsSound) {
  const std::string sound = BytesOf(DataFile("media.mdb"));
  const auto notes = NotesOf(DataFile("media.mdb"));
  db_file_test::DamageLastPage(DataFile("media.mdb"));
  EXPECT_EQ(MakeCopies(), std::vector<std::string>{"MEDIA.MDB!"});
  EXPECT_FALSE(std::filesystem::exists(Copy("MEDIA532026.MDB")));
  EXPECT_TRUE(std::filesystem::exists(Copy("VELDO532026.MDB")));

  {
    std::ofstream(DataFile("media.mdb"), std::ios::binary | std::ios::trunc) << sound;
  }
  EXPECT_TRUE(MakeCopies().empty());
  EXPECT_EQ(NotesOf(Copy("MEDIA532026.MDB")), notes);
}

// BACK, REPAIR or a copy's name planted as a link to something outside the
// data directory: no copy is made there, what lies outside stays as it was.
TEST_F(DailyCopiesTest, NoCopyIsMadeThroughALink) {
  const std::filesystem::path outside = dir_.data().root().parent_path() / "outside";
  for (const char* name : {"BACK", "BACK/REPAIR", "BACK/REPAIR/MEDIA532026.MDB"}) {
    std::filesystem::remove_all(DataFile("BACK"));
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "note.txt") << "not the till's";
    std::filesystem::create_directories(DataFile(name).parent_path());
    const bool file = std::string(name).ends_with(".MDB");
    std::filesystem::create_symlink(file ? outside / "note.txt" : outside, DataFile(name));
    EXPECT_FALSE(MakeCopies().empty()) << name;
    EXPECT_EQ(BytesOf(outside / "note.txt"), "not the till's") << name;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), std::filesystem::directory_iterator()), 1)
        << name;
  }
}

// A copy that is not made says what stood in its way: a link at its
// folder, or a pipe beside the database where SQLite keeps its log.
TEST_F(DailyCopiesTest, ACopyNotMadeNamesWhatStoodInItsWay) {
  const std::filesystem::path outside = dir_.data().root().parent_path() / "outside";
  std::filesystem::create_directories(outside);
  std::filesystem::create_directories(DataFile("BACK"));
  std::filesystem::create_directory_symlink(outside, DataFile("BACK/REPAIR"));
  std::vector<std::string> reasons;
  for (const DailyCopyFailure& failure : MakeDailyCopies(dir_.data(), clock_.Now(), 0)) reasons.push_back(failure.reason);
  const std::string link_there = "BACK\\REPAIR: a link or another entry that is no file stands at its name";
  EXPECT_EQ(reasons, (std::vector<std::string>{link_there, link_there}));
  EXPECT_TRUE(std::filesystem::is_empty(outside));

  std::filesystem::remove(DataFile("BACK/REPAIR"));
  ASSERT_EQ(::mkfifo(DataFile("veldo.mdb-wal").c_str(), 0600), 0);
  const std::vector<DailyCopyFailure> failed = MakeDailyCopies(dir_.data(), clock_.Now(), 0);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].name, "VELDO.MDB");
  EXPECT_EQ(failed[0].reason, "veldo.mdb-wal: a link or another entry that is no file stands at its name");
  EXPECT_TRUE(std::filesystem::exists(Copy("MEDIA532026.MDB")));
  EXPECT_TRUE(std::filesystem::is_fifo(DataFile("veldo.mdb-wal")));
}

// A copy the disk refuses is told under the copy's own name in BACK\REPAIR
// with the cause: never the temporary name it is written under, nor the
// disk's absolute path. Nothing half-written stays.
TEST_F(DailyCopiesTest, ACopyTheDiskRefusesIsToldUnderItsOwnName) {
  for (const common_test::FileCallRefusal& refusal : common_test::kFileCallRefusals) {
    SCOPED_TRACE(refusal.cause);
    std::filesystem::remove_all(DataFile("BACK"));
    EXPECT_TRUE(common_test::RunWithCallRefused(SYS_copy_file_range, refusal.error, [&] {
      const std::vector<DailyCopyFailure> failed = MakeDailyCopies(dir_.data(), clock_.Now(), 0);
      ASSERT_EQ(failed.size(), 2u);
      EXPECT_EQ(failed[0].reason, std::string("BACK\\REPAIR\\MEDIA532026.MDB: ") + refusal.cause);
      EXPECT_EQ(failed[1].reason, std::string("BACK\\REPAIR\\VELDO532026.MDB: ") + refusal.cause);
    }));
    EXPECT_TRUE(std::filesystem::is_empty(DataFile("BACK/REPAIR")));
  }
}

}  // namespace

// A database file put back from a copy (the maintenance program's daily
// copy, the way back after a failed repair), or taken from another till,
// holds other closes than the file beside it. The start then rolls and
// clears nothing, neither the products nor the groups: the sales no report
// has taken yet stay where they are, the log says so, and the next reports
// roll them once. Only a close whose later part was cut short (also by a
// version that did not mark its closes) is finished at the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "reports/day_close.h"
#include "reports/plu_day_roll.h"
#include "reports/z_report_file.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

void WithProgram(const files::DataDirectory& data, const std::function<void(close_test::TillProgram&)>& use) {
  basic::TestClock clock = close_test::DayCloseClock();
  close_test::TillProgram program(data, clock);
  use(program);
}

// POS 2, with a product and a group holding a day's sales and a period.
void PrepareDay(const files::DataDirectory& data) {
  common_test::CopyOfFreshDatabases(data);
  WithProgram(data, [](close_test::TillProgram& program) {
    db::Database& db = program.till.media();
    db.Execute("UPDATE media SET posid = 2 WHERE rowid = 1");
    db::Recordset products = program.till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 101.0);
    products.SetField("ProductName", "COKE");
    products.Update();
  });
}

// The day's sales no report has taken yet.
void Sell(const files::DataDirectory& data) {
  WithProgram(data, [](close_test::TillProgram& program) {
    program.till.veldo().Execute(
        "UPDATE Products SET sales_today = 50000, z2sales_p1 = 70000, soh = 4 WHERE PRODUCTID = 101");
    program.till.veldo().Execute("UPDATE \"Group\" SET GroupTotal = 30000 WHERE rowid = 1");
  });
}

// A Z report, a Z PLU report and a Z2 PLU report close, each whole.
void CloseEach(const files::DataDirectory& data) {
  WithProgram(data, [](close_test::TillProgram& program) {
    db::Database& db = program.till.media();
    EXPECT_FALSE(RollDay(db, DayClose{}).groups_left);
    EXPECT_FALSE(RollPluDay(db, false, 2, program.till.clock.Now()).products_left);
    EXPECT_FALSE(ClearPluPeriod(db).products_left);
  });
}

std::string Books(const files::DataDirectory& data) {
  std::ostringstream out;
  WithProgram(data, [&out](close_test::TillProgram& program) {
    db::Recordset product = program.till.veldo().OpenRecordset("Products");
    product.MoveLast();
    for (const char* field : {"sales_today", "day2_sales", "day3_sales", "z2sales_p1", "soh"}) {
      out << "COKE." << field << "=" << product.Field(field).ToString() << "\n";
    }
    db::Recordset group = program.till.veldo().OpenRecordset("Group");
    for (const char* field : {"GroupTotal", "Z2GroupTotal"}) out << field << "=" << group.Field(field).ToString() << "\n";
  });
  return out.str();
}

// What the clerk is told, once, at the start that finds the two files from
// different copies.
constexpr const char* kOtherCopiesPrompt =
    "media.mdb and veldo.mdb come from different copies: one was put back without the other.\n"
    "Until both are put back from one copy, the reports mix the two: TOTAL SALES, the group totals and the "
    "product sales come from veldo.mdb, the clerks, VAT, tenders and pay outs from media.mdb, and CASH IN DRAW, "
    "worked out from both, is wrong.";

std::size_t LevelledLines(const files::DataDirectory& data) {
  const fs::path log = data.root() / "log" / "5032026.txt";
  if (!fs::exists(log)) return 0;
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t count = 0;
  for (const char* what : {"come from different copies", "which came first is not recorded"}) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  }
  return count;
}

// A start: no message comes up but the one that says the files come from
// different copies, exactly when this start found them so (and logged it).
// After a start killed on its way, whose levelling may have gone through
// before its box, the box comes at most once, and only with the log saying so.
void Restart(const files::DataDirectory& data, bool after_a_killed_start = false) {
  const std::size_t levelled_before = LevelledLines(data);
  WithProgram(data, [&](close_test::TillProgram& program) {
    program.dialogs.QueueAnswer(forms::vbOK);
    program.form.Show();
    const bool levelled = LevelledLines(data) > levelled_before;
    if (after_a_killed_start) {
      EXPECT_LE(program.dialogs.Messages().size(), 1u);
      if (!program.dialogs.Messages().empty()) {
        EXPECT_EQ(program.dialogs.Messages().front(), kOtherCopiesPrompt);
        EXPECT_GT(LevelledLines(data), 0u);
      }
    } else if (levelled) {
      ASSERT_EQ(program.dialogs.Messages().size(), 1u);
      EXPECT_EQ(program.dialogs.Messages().front(), kOtherCopiesPrompt);
    } else {
      EXPECT_TRUE(program.dialogs.Messages().empty()) << program.dialogs.Messages().front();
    }
    EXPECT_FALSE(program.till.end_requested);
  });
}

std::string Log(const common_test::TempDataDir& dir) {
  return dir.Exists("log/5032026.txt") ? dir.Read("log/5032026.txt") : "";
}

// The database `name` copied over by `source`, as a file put back is: its
// log goes too.
void PutBack(const files::DataDirectory& data, const std::string& name, const fs::path& source) {
  fs::copy_file(source, data.Resolve(name), fs::copy_options::overwrite_existing);
  for (const char* log : {"-wal", "-shm"}) fs::remove(data.root() / (name + log));
}

void PutBackMedia(const files::DataDirectory& data, const fs::path& source) { PutBack(data, "media.mdb", source); }

// A copy of the database `name` as it stands between two runs, kept beside
// the data directory.
fs::path CopyOf(const files::DataDirectory& data, const std::string& name, const std::string& copy) {
  const fs::path to = data.root().parent_path() / copy;
  fs::copy_file(data.Resolve(name), to, fs::copy_options::overwrite_existing);
  return to;
}

// Files as a version that counted its closes without marking them leaves.
void RemoveMarks(const files::DataDirectory& data) {
  WithProgram(data, [](close_test::TillProgram& program) {
    db::Database& db = program.till.media();
    db.Execute("UPDATE closed_days SET close_mark = NULL, close_mark_before = NULL");
    db.Execute("UPDATE rolled_days SET close_mark = NULL");
    db.Execute("UPDATE plu_closes SET roll_mark = NULL, roll_mark_before = NULL, clear_mark = NULL, "
               "clear_mark_before = NULL");
    db.Execute("UPDATE plu_closes_done SET roll_mark = NULL, clear_mark = NULL");
  });
}

std::string LevelledLine(const std::string& reports, int media, int veldo, const std::string& undone) {
  return "Start-up: media.mdb and veldo.mdb come from different copies (" + reports + ": " + std::to_string(media) +
         " in media.mdb, " + std::to_string(veldo) + " in veldo.mdb); " + undone + " and veldo.mdb's count is now " +
         std::to_string(media) + "  22:00:00\r\n";
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The counts of one kind of close in media.mdb and in veldo.mdb.
struct Counts {
  int media;
  int veldo;
};

// Each kind's line saying the files differed and were levelled, once.
void ExpectLevelledOnce(const common_test::TempDataDir& dir, Counts z, Counts z_plu, Counts z2_plu) {
  const std::string log = Log(dir);
  for (const std::string& line :
       {LevelledLine("Z reports", z.media, z.veldo, "no group totals were rolled"),
        LevelledLine("Z PLU reports", z_plu.media, z_plu.veldo, "no product sales were rolled"),
        LevelledLine("Z2 PLU reports", z2_plu.media, z2_plu.veldo, "no products' Z2 PLU totals were cleared")}) {
    EXPECT_EQ(Count(log, line), 1u) << line << "in\n" << log;
  }
}

// The closes after the copy came back: each is rolled once by the next
// reports, and no later start rolls it again.
void ExpectTheNextReportsRollOnce(const files::DataDirectory& data) {
  CloseEach(data);
  const std::string closed = Books(data);
  for (const char* wanted : {"COKE.sales_today=0\n", "COKE.day2_sales=5\n", "COKE.z2sales_p1=0\n",
                             "GroupTotal=0\n", "Z2GroupTotal=3\n"}) {
    EXPECT_NE(closed.find(wanted), std::string::npos) << wanted << " in\n" << closed;
  }
  Sell(data);
  const std::string sold = Books(data);
  Restart(data);
  EXPECT_EQ(Books(data), sold);
}

// media.mdb taken back to the copy of the morning, after the day's second
// round of reports: veldo.mdb holds one close of each more than it.
TEST(DatabasePutBack, AnEarlierMediaFileRollsAndClearsNothing) {
  common_test::TempDataDir dir;
  const files::DataDirectory& data = dir.data();
  PrepareDay(data);
  CloseEach(data);
  const fs::path daily_copy = data.Resolve("BACK\\REPAIR\\MEDIA532026.MDB");
  fs::create_directories(daily_copy.parent_path());
  fs::copy_file(data.Resolve("media.mdb"), daily_copy);
  CloseEach(data);
  Sell(data);
  const std::string sold = Books(data);
  PutBackMedia(data, daily_copy);
  Restart(data);
  EXPECT_EQ(Books(data), sold) << "nothing rolled, cleared or set to 0";
  ExpectLevelledOnce(dir, {1, 2}, {1, 2}, {1, 2});
  Restart(data);
  EXPECT_EQ(Count(Log(dir), "different copies"), 3u) << "the counts are level now";
  ExpectTheNextReportsRollOnce(data);
}

// media.mdb of another till's data directory, one close of each ahead of
// veldo.mdb by its count, or as many: still no close of veldo.mdb's. The
// count alone never says the files are level.
TEST(DatabasePutBack, AMediaFileOfAnotherCopyRollsNothing) {
  for (const int other_closes : {2, 1}) {
    common_test::TempDataDir other;
    PrepareDay(other.data());
    for (int close = 0; close < other_closes; ++close) CloseEach(other.data());
    common_test::TempDataDir dir;
    PrepareDay(dir.data());
    CloseEach(dir.data());
    Sell(dir.data());
    const std::string sold = Books(dir.data());
    PutBackMedia(dir.data(), other.data().Resolve("media.mdb"));
    Restart(dir.data());
    EXPECT_EQ(Books(dir.data()), sold) << other_closes;
    ExpectLevelledOnce(dir, {other_closes, 1}, {other_closes, 1}, {other_closes, 1});
    ExpectTheNextReportsRollOnce(dir.data());
  }
}

// A close cut short by a version that counted closes without marking them:
// veldo.mdb one behind is still the close to finish, whether that version
// found marks in the files or none.
TEST(DatabasePutBack, ACloseCutShortByAVersionWithoutMarksIsStillFinished) {
  for (const bool marks_left : {false, true}) {
    common_test::TempDataDir dir;
    PrepareDay(dir.data());
    Sell(dir.data());
    CloseEach(dir.data());
    if (!marks_left) RemoveMarks(dir.data());
    WithProgram(dir.data(), [](close_test::TillProgram& program) {
      db::Database& db = program.till.media();
      db.Execute("UPDATE closed_days SET closes = closes + 1");
      db.Execute("UPDATE plu_closes SET rolls = rolls + 1");
      db.Execute("UPDATE Products SET sales_today = 50000");
      db.Execute("UPDATE \"Group\" SET GroupTotal = 30000 WHERE rowid = 1");
    });
    Restart(dir.data());
    const std::string books = Books(dir.data());
    for (const char* wanted : {"COKE.sales_today=0\n", "COKE.day2_sales=5\n", "COKE.day3_sales=5\n",
                               "GroupTotal=0\n", "Z2GroupTotal=6\n"}) {
      EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books << "marks left " << marks_left;
    }
    EXPECT_EQ(Count(Log(dir), "different copies"), 0u) << Log(dir);
  }
}

// media.mdb put back from the copy one close behind, the till started
// (the files levelled), then the right copy put back: veldo.mdb did that
// copy's last close, so the second start rolls nothing either. Levelling
// never made veldo.mdb claim the earlier copy's close; also with files from
// before the marks, whose empty marks say nothing.
TEST(DatabasePutBack, TheRightCopyPutBackAfterTheWrongOneRollsNothing) {
  for (const bool marks : {true, false}) {
    common_test::TempDataDir dir;
    const files::DataDirectory& data = dir.data();
    PrepareDay(data);
    CloseEach(data);
    if (!marks) RemoveMarks(data);
    const fs::path wrong = CopyOf(data, "media.mdb", "MEDIA_WRONG.MDB");
    CloseEach(data);
    if (!marks) RemoveMarks(data);
    const fs::path right = CopyOf(data, "media.mdb", "MEDIA_RIGHT.MDB");
    Sell(data);
    const std::string sold = Books(data);
    PutBackMedia(data, wrong);
    Restart(data);
    EXPECT_EQ(Books(data), sold) << "marks " << marks;
    EXPECT_EQ(Count(Log(dir), LevelledLine("Z PLU reports", 1, 2, "no product sales were rolled")), 1u) << Log(dir);
    PutBackMedia(data, right);
    Restart(data);
    EXPECT_EQ(Books(data), sold) << "nothing rolled, cleared or set to 0; marks " << marks;
    ExpectLevelledOnce(dir, {2, 1}, {2, 1}, {2, 1});
    Restart(data);
    EXPECT_EQ(Count(Log(dir), "different copies"), 6u) << "level again";
    ExpectTheNextReportsRollOnce(data);
  }
}

// A start killed once any of its commits has gone through: the start after
// it still logs each kind levelled, once.
TEST(DatabasePutBack, AStartKilledWhileItLevelsTheFilesLogsEachKindOnce) {
  bool ran_through = false;
  for (int commits = 1; !ran_through && commits <= 12; ++commits) {
    common_test::TempDataDir dir;
    const files::DataDirectory& data = dir.data();
    PrepareDay(data);
    CloseEach(data);
    const fs::path behind = CopyOf(data, "media.mdb", "MEDIA_BEHIND.MDB");
    CloseEach(data);
    PutBackMedia(data, behind);
    ran_through = !close_test::StartKilledAfterCommit(data, close_test::DayCloseClock(), commits);
    Restart(data, true);
    EXPECT_EQ(Count(Log(dir), "different copies"), 3u) << "killed after commit " << commits << "\n" << Log(dir);
  }
  EXPECT_TRUE(ran_through);
}

// A first close has no close before it: veldo.mdb of another copy, which
// never did a Z PLU or Z2 PLU report, is no file that lacks only the first.
TEST(DatabasePutBack, AVeldoFileThatNeverDidTheFirstCloseHasNothingFinished) {
  common_test::TempDataDir other;
  PrepareDay(other.data());
  WithProgram(other.data(), [](close_test::TillProgram& program) {
    EXPECT_FALSE(RollDay(program.till.media(), DayClose{}).groups_left);
  });
  Sell(other.data());
  common_test::TempDataDir dir;
  PrepareDay(dir.data());
  CloseEach(dir.data());
  PutBack(dir.data(), "veldo.mdb", other.data().Resolve("veldo.mdb"));
  const std::string sold = Books(dir.data());
  Restart(dir.data());
  EXPECT_EQ(Books(dir.data()), sold);
  ExpectLevelledOnce(dir, {1, 1}, {1, 0}, {1, 0});
  ExpectTheNextReportsRollOnce(dir.data());
}

// veldo.mdb put back from before a Z2 PLU report that a Z PLU report
// followed (or two of them): both differ, and finishing the roll before the
// clear would clear the copy's day sales with the old period. Neither is
// finished; one line says so.
TEST(DatabasePutBack, ARollAndAClearBothBehindAreNeitherFinished) {
  for (const int clears : {1, 2}) {
    common_test::TempDataDir dir;
    const files::DataDirectory& data = dir.data();
    PrepareDay(data);
    CloseEach(data);
    Sell(data);
    const fs::path copy = CopyOf(data, "veldo.mdb", "VELDO_COPY.MDB");
    WithProgram(data, [clears](close_test::TillProgram& program) {
      db::Database& db = program.till.media();
      for (int clear = 0; clear < clears; ++clear) EXPECT_FALSE(ClearPluPeriod(db).products_left);
      EXPECT_FALSE(RollPluDay(db, true, 2, program.till.clock.Now()).products_left);
    });
    PutBack(data, "veldo.mdb", copy);
    const std::string sold = Books(data);
    Restart(data);
    EXPECT_EQ(Books(data), sold) << "z2sales_p1 kept; clears " << clears;
    const std::string line = "Start-up: media.mdb and veldo.mdb differ in both Z PLU reports and Z2 PLU reports, "
                             "and which came first is not recorded (Z PLU reports: 2 in media.mdb, 1 in veldo.mdb; "
                             "Z2 PLU reports: " + std::to_string(1 + clears) +
                             " in media.mdb, 1 in veldo.mdb); no product sales were rolled, no products' Z2 PLU "
                             "totals were cleared and veldo.mdb's counts are now 2 and " +
                             std::to_string(1 + clears) + "  22:00:00\r\n";
    EXPECT_EQ(Count(Log(dir), line), 1u) << line << "in\n" << Log(dir);
    EXPECT_EQ(Count(Log(dir), "Start-up:"), 1u) << Log(dir);
    Restart(data);
    EXPECT_EQ(Count(Log(dir), "Start-up:"), 1u) << "level now";
    ExpectTheNextReportsRollOnce(data);
  }
}

// media.mdb one Z ahead, its last close taken with no mark of veldo.mdb
// before it, beside a veldo.mdb from before the marks: nothing tells that
// veldo.mdb is the file that close was taken with, so it is not finished.
TEST(DatabasePutBack, ACloseWithoutAMarkBeforeBesideAnUnmarkedVeldoFileIsLevelledNotFinished) {
  common_test::TempDataDir dir;
  const files::DataDirectory& data = dir.data();
  PrepareDay(data);
  CloseEach(data);
  WithProgram(data, [](close_test::TillProgram& program) {
    db::Database& db = program.till.media();
    db.Execute("UPDATE closed_days SET closes = closes + 1, close_mark = 'the last close', close_mark_before = NULL");
    db.Execute("UPDATE rolled_days SET close_mark = NULL");
  });
  Sell(data);
  const std::string sold = Books(data);
  Restart(data);
  EXPECT_EQ(Books(data), sold) << "no group totals rolled";
  EXPECT_EQ(Count(Log(dir), LevelledLine("Z reports", 2, 1, "no group totals were rolled")), 1u) << Log(dir);
  Restart(data);
  EXPECT_EQ(Books(data), sold);
  EXPECT_EQ(Count(Log(dir), "different copies"), 1u) << "level now";
}

// Whether a Z PLU report is the date's second is told by veldo.mdb, whose
// history it shifts: media.mdb put back from the morning's copy after the
// date's first roll leaves the second adding into the newest day; veldo.mdb
// put back from that copy has its history shifted by the next report, once.
TEST(DatabasePutBack, TheDatesSecondRollFollowsTheHistoryOfVeldoFile) {
  struct Case {
    const char* put_back;
    const char* day2;
    const char* day3;
    const char* day4;
  };
  for (const Case& c : {Case{"media.mdb", "47.5", "25", "0"}, Case{"veldo.mdb", "37.5", "25", "0"}}) {
    common_test::TempDataDir dir;
    const files::DataDirectory& data = dir.data();
    PrepareDay(data);
    WithProgram(data, [](close_test::TillProgram& program) {
      program.till.veldo().Execute("UPDATE Products SET sales_today = 375000, day2_sales = 250000");
    });
    const fs::path morning = CopyOf(data, c.put_back, "MORNING.MDB");
    const auto z_plu = [&data] {
      WithProgram(data, [&data](close_test::TillProgram& program) {
        const basic::Date today = basic::DateOnly(program.till.clock.Now());
        db::Database& db = program.till.media();
        const bool rolled_today = DayRolledToday(db, data.Resolve(ZPluFileName(today)), today);
        EXPECT_FALSE(RollPluDay(db, rolled_today, 2, program.till.clock.Now()).products_left);
      });
    };
    z_plu();
    WithProgram(data, [](close_test::TillProgram& program) {
      program.till.veldo().Execute("UPDATE Products SET sales_today = sales_today + 100000");
    });
    PutBack(data, c.put_back, morning);
    Restart(data);
    z_plu();
    const std::string books = Books(data);
    for (const std::string wanted : {std::string("COKE.day2_sales=") + c.day2 + "\n",
                                     std::string("COKE.day3_sales=") + c.day3 + "\n", std::string("COKE.sales_today=0\n")}) {
      EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books << c.put_back;
    }
    WithProgram(data, [&c](close_test::TillProgram& program) {
      db::Recordset product = program.till.veldo().OpenRecordset("Products");
      product.MoveLast();
      EXPECT_EQ(product.Field("day4_sales").ToString(), c.day4) << c.put_back;
    });
  }
}

}  // namespace

// A database file put back from a copy (the maintenance program's daily
// copy, the way back after a failed repair), or taken from another till,
// holds other closes than the file beside it. The start then rolls and
// clears nothing, neither the products nor the groups: the sales no report
// has taken yet stay where they are, the log says so, and the next reports
// roll them once. Only a close whose later part was cut short (also by a
// version that did not mark its closes) is finished at the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "common/fresh_databases.h"
#include "reports/day_close.h"
#include "reports/plu_day_roll.h"
#include "tests/app/interrupted_close_fixture.h"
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
  CreateFreshDatabases(data);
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

// A start: no message may come up.
void Restart(const files::DataDirectory& data) {
  WithProgram(data, [](close_test::TillProgram& program) {
    program.form.Show();
    EXPECT_TRUE(program.dialogs.Messages().empty()) << program.dialogs.Messages().front();
    EXPECT_FALSE(program.till.end_requested);
  });
}

std::string Log(const common_test::TempDataDir& dir) {
  return dir.Exists("log/5032026.txt") ? dir.Read("log/5032026.txt") : "";
}

// media.mdb copied over by `source`, as a file put back is: its log goes too.
void PutBackMedia(const files::DataDirectory& data, const fs::path& source) {
  fs::copy_file(source, data.Resolve("media.mdb"), fs::copy_options::overwrite_existing);
  for (const char* log : {"media.mdb-wal", "media.mdb-shm"}) fs::remove(data.root() / log);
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
  const std::string log = Log(dir);
  for (const std::string& line :
       {LevelledLine("Z reports", 1, 2, "no group totals were rolled"),
        LevelledLine("Z PLU reports", 1, 2, "no product sales were rolled"),
        LevelledLine("Z2 PLU reports", 1, 2, "no products' Z2 PLU totals were cleared")}) {
    EXPECT_EQ(Count(log, line), 1u) << line << "in\n" << log;
  }
  Restart(data);
  EXPECT_EQ(Count(Log(dir), "different copies"), 3u) << "the counts are level now";
  ExpectTheNextReportsRollOnce(data);
}

// media.mdb of another till's data directory, one close of each ahead of
// veldo.mdb by its count: still no close of veldo.mdb's.
TEST(DatabasePutBack, AMediaFileOfAnotherCopyOneAheadRollsNothing) {
  common_test::TempDataDir other;
  PrepareDay(other.data());
  CloseEach(other.data());
  CloseEach(other.data());
  common_test::TempDataDir dir;
  PrepareDay(dir.data());
  CloseEach(dir.data());
  Sell(dir.data());
  const std::string sold = Books(dir.data());
  PutBackMedia(dir.data(), other.data().Resolve("media.mdb"));
  Restart(dir.data());
  EXPECT_EQ(Books(dir.data()), sold);
  EXPECT_EQ(Count(Log(dir), LevelledLine("Z PLU reports", 2, 1, "no product sales were rolled")), 1u) << Log(dir);
  ExpectTheNextReportsRollOnce(dir.data());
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
    WithProgram(dir.data(), [marks_left](close_test::TillProgram& program) {
      db::Database& db = program.till.media();
      if (!marks_left) {
        db.Execute("UPDATE closed_days SET close_mark = NULL, close_mark_before = NULL");
        db.Execute("UPDATE rolled_days SET close_mark = NULL");
        db.Execute("UPDATE plu_closes SET roll_mark = NULL, roll_mark_before = NULL");
        db.Execute("UPDATE plu_closes_done SET roll_mark = NULL");
      }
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

}  // namespace

// Z PLU, Z2 PLU and Z2 FINANCIAL killed at every step of their close: inside
// the commit that rolls or clears, raises the report's number and records
// the work after it (for Z PLU and Z2 PLU media.mdb's, followed by
// veldo.mdb's for the products), between the two commits, at the end, and
// after each piece of that work (the zplu file's lines, the log line, the
// printout). A kill before the (first) commit leaves everything as it was,
// number and files included, so the report taken again files the sales
// once; a kill after it is finished by the next start, so the products are
// rolled or cleared once, each number is used once and each file holds its
// lines once, as after a report that ran through.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "reports/period_clear.h"
#include "reports/plu_day_roll.h"
#include "reports/report_menu.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

enum class Close { kZPlu, kZ2Plu, kZ2Financial };

// Where the run is killed: a step of the PLU close or of the period clear;
// for kWorkDone, after the `nth` piece of work (from 1).
struct KillPoint {
  std::optional<PluCloseStep> plu;
  std::optional<PeriodClearStep> period;
  int nth = 0;
  bool committed = false;  // the kill comes after the commit
};

class MenuKilled : public Reports {
 public:
  MenuKilled(forms::Application& app, Till& till, const KillPoint& kill) : Reports(app, till), kill_(kill) {}

 protected:
  void AfterPluCloseStep(PluCloseStep step) override {
    if (step == kill_.plu) KillAt(step == PluCloseStep::kWorkDone);
  }
  void AfterPeriodClearStep(PeriodClearStep step) override {
    if (step == kill_.period) KillAt(step == PeriodClearStep::kWorkDone);
  }

 private:
  void KillAt(bool counted) {
    if (counted && ++seen_ != kill_.nth) return;
    ::kill(::getpid(), SIGKILL);
  }
  KillPoint kill_;
  int seen_ = 0;
};

// POS 2 with a day of product sales and a Z2 period behind it.
void PrepareDay(const files::DataDirectory& data) {
  common_test::CopyOfFreshDatabases(data);
  basic::TestClock clock = close_test::DayCloseClock();
  close_test::TillProgram program(data, clock);
  db::Database& db = program.till.media();
  db.Execute("UPDATE media SET posid = 2, disctot_plu = 30000 WHERE rowid = 1");
  db.Execute("UPDATE media SET Cash = 500000, disctot_plu = 70000 WHERE rowid = 2");
  db.Execute("UPDATE \"Group\" SET Z2GroupTotal = 1200000 WHERE rowid = 1");
  db::Recordset products = program.till.veldo().OpenRecordset("Products");
  products.AddNew();
  products.SetField("PRODUCTID", 101.0);
  products.SetField("ProductName", "COKE");
  products.SetField("preset_item", true);
  products.SetField("price1", basic::Currency::FromRaw(123000));
  products.SetField("sales_today", basic::Currency::FromRaw(246000));
  products.SetField("qty_sold_P1", 2.0f);
  products.SetField("z2sales_p1", basic::Currency::FromInt(100));
  products.SetField("z2qtyP1", 8.0f);
  products.SetField("soh", 4.0f);
  products.Update();
}

void Press(Reports& menu, Close close) {
  switch (close) {
    case Close::kZPlu: menu.ZPLU.Click.Raise(); return;
    case Close::kZ2Plu: menu.Z2plu.Click.Raise(); return;
    case Close::kZ2Financial: menu.z2financial.Click.Raise(); return;
  }
}

// The report on a fresh program for clerk 1; the documents it printed.
std::size_t RunReport(const files::DataDirectory& data, Close close, const KillPoint& kill) {
  basic::TestClock clock = close_test::DayCloseClock();
  close_test::TillProgram program(data, clock);
  db::Recordset clerks = OpenClerkTable(program.till.media());
  FindClerkRow(clerks, 1);
  CopyClerkRights(clerks, program.till.state);
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
  program.till.state.pos_number = 2;
  MenuKilled menu(program.app, program.till, kill);
  menu.Load();
  Press(menu, close);
  EXPECT_TRUE(program.dialogs.Messages().empty()) << program.dialogs.Messages().front();
  return program.printers.documents().size();
}

std::string FileOrNone(const files::DataDirectory& data, const char* file) {
  std::ifstream in(data.Resolve(file), std::ios::binary);
  if (!in) return "(none)\n";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// What the closes book and file, as one text.
std::string Books(const files::DataDirectory& data) {
  basic::TestClock clock = close_test::DayCloseClock();
  close_test::TillProgram program(data, clock);
  db::Database& db = program.till.media();
  std::ostringstream out;
  db::Recordset media = db.OpenRecordset("media");
  for (const char* field : {"z_plu_num", "z2_plu_num", "z2_number", "disctot_plu"}) {
    out << "media1." << field << "=" << media.Field(field).ToString() << "\n";
  }
  media.MoveNext();
  for (const char* field : {"Cash", "disctot_plu"}) out << "media2." << field << "=" << media.Field(field).ToString() << "\n";
  db::Recordset product = program.till.veldo().OpenRecordset("Products");
  product.MoveLast();
  for (const char* field : {"sales_today", "qty_sold_P1", "day2_sales", "day3_sales", "z2sales_p1", "z2qtyP1", "soh"}) {
    out << "COKE." << field << "=" << product.Field(field).ToString() << "\n";
  }
  out << "Z2GroupTotal=" << db.OpenRecordset("Group").Field("Z2GroupTotal").ToString() << "\n";
  out << "pending=" << db.ReadFields("pending_work", {"id"}).size() << "\n";
  out << "--- zplu\n" << FileOrNone(data, "reports\\zplu532026.txt");
  const std::string log = FileOrNone(data, "log\\5032026.txt");
  for (const char* report : {"Z PLU", "Z2 PLU", "Z2 FINANCIAL"}) {
    out << report << " logged " << Count(log, std::string(report) + " Report Number 1 taken at 22:00:00") << "\n";
  }
  return out.str();
}

// A start after the kill; the number of documents it printed.
std::size_t Restart(const files::DataDirectory& data) {
  basic::TestClock clock = close_test::DayCloseClock();
  close_test::TillProgram program(data, clock);
  program.form.Show();
  EXPECT_TRUE(program.dialogs.Messages().empty());
  return program.printers.documents().size();
}

// After media.mdb's commit, the start finishes the rest.
KillPoint InPluClose(PluCloseStep step, int nth = 0) {
  using P = PluCloseStep;
  const bool committed = step != P::kDayMediaRolled && step != P::kPeriodMediaCleared && step != P::kWorkRecorded;
  return {step, std::nullopt, nth, committed};
}

KillPoint InPeriodClear(PeriodClearStep step, int nth = 0) {
  return {std::nullopt, step, nth, step == PeriodClearStep::kCommitted || step == PeriodClearStep::kWorkDone};
}

// Each kill point of a close, from the first step inside its transaction
// to the last piece of its work.
std::vector<KillPoint> KillPoints(Close close) {
  using P = PluCloseStep;
  using C = PeriodClearStep;
  switch (close) {
    case Close::kZPlu:
      return {InPluClose(P::kDayMediaRolled),    InPluClose(P::kWorkRecorded), InPluClose(P::kMediaCommitted),
              InPluClose(P::kDayProductsRolled), InPluClose(P::kCommitted),    InPluClose(P::kWorkDone, 1),
              InPluClose(P::kWorkDone, 2)};
    case Close::kZ2Plu:
      return {InPluClose(P::kPeriodMediaCleared),    InPluClose(P::kWorkRecorded), InPluClose(P::kMediaCommitted),
              InPluClose(P::kPeriodProductsCleared), InPluClose(P::kCommitted),    InPluClose(P::kWorkDone, 1)};
    case Close::kZ2Financial:
      break;
  }
  return {InPeriodClear(C::kPeriodCleared), InPeriodClear(C::kWorkRecorded), InPeriodClear(C::kCommitted),
          InPeriodClear(C::kWorkDone, 1), InPeriodClear(C::kWorkDone, 2)};
}

struct Outcome {
  std::string before;
  std::string after;
};

// The books before the close and after one that ran through.
Outcome Uninterrupted(Close close) {
  common_test::TempDataDir dir;
  PrepareDay(dir.data());
  Outcome outcome{Books(dir.data()), ""};
  EXPECT_EQ(RunReport(dir.data(), close, {}), 1u);
  outcome.after = Books(dir.data());
  return outcome;
}

const char* NameOf(Close close) {
  switch (close) {
    case Close::kZPlu: return "Z PLU";
    case Close::kZ2Plu: return "Z2 PLU";
    case Close::kZ2Financial: break;
  }
  return "Z2 FINANCIAL";
}

TEST(ReportCloseKilled, AnUninterruptedCloseNumbersFilesAndLogsOnce) {
  const Outcome z_plu = Uninterrupted(Close::kZPlu);
  for (const char* wanted : {"media1.z_plu_num=2\n", "media1.disctot_plu=0\n", "media2.disctot_plu=10\n",
                             "COKE.sales_today=0\n", "COKE.day2_sales=24.6\n", "COKE.z2sales_p1=124.6\n",
                             "COKE.soh=0\n", "pending=0\n", "Z PLU logged 1\n"}) {
    EXPECT_NE(z_plu.after.find(wanted), std::string::npos) << wanted << " in\n" << z_plu.after;
  }
  EXPECT_EQ(Count(z_plu.after, "P1 2   @  12.30      24.60\r\n"), 1u) << z_plu.after;
  const Outcome z2_plu = Uninterrupted(Close::kZ2Plu);
  for (const char* wanted : {"media1.z2_plu_num=2\n", "media2.disctot_plu=0\n", "COKE.z2sales_p1=0\n",
                             "COKE.sales_today=24.6\n", "COKE.soh=4\n", "--- zplu\n(none)\n",
                             "Z2 PLU logged 1\n"}) {
    EXPECT_NE(z2_plu.after.find(wanted), std::string::npos) << wanted << " in\n" << z2_plu.after;
  }
  const Outcome z2_fin = Uninterrupted(Close::kZ2Financial);
  for (const char* wanted : {"media1.z2_number=2\n", "media2.Cash=0\n", "Z2GroupTotal=0\n", "pending=0\n",
                             "Z2 FINANCIAL logged 1\n"}) {
    EXPECT_NE(z2_fin.after.find(wanted), std::string::npos) << wanted << " in\n" << z2_fin.after;
  }
}

// The report run in a child process that the kill point ends; whether it did.
bool KilledIn(const files::DataDirectory& data, Close close, const KillPoint& kill) {
  const pid_t child = fork();
  if (child == -1) return false;
  if (child == 0) {
    RunReport(data, close, kill);
    _exit(3);  // not killed: the point was never reached
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

// One report a test: each kills a process at every point of its report.
class ReportCloseKilledAnywhere : public ::testing::TestWithParam<Close> {};

TEST_P(ReportCloseKilledAnywhere, LeavesTheReportDoneOnceOrNotAtAll) {
  const Close close = GetParam();
  const Outcome once = Uninterrupted(close);
  int point = 0;
  for (const KillPoint& kill : KillPoints(close)) {
    ++point;
    const std::string where = std::string(NameOf(close)) + " killed at point " + std::to_string(point);
    common_test::TempDataDir dir;
    PrepareDay(dir.data());
    ASSERT_TRUE(KilledIn(dir.data(), close, kill)) << where;
    // The Z2 financial report's printout is recorded with the clear: the
    // start prints it unless the kill came after its record was struck
    // off (killed between printing and striking off, it goes once more).
    const bool print_left = close == Close::kZ2Financial && kill.committed && kill.nth <= 1;
    EXPECT_EQ(Restart(dir.data()), print_left ? 1u : 0u) << where;
    EXPECT_EQ(Books(dir.data()), kill.committed ? once.after : once.before) << where;
    EXPECT_EQ(Restart(dir.data()), 0u) << where << ": nothing left at a further start";
    if (!kill.committed) {
      // Nothing of it happened: taken again, it is as if taken once.
      EXPECT_EQ(RunReport(dir.data(), close, {}), 1u) << where;
    }
    EXPECT_EQ(Books(dir.data()), once.after) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportCloseKilledAnywhere,
                         ::testing::Values(Close::kZPlu, Close::kZ2Plu, Close::kZ2Financial),
                         [](const ::testing::TestParamInfo<Close>& close) {
                           switch (close.param) {
                             case Close::kZPlu: return std::string("ZPlu");
                             case Close::kZ2Plu: return std::string("Z2Plu");
                             case Close::kZ2Financial: break;
                           }
                           return std::string("Z2Financial");
                         });

// Killed between the two commits of Z PLU or Z2 PLU (media.mdb's has
// landed, veldo.mdb's products not yet, or not committed): the start does
// the products, and a further start after the next sales does nothing again.
TEST(ReportCloseKilled, BetweenItsTwoCommitsTheNextStartDoesTheProductsOnce) {
  const std::string z_plu_once = Uninterrupted(Close::kZPlu).after;
  const std::string z2_plu_once = Uninterrupted(Close::kZ2Plu).after;
  for (const auto& [close, step] : {std::pair{Close::kZPlu, PluCloseStep::kMediaCommitted},
                                    std::pair{Close::kZPlu, PluCloseStep::kDayProductsRolled},
                                    std::pair{Close::kZ2Plu, PluCloseStep::kMediaCommitted},
                                    std::pair{Close::kZ2Plu, PluCloseStep::kPeriodProductsCleared}}) {
    const std::string where = std::string(NameOf(close)) + " killed after step " + std::to_string(static_cast<int>(step));
    common_test::TempDataDir dir;
    PrepareDay(dir.data());
    ASSERT_TRUE(KilledIn(dir.data(), close, InPluClose(step))) << where;
    EXPECT_EQ(Restart(dir.data()), 0u) << where;
    EXPECT_EQ(Books(dir.data()), close == Close::kZPlu ? z_plu_once : z2_plu_once) << where;
    {
      basic::TestClock clock = close_test::DayCloseClock();
      close_test::TillProgram program(dir.data(), clock);
      program.till.veldo().Execute("UPDATE Products SET sales_today = 50000, z2sales_p1 = 70000 WHERE PRODUCTID = 101");
    }
    EXPECT_EQ(Restart(dir.data()), 0u) << where;
    const std::string books = Books(dir.data());
    for (const char* kept : {"COKE.sales_today=5\n", "COKE.z2sales_p1=7\n"}) {
      EXPECT_NE(books.find(kept), std::string::npos) << where << ": " << kept << " in\n" << books;
    }
  }
}

// A start that cannot roll the products of a Z PLU cut short between its
// commits says so and ends: no sale may add to counters that still hold the
// day the report closed. The start after the fault is mended rolls them once.
TEST(ReportCloseKilled, AStartThatCannotFinishTheProductsTakesNoSale) {
  const std::string once = Uninterrupted(Close::kZPlu).after;
  common_test::TempDataDir dir;
  PrepareDay(dir.data());
  ASSERT_TRUE(KilledIn(dir.data(), Close::kZPlu, InPluClose(PluCloseStep::kMediaCommitted)));
  const auto with_program = [&](const std::function<void(close_test::TillProgram&)>& use) {
    basic::TestClock clock = close_test::DayCloseClock();
    close_test::TillProgram program(dir.data(), clock);
    use(program);
  };
  with_program([](close_test::TillProgram& program) {
    program.till.veldo().Execute(
        "CREATE TRIGGER refused BEFORE UPDATE ON Products BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  });
  with_program([](close_test::TillProgram& program) {
    program.dialogs.QueueAnswer(forms::vbOK);
    program.form.Show();
    ASSERT_EQ(program.dialogs.Messages().size(), 1u);
    EXPECT_TRUE(program.dialogs.Messages()[0].starts_with("The product sales of the last Z PLU report could not be "
                                                         "rolled: "))
        << program.dialogs.Messages()[0];
    EXPECT_TRUE(program.dialogs.Messages()[0].ends_with(". The till cannot take sales until they are."));
    EXPECT_TRUE(program.till.end_requested);
  });
  with_program([](close_test::TillProgram& program) { program.till.veldo().Execute("DROP TRIGGER refused"); });
  EXPECT_EQ(Restart(dir.data()), 0u);
  EXPECT_EQ(Books(dir.data()), once);
}

}  // namespace

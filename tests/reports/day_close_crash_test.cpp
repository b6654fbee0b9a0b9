// The Z report's close killed between its two commits (one a database
// file), or after them, before or part way through the work it leaves (the
// printout, the Z report file's lines, the log line, the day's summary of a
// till other than POS 1, the backup): the next start finishes the close and
// that work, so the day is rolled once, the Z number raised once, and each
// file holds its lines once, as after a close that ran through. A failure
// of that work says what failed, never that nothing was rolled.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "backoffice/cash_declare.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "reports/day_close.h"
#include "reports/report_menu.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

// A report menu that ends the program at one step after the commit: at
// kCommitted, or after the `nth` piece of work (from 1).
class MenuKilled : public Reports {
 public:
  MenuKilled(forms::Application& app, Till& till, std::optional<DayCloseStep> step, int nth)
      : Reports(app, till), step_(step), nth_(nth) {}

 protected:
  void AfterDayCloseStep(DayCloseStep step) override {
    if (step != step_) return;
    if (step == DayCloseStep::kWorkDone && ++seen_ != nth_) return;
    ::kill(::getpid(), SIGKILL);
  }

 private:
  std::optional<DayCloseStep> step_;
  int nth_;
  int seen_ = 0;
};

// POS 2 with a day of takings.
void PrepareDay(const files::DataDirectory& data) {
  common_test::CopyOfFreshDatabases(data);
  basic::TestClock clock = close_test::DayCloseClock();
  close_test::TillProgram program(data, clock);
  program.till.media().Execute(
      "UPDATE media SET posid = 2, Cash = 1000000, credit_card = 200000, vat_total = 140000 WHERE rowid = 1");
  program.till.media().Execute("UPDATE \"Group\" SET GroupTotal = 1200000 WHERE rowid = 1");
}

// With `count_drawer`, the cash declaration is taken ahead of the report:
// 600.00 cash, 40.00 on cards, 15.50 in vouchers.
void RunZ(const files::DataDirectory& data, std::optional<DayCloseStep> step, int nth,
          std::size_t* printed = nullptr, bool count_drawer = false) {
  basic::TestClock clock = close_test::DayCloseClock();
  close_test::TillProgram program(data, clock);
  db::Recordset clerks = OpenClerkTable(program.till.media());
  FindClerkRow(clerks, 1);
  CopyClerkRights(clerks, program.till.state);
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
  program.till.state.cash_declared = !count_drawer;  // else the drawer was counted before the Z report
  if (count_drawer) {
    program.dialogs.QueueModalAction([](forms::Form& form) {
      auto& declaration = dynamic_cast<Cash_Declare&>(form);
      declaration.Text2(Cash_Declare::kDenominations).SetText("600.00");
      declaration.Text3.SetText("40");
      declaration.Text4.SetText("15.5");
      declaration.Command1.Click.Raise();
    });
  }
  MenuKilled menu(program.app, program.till, step, nth);
  menu.Load();
  menu.ZFIN.Click.Raise();
  if (printed) *printed = program.printers.documents().size();
}

std::string FileOrNone(const files::DataDirectory& data, const char* file) {
  std::ifstream in(data.Resolve(file), std::ios::binary);
  if (!in) return "(none)\n";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The close's bookings and files, as one text.
std::string DayBooks(const files::DataDirectory& data) {
  basic::TestClock clock = close_test::DayCloseClock();
  close_test::TillProgram program(data, clock);
  db::Recordset media = program.till.media().OpenRecordset("media");
  std::ostringstream out;
  for (const char* field : {"Cash", "credit_card", "vat_total", "z_number"}) {
    out << "media1." << field << "=" << media.Field(field).ToString() << "\n";
  }
  media.MoveNext();
  for (const char* field : {"Cash", "credit_card", "vat_total"}) {
    out << "media2." << field << "=" << media.Field(field).ToString() << "\n";
  }
  db::Recordset groups = program.till.media().OpenRecordset("Group");
  out << "Z2GroupTotal=" << groups.Field("Z2GroupTotal").ToString() << "\n";
  out << "pending=" << program.till.media().ReadFields("pending_work", {"id"}).size() << "\n";
  out << "backup=" << std::filesystem::exists(data.BackupRoot() / "THURSDAY" / "media.mdb") << "\n";
  for (const char* file : {"reports\\zfin532026.txt", "OUT\\zfin2.txt"}) out << "--- " << file << "\n" << FileOrNone(data, file);
  const std::string log = FileOrNone(data, "log\\5032026.txt");
  std::size_t taken = 0;
  for (std::size_t at = log.find("Z FINANCIAL Report Number 1 taken at 22:00:00"); at != std::string::npos;
       at = log.find("Z FINANCIAL Report Number 1 taken at", at + 1)) {
    ++taken;
  }
  out << "logged " << taken << "\n";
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

const std::string& UninterruptedDay() {
  static const std::string books = [] {
    common_test::TempDataDir dir;
    PrepareDay(dir.data());
    std::size_t printed = 0;
    RunZ(dir.data(), std::nullopt, 0, &printed);
    EXPECT_EQ(printed, 1u);
    return DayBooks(dir.data());
  }();
  return books;
}

TEST(DayCloseKilled, AnUninterruptedCloseRollsFilesLogsAndBacksUpOnce) {
  const std::string& books = UninterruptedDay();
  for (const char* wanted : {"media1.Cash=0\n", "media1.z_number=2\n", "media2.Cash=100\n", "Z2GroupTotal=120\n",
                             "pending=0\n", "backup=1\n", "--- reports\\zfin532026.txt\nZ FINANCIAL REPORT   1\r\n",
                             "--- OUT\\zfin2.txt\n#2026-03-05#,2,100,20,0,0,0,0\r\nlogged 1\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
}

TEST(DayCloseKilled, TheNextStartFinishesItsWorkExactlyOnce) {
  // Killed after the commit, then after each of its five pieces of work.
  for (int done = 0; done <= 5; ++done) {
    common_test::TempDataDir dir;
    PrepareDay(dir.data());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      RunZ(dir.data(), done == 0 ? DayCloseStep::kCommitted : DayCloseStep::kWorkDone, done);
      _exit(3);  // not killed: the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "killed after " << done << " exit status " << WEXITSTATUS(status);
    // The printout is the first piece: printed at the start unless the kill
    // came after it was done. Killed between sending it and striking it off
    // (done == 1), it goes once more: a second copy rather than none.
    EXPECT_EQ(Restart(dir.data()), done <= 1 ? 1u : 0u) << "killed after " << done;
    EXPECT_EQ(DayBooks(dir.data()), UninterruptedDay()) << "killed after " << done;
    EXPECT_EQ(Restart(dir.data()), 0u) << "nothing left to do at a further start";
    EXPECT_EQ(DayBooks(dir.data()), UninterruptedDay()) << "killed after " << done;
  }
}

// Killed between the close's two commits (media.mdb's has landed, veldo.mdb's
// group totals not yet, or not committed): the next start rolls the groups
// and does the work, so the day ends as after a close that ran through, and
// a further start, after the next day's first sale, rolls nothing again.
TEST(DayCloseKilled, BetweenItsTwoCommitsTheNextStartRollsTheGroupsOnce) {
  for (DayCloseStep step : {DayCloseStep::kMediaCommitted, DayCloseStep::kGroupsRolled}) {
    common_test::TempDataDir dir;
    PrepareDay(dir.data());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      RunZ(dir.data(), step, 0);
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "killed after step " << static_cast<int>(step);
    EXPECT_EQ(Restart(dir.data()), 1u);
    EXPECT_EQ(DayBooks(dir.data()), UninterruptedDay()) << "killed after step " << static_cast<int>(step);
    {
      basic::TestClock clock = close_test::DayCloseClock();
      close_test::TillProgram program(dir.data(), clock);
      program.till.veldo().Execute("UPDATE \"Group\" SET GroupTotal = 300000 WHERE rowid = 1");
    }
    EXPECT_EQ(Restart(dir.data()), 0u);
    basic::TestClock clock = close_test::DayCloseClock();
    close_test::TillProgram program(dir.data(), clock);
    db::Recordset groups = program.till.veldo().OpenRecordset("Group");
    EXPECT_EQ(groups.Field("GroupTotal").ToString(), "30");
    EXPECT_EQ(groups.Field("Z2GroupTotal").ToString(), "120");
  }
}

// The counted drawer is printed with the Z report: killed after the close
// committed, the start prints the recorded report with the declaration.
TEST(DayCloseKilled, TheCashDeclarationIsPrintedWithTheReportAtTheNextStart) {
  common_test::TempDataDir dir;
  PrepareDay(dir.data());
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    RunZ(dir.data(), DayCloseStep::kCommitted, 0, nullptr, true);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  basic::TestClock clock = close_test::DayCloseClock();
  close_test::TillProgram program(dir.data(), clock);
  program.form.Show();
  ASSERT_EQ(program.printers.documents().size(), 1u);
  const std::string printed = program.printers.PrintedText(1);
  for (const char* wanted : {"CASH DECLARATION REPORT", "600.00", "40.00", "15.50", "Z FINANCIAL REPORT"}) {
    EXPECT_NE(printed.find(wanted), std::string::npos) << wanted << " in\n" << printed;
  }
}

TEST(DayCloseKilled, AFileThatCannotBeWrittenIsToldAndWrittenAtTheNextStart) {
  common_test::TempDataDir dir;
  PrepareDay(dir.data());
  // A folder where the day's Z report file should go.
  std::filesystem::create_directories(dir.data().Resolve("reports") / "zfin532026.txt");
  basic::TestClock clock = close_test::DayCloseClock();
  {
    close_test::TillProgram program(dir.data(), clock);
    db::Recordset clerks = OpenClerkTable(program.till.media());
    FindClerkRow(clerks, 1);
    CopyClerkRights(clerks, program.till.state);
    program.till.state.clerk_logged_on = true;
    program.till.state.clerk_number = 1;
    program.till.state.cash_declared = true;
    program.dialogs.QueueAnswer(forms::vbOK);
    Reports menu(program.app, program.till);
    menu.Load();
    menu.ZFIN.Click.Raise();
    ASSERT_EQ(program.dialogs.Messages().size(), 1u);
    EXPECT_TRUE(program.dialogs.Messages()[0].starts_with("The file reports\\zfin532026.txt could not be written ("))
        << program.dialogs.Messages()[0];
    EXPECT_TRUE(program.dialogs.Messages()[0].ends_with("). It is kept, and written as soon as it can be."));
  }
  std::filesystem::remove(dir.data().Resolve("reports") / "zfin532026.txt");
  EXPECT_EQ(Restart(dir.data()), 0u);
  EXPECT_EQ(DayBooks(dir.data()), UninterruptedDay());
}

}  // namespace

// The day's close of the Z report lands whole or not at all: a failure at
// any step inside its first commit (media.mdb's), or the process killed
// there, leaves every total, the receipt number and the master till's
// figures as they were; a close that runs through rolls all of them. A
// failure in the second (veldo.mdb's group totals) leaves the day closed
// and the groups to the next start, which rolls them once. Also the day
// summary line's text.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "app/till.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/forms/user_input.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "reports/day_close.h"
#include "reports/report_menu.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using basic::Currency;

// A report menu whose close fails after one step: by an error, or by the
// process being killed there.
class MenuCutShort : public Reports {
 public:
  MenuCutShort(forms::Application& app, Till& till, std::optional<DayCloseStep> step, bool kill)
      : Reports(app, till), step_(step), kill_(kill) {}

 protected:
  void AfterDayCloseStep(DayCloseStep step) override {
    if (step != step_) return;
    if (kill_) ::kill(::getpid(), SIGKILL);
    throw std::runtime_error("disk full");
  }

 private:
  std::optional<DayCloseStep> step_;
  bool kill_;
};

// A till whose data directory has a folder of its own beside it, where the
// backup goes.
struct TillWorld {
  explicit TillWorld(const files::DataDirectory& data) : till(data, clock, TillServices{printers, spooler}) {
    clock.Set(basic::DateTime(2026, 3, 5, 22, 0, 0));
    till.OpenDatabases();
    db::Recordset clerks = OpenClerkTable(till.media());
    FindClerkRow(clerks, 1);
    CopyClerkRights(clerks, till.state);
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
  }

  void RunZ(std::optional<DayCloseStep> fail_after, bool kill) {
    MenuCutShort menu(app, till, fail_after, kill);
    menu.Load();
    // The cash declaration comes up first; nothing is counted.
    dialogs.QueueModalAction([](forms::Form& shown) { forms::ClickControl(*shown.FindControl("Command1")); });
    if (fail_after) dialogs.QueueAnswer(forms::vbOK);
    menu.ZFIN.Click.Raise();
  }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till;
};

void Set(db::Database& db, std::string_view table, int row, std::string_view field, const basic::Variant& value) {
  db::Recordset rows = db.OpenRecordset(table);
  rows.SetAbsolutePosition(row - 1);
  rows.Edit();
  rows.SetField(field, value);
  rows.Update();
}

std::string Get(db::Database& db, std::string_view table, int row, std::string_view field) {
  db::Recordset rows = db.OpenRecordset(table);
  rows.SetAbsolutePosition(row - 1);
  return rows.Field(field).ToString();
}

// What the close changes, as text.
std::string Books(db::Database& db) {
  std::string books;
  for (int row : {1, 2}) {
    for (const char* field : {"Cash", "credit_card", "voidcount", "voidtotal", "tip", "vat_total", "receipt_number"}) {
      books += "media" + std::to_string(row) + "." + field + "=" + Get(db, "media", row, field) + "\n";
    }
  }
  for (const char* field : {"GroupTotal", "Z2GroupTotal"}) books += std::string("Group.") + field + "=" + Get(db, "Group", 1, field) + "\n";
  books += "Group_B.GroupTotal=" + Get(db, "Group_B", 2, "GroupTotal") + "\n";
  for (const char* field : {"clerk_total", "clerk_total_z2", "tip", "tip_z2"}) {
    books += std::string("clerk.") + field + "=" + Get(db, "clerk", 2, field) + "\n";
  }
  books += "irc.Cash=" + Get(db, "irc", 1, "Cash") + " irc.reading_taken=" + Get(db, "irc", 1, "reading_taken") + "\n";
  return books;
}

class DayCloseTest : public ::testing::Test {
 protected:
  DayCloseTest() : data(dir.path("VELDO")) {
    std::filesystem::create_directories(data.root());
    dir.Write("VELDO/CONFIG.INI", "RESET_RECEIPT_NO_AFTER_Z=YES\r\n");
    common_test::CopyOfFreshDatabases(data);
    TillWorld world(data);
    db::Database& db = world.till.media();
    Set(db, "media", 1, "Cash", Currency::FromInt(100));
    Set(db, "media", 1, "credit_card", Currency::FromInt(20));
    Set(db, "media", 1, "voidcount", std::int16_t{2});
    Set(db, "media", 1, "voidtotal", Currency::FromInt(-5));
    Set(db, "media", 1, "tip", Currency::FromInt(3));
    Set(db, "media", 1, "vat_total", Currency::FromInt(14));
    Set(db, "media", 1, "receipt_number", std::int32_t{41});
    Set(db, "media", 2, "Cash", Currency::FromInt(50));
    Set(db, "media", 2, "receipt_number", std::int32_t{7});
    Set(db, "Group", 1, "GroupTotal", Currency::FromInt(120));
    Set(db, "Group_B", 2, "GroupTotal", Currency::FromInt(120));
    Set(db, "clerk", 2, "clerk_total", Currency::FromInt(120));
    Set(db, "clerk", 2, "tip", Currency::FromInt(3));
    before = Books(db);
  }

  std::string BooksNow() {
    TillWorld world(data);
    return Books(world.till.media());
  }

  common_test::TempDataDir dir;
  files::DataDirectory data;
  std::string before;
};

TEST_F(DayCloseTest, ARunThroughRollsTheWholeDay) {
  TillWorld world(data);
  world.RunZ(std::nullopt, false);
  EXPECT_TRUE(world.dialogs.Messages().empty());
  const std::string books = Books(world.till.media());
  for (const char* wanted :
       {"media1.Cash=0\n", "media1.voidcount=0\n", "media1.tip=0\n", "media2.Cash=150\n", "media2.credit_card=20\n",
        "media2.voidcount=2\n", "media2.voidtotal=-5\n", "media2.vat_total=14\n", "media1.receipt_number=6\n",
        "Group.GroupTotal=0\n", "Group.Z2GroupTotal=120\n", "Group_B.GroupTotal=0\n", "clerk.clerk_total=0\n",
        "clerk.clerk_total_z2=120\n", "clerk.tip_z2=3\n", "irc.Cash=103 irc.reading_taken=True\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
  EXPECT_EQ(world.printers.documents().size(), 1u);
}

// A new data directory names no printer, on a system with no default queue:
// the report says so, not that a printer "" is missing; the day is closed
// and its report filed all the same, and its printout waits for a printer.
TEST_F(DayCloseTest, WithNoPrinterChosenTheDayClosesAndTheReportSaysSo) {
  TillWorld world(data);
  world.printers.SetPrinters({});
  world.till.printer.SetDeviceName("");
  world.dialogs.QueueAnswer(forms::vbOK);
  world.RunZ(std::nullopt, false);
  EXPECT_EQ(world.dialogs.Messages(),
            std::vector<std::string>{"The report was not printed.\r\nNo report printer is chosen: reports print on the "
                                     "receipt printer; choose one under Receipt Printer Setup in the system settings. "
                                     "It will be printed after the next Z FINANCIAL, Z2 FINANCIAL, Z PLU or Z2 PLU "
                                     "report, Initialize System, Delete DataBase or Import Tab Totals, or when the "
                                     "till starts again."});
  EXPECT_TRUE(world.printers.documents().empty());
  EXPECT_EQ(Get(world.till.media(), "media", 1, "Cash"), "0");
  EXPECT_EQ(Get(world.till.media(), "media", 2, "Cash"), "150");
  EXPECT_TRUE(std::filesystem::exists(data.Resolve("reports\\zfin532026.txt")));
}

TEST_F(DayCloseTest, AFailureAtAnyStepRollsNothingAndSaysSo) {
  for (DayCloseStep step : {DayCloseStep::kMediaRolled, DayCloseStep::kClerksRolled, DayCloseStep::kReceiptsReset,
                            DayCloseStep::kFiguresRecorded, DayCloseStep::kWorkRecorded}) {
    TillWorld world(data);
    world.RunZ(step, false);
    EXPECT_EQ(Books(world.till.media()), before) << "failed after step " << static_cast<int>(step);
    ASSERT_EQ(world.dialogs.Messages().size(), 1u);
    EXPECT_EQ(world.dialogs.Messages()[0],
              "The day was not closed: disk full. No total was rolled: take the Z report again.");
    EXPECT_TRUE(world.printers.documents().empty()) << "no report of a day that was not closed";
    EXPECT_FALSE(std::filesystem::exists(data.BackupRoot()));
    EXPECT_FALSE(std::filesystem::exists(data.Resolve("reports\\zfin532026.txt"))) << "no report of it filed";
    EXPECT_FALSE(std::filesystem::exists(data.Resolve("log\\5032026.txt"))) << "no Z logged as taken";
  }
  // The Z report number is raised only by a close that lands.
  EXPECT_EQ(Get(TillWorld(data).till.media(), "media", 1, "z_number"), "1");
}

TEST_F(DayCloseTest, AProcessKilledInsideTheCloseRollsNothing) {
  for (DayCloseStep step : {DayCloseStep::kMediaRolled, DayCloseStep::kWorkRecorded}) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      TillWorld world(data);
      world.RunZ(step, true);
      _exit(3);  // not killed: the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(BooksNow(), before) << "killed after step " << static_cast<int>(step);
  }
}

// veldo.mdb's commit fails after media.mdb's: the day is closed and its
// work done, the groups wait for the next start (which rolls them once),
// and the till ends so that no sale adds to them meanwhile.
TEST_F(DayCloseTest, AFailureAfterTheFirstCommitLeavesTheGroupsToTheNextStart) {
  for (DayCloseStep step : {DayCloseStep::kMediaCommitted, DayCloseStep::kGroupsRolled}) {
    common_test::TempDataDir other;
    const files::DataDirectory day(other.path("VELDO"));
    std::filesystem::copy(data.root(), day.root(), std::filesystem::copy_options::recursive);
    TillWorld world(day);
    world.RunZ(step, false);
    ASSERT_EQ(world.dialogs.Messages().size(), 1u);
    EXPECT_EQ(world.dialogs.Messages()[0],
              "The day is closed, but its group totals could not be rolled: disk full. They will be rolled when the "
              "till starts again.");
    EXPECT_TRUE(world.till.end_requested);
    EXPECT_EQ(world.printers.documents().size(), 1u);
    db::Database& db = world.till.media();
    EXPECT_EQ(Get(db, "media", 1, "Cash"), "0");
    EXPECT_EQ(Get(db, "media", 1, "z_number"), "2");
    EXPECT_EQ(Get(db, "Group", 1, "GroupTotal"), "120") << "after step " << static_cast<int>(step);
    FinishGroupRoll(db);
    EXPECT_EQ(Get(db, "Group", 1, "GroupTotal"), "0");
    EXPECT_EQ(Get(db, "Group", 1, "Z2GroupTotal"), "120");
    EXPECT_EQ(Get(db, "Group_B", 2, "Z2GroupTotal"), "120");
    // The next day's first sale, then another start: nothing rolled again.
    Set(db, "Group", 1, "GroupTotal", Currency::FromInt(30));
    FinishGroupRoll(db);
    EXPECT_EQ(Get(db, "Group", 1, "GroupTotal"), "30");
    EXPECT_EQ(Get(db, "Group", 1, "Z2GroupTotal"), "120");
  }
}

// Totals as large as money can hold, whatever put them there: the Z report
// still closes the day, rolling what is beyond the period's limit as 0.
TEST_F(DayCloseTest, TotalsAtTheEdgeOfMoneyStillCloseTheDay) {
  const Currency largest = Currency::FromRaw(INT64_MAX);
  {
    TillWorld world(data);
    db::Database& db = world.till.media();
    for (const char* field : {"Cash", "credit_card", "vat_total", "tip", "discount_total", "account"}) {
      Set(db, "media", 1, field, largest);
      Set(db, "media", 2, field, Currency::FromInt(50));
    }
    Set(db, "media", 1, "voidtotal", -largest);
    Set(db, "media", 2, "voidtotal", Currency::FromInt(-50));
    Set(db, "clerk", 2, "clerk_total", largest);
  }
  TillWorld world(data);
  world.dialogs.QueueAnswer(forms::vbOK);
  world.RunZ(std::nullopt, false);
  const std::string books = Books(world.till.media());
  for (const char* wanted : {"media1.Cash=0\n", "media2.Cash=0\n", "media2.credit_card=0\n", "media1.vat_total=0\n",
                             "media2.voidtotal=0\n", "media1.receipt_number=6\n", "clerk.clerk_total=0\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
  EXPECT_EQ(Get(world.till.media(), "media", 1, "z_number"), "2");
}

TEST(ZSummaryLine, WritesPlainDecimalsWithoutTrailingZeros) {
  struct Case {
    DayFigures figures;
    const char* line;
  };
  const Currency half = Currency::FromRaw(5000);
  const std::vector<Case> cases = {
      {{Currency::FromRaw(125000), Currency::FromInt(20), Currency(), Currency::FromInt(3), half, Currency()},
       "#2026-03-05#,2,12.5,20,0,3,.5,0"},
      {{Currency::FromRaw(-487000), Currency::FromRaw(-5000), Currency::FromRaw(1234567), Currency(), Currency(),
        Currency::FromInt(1000)},
       "#2026-03-05#,2,-48.7,-.5,123.4567,0,0,1000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZSummaryLine(basic::DateSerial(2026, 3, 5), 2, c.figures), c.line);
  }
}

}  // namespace

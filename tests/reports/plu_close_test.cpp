// The Z PLU roll and the Z2 PLU clear land whole or not at all: a failure
// at any step inside their first commit (media.mdb's), or the process
// killed there, leaves every product's counters, history and Z2 figures and
// the media PLU totals as they were, and the next Z PLU of the date is
// still the date's first roll. A failure in the second (veldo.mdb's
// products) leaves the report taken and the products to the next start,
// which does them once, as the report would have. A printer that refuses
// the report stops the roll and the clear too.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "reports/plu_day_roll.h"
#include "reports/report_menu.h"
#include "tests/reports/reports_fixture.h"

namespace {

using basic::Currency;

// A report menu whose roll or clear fails after one step: by an error, or
// by the process being killed there.
class MenuCutShort : public Reports {
 public:
  MenuCutShort(forms::Application& app, Till& till, std::optional<PluCloseStep> step, bool kill)
      : Reports(app, till), step_(step), kill_(kill) {}

 protected:
  void AfterPluCloseStep(PluCloseStep step) override {
    if (step != step_) return;
    if (kill_) ::kill(::getpid(), SIGKILL);
    throw std::runtime_error("disk full");
  }

 private:
  std::optional<PluCloseStep> step_;
  bool kill_;
};

std::string Get(db::Database& db, std::string_view table, int row, std::string_view field) {
  db::Recordset rows = db.OpenRecordset(table);
  rows.SetAbsolutePosition(row - 1);
  return rows.Field(field).ToString();
}

// What the roll and the clear change, as text.
std::string Books(db::Database& db) {
  std::string books;
  for (int row : {1, 2}) {
    for (const char* field : {"disctot_plu", "rounding_plu", "disc_vat", "disc_nvat"}) {
      books += "media" + std::to_string(row) + "." + field + "=" + Get(db, "media", row, field) + "\n";
    }
  }
  for (int row : {2, 3}) {
    for (const char* field : {"sales_today", "sales_today_p2", "price_or", "qty_sold_P1", "qty_sold_P2",
                              "price_or_qty", "day2_sales", "day3_sales", "day2_sales_p2", "z2sales_p1",
                              "z2sales_p2", "z2sales_or", "z2qtyP1", "z2qtyP2", "z2qty_or", "soh"}) {
      books += "product" + std::to_string(row) + "." + field + "=" + Get(db, "Products", row, field) + "\n";
    }
  }
  return books;
}

// On POS 2, where the roll also clears the stock.
class PluCloseTest : public ReportsTest {
 protected:
  PluCloseTest() {
    till.state.pos_number = 2;
    SetField("media", 1, "disctot_plu", Currency::FromInt(3));
    SetField("media", 1, "rounding_plu", Currency::FromRaw(2000));
    SetField("media", 2, "disc_vat", Currency::FromInt(7));
    for (int id : {101, 202}) {
      db::Recordset products = till.veldo().OpenRecordset("Products");
      products.AddNew();
      products.SetField("PRODUCTID", static_cast<double>(id));
      products.SetField("ProductName", "ITEM " + std::to_string(id));
      products.SetField("sales_today", Currency::FromInt(id / 10));
      products.SetField("qty_sold_P1", 2.0f);
      products.SetField("price_or", Currency::FromInt(1));
      products.SetField("day2_sales", Currency::FromInt(40));
      products.SetField("z2sales_p1", Currency::FromInt(100));
      products.SetField("z2qty_or", 3.0f);
      products.SetField("soh", 9.5f);
      products.Update();
    }
    before = Books();
  }

  // Z PLU (or Z2 PLU) on a fresh report menu, cut short after `fail_after`
  // when given; the messages it shows, from the first.
  std::vector<std::string> Run(bool z2, std::optional<PluCloseStep> fail_after, bool kill = false) {
    const std::size_t shown = dialogs.Messages().size();
    MenuCutShort menu(app, till, fail_after, kill);
    menu.Load();
    dialogs.QueueAnswer(forms::vbOK);
    (z2 ? menu.Z2plu : menu.ZPLU).Click.Raise();
    const std::vector<std::string> messages = dialogs.Messages();
    return {messages.begin() + static_cast<std::ptrdiff_t>(shown), messages.end()};
  }

  std::string Books() { return ::Books(till.media()); }

  void SetProduct(int row, std::string_view field, const basic::Variant& value) {
    db::Recordset rows = till.veldo().OpenRecordset("Products");
    rows.SetAbsolutePosition(row - 1);
    rows.Edit();
    rows.SetField(field, value);
    rows.Update();
  }

  std::string before;
};

TEST_F(PluCloseTest, AFailureInsideTheRollRollsNothingAndTheNextRollIsStillTheDatesFirst) {
  for (PluCloseStep step : {PluCloseStep::kDayMediaRolled, PluCloseStep::kWorkRecorded}) {
    EXPECT_EQ(Run(false, step), std::vector<std::string>{"The day's product sales were not rolled: disk full. "
                                                         "Nothing was rolled: take the Z PLU report again."});
    EXPECT_EQ(Books(), before) << "failed after step " << static_cast<int>(step);
  }
  EXPECT_EQ(printers.documents().size(), 2u) << "the reports themselves were printed";
  // The number, the day's file and the log line go with the roll: a try
  // that rolled nothing used none of them.
  EXPECT_EQ(Get(till.media(), "media", 1, "z_plu_num"), "1");
  EXPECT_FALSE(std::filesystem::exists(dir.path("reports/zplu532026.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.path("log/5032026.txt")));
  EXPECT_TRUE(Run(false, std::nullopt).empty());
  const std::string books = Books();
  for (const char* wanted : {"product2.day2_sales=10\n", "product2.day3_sales=40\n", "product3.day2_sales=20\n",
                             "product2.z2sales_p1=110\n", "product2.z2sales_or=1\n", "product2.z2qtyP1=2\n",
                             "product2.sales_today=0\n", "product2.soh=0\n", "media1.disctot_plu=0\n",
                             "media2.disctot_plu=3\n", "media2.rounding_plu=0.2\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
  EXPECT_EQ(Get(till.media(), "media", 1, "zplu_roll_day"), "46086") << "5 March 2026, rolled";
  EXPECT_EQ(Get(till.media(), "media", 1, "z_plu_num"), "2");
}

// The first Z PLU of a data directory records first whether its date was
// rolled already: a write that fails there is told like the roll's own,
// before any report prints, and the next try rolls as the date's first.
TEST_F(PluCloseTest, AFailureRecordingTheRollDayRollsNothing) {
  for (const char* event : {"INSERT", "UPDATE"}) {
    till.veldo().Execute(std::string("CREATE TRIGGER refused_") + event + " BEFORE " + event +
                         " ON plu_closes_done BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  }
  const std::vector<std::string> messages = Run(false, std::nullopt);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("The day's product sales were not rolled: ")) << messages[0];
  EXPECT_TRUE(messages[0].ends_with(". Nothing was rolled: take the Z PLU report again.")) << messages[0];
  EXPECT_EQ(Books(), before);
  EXPECT_TRUE(printers.documents().empty());
  for (const char* event : {"INSERT", "UPDATE"}) till.veldo().Execute(std::string("DROP TRIGGER refused_") + event);
  EXPECT_TRUE(Run(false, std::nullopt).empty());
  EXPECT_EQ(Get(till.media(), "Products", 2, "day2_sales"), "10");
  EXPECT_EQ(Get(till.media(), "Products", 2, "day3_sales"), "40");
  EXPECT_EQ(Get(till.media(), "media", 1, "zplu_roll_day"), "46086");
}

TEST_F(PluCloseTest, AProcessKilledInsideTheRollOrTheClearChangesNothing) {
  for (bool z2 : {false, true}) {
    const std::vector<PluCloseStep> steps =
        z2 ? std::vector{PluCloseStep::kPeriodMediaCleared, PluCloseStep::kWorkRecorded}
           : std::vector{PluCloseStep::kDayMediaRolled, PluCloseStep::kWorkRecorded};
    for (PluCloseStep step : steps) {
      // No open database crosses the fork: the child opens its own.
      till.databases.reset();
      const pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        till.OpenDatabases();
        Run(z2, step, true);
        _exit(3);  // not killed: the step was never reached
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
      till.OpenDatabases();
      EXPECT_EQ(Books(), before) << "killed after step " << static_cast<int>(step);
    }
  }
}

TEST_F(PluCloseTest, AFailureInsideTheClearClearsNothing) {
  for (PluCloseStep step : {PluCloseStep::kPeriodMediaCleared, PluCloseStep::kWorkRecorded}) {
    EXPECT_EQ(Run(true, step), std::vector<std::string>{"The Z2 PLU period was not cleared: disk full. "
                                                        "Nothing was cleared: take the Z2 PLU report again."});
    EXPECT_EQ(Books(), before) << "failed after step " << static_cast<int>(step);
  }
  EXPECT_TRUE(Run(true, std::nullopt).empty());
  const std::string books = Books();
  for (const char* wanted : {"product2.z2sales_p1=0\n", "product3.z2qty_or=0\n", "media2.disc_vat=0\n",
                             "product2.sales_today=10\n", "product2.day2_sales=40\n", "media1.disctot_plu=3\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
}

// veldo.mdb's commit fails after media.mdb's: the report is taken (its
// number, file lines and log line), the till ends so that no sale adds to
// the products meanwhile, and the next start rolls them once, as the roll
// would have: the date's first roll shifts the history, its second adds
// into day 2, and on POS 2 the stock is cleared.
TEST_F(PluCloseTest, AFailureAfterTheFirstCommitLeavesTheProductsRollToTheNextStart) {
  const std::string message =
      "The Z PLU report is taken, but the day's product sales could not be rolled: disk full. They will be rolled "
      "when the till starts again.";
  EXPECT_EQ(Run(false, PluCloseStep::kMediaCommitted), std::vector<std::string>{message});
  EXPECT_TRUE(till.end_requested);
  EXPECT_EQ(Get(till.media(), "media", 1, "z_plu_num"), "2");
  EXPECT_EQ(Get(till.media(), "media", 2, "disctot_plu"), "3");
  EXPECT_TRUE(std::filesystem::exists(dir.path("reports/zplu532026.txt")));
  EXPECT_EQ(Get(till.media(), "Products", 2, "sales_today"), "10");
  FinishPluRoll(till.media());
  std::string books = Books();
  for (const char* wanted : {"product2.sales_today=0\n", "product2.day2_sales=10\n", "product2.day3_sales=40\n",
                             "product2.z2sales_p1=110\n", "product2.soh=0\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
  // A sale, then another start: nothing rolled again.
  SetProduct(2, "sales_today", Currency::FromInt(5));
  FinishPluRoll(till.media());
  EXPECT_EQ(Get(till.media(), "Products", 2, "sales_today"), "5");

  // The date's second roll, cut short inside veldo.mdb's commit.
  till.end_requested = false;
  EXPECT_EQ(Run(false, PluCloseStep::kDayProductsRolled), std::vector<std::string>{message});
  EXPECT_TRUE(till.end_requested);
  EXPECT_EQ(Get(till.media(), "media", 1, "z_plu_num"), "3");
  EXPECT_EQ(Get(till.media(), "Products", 2, "sales_today"), "5");
  FinishPluRoll(till.media());
  books = Books();
  for (const char* wanted : {"product2.sales_today=0\n", "product2.day2_sales=15\n", "product2.day3_sales=40\n",
                             "product2.z2sales_p1=115\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
}

// The products' roll and veldo.mdb's record of it land in one commit: a
// record that fails takes the roll with it, so the next start rolls the
// products once, never a second time over a roll already landed.
TEST_F(PluCloseTest, ARollWhoseRecordFailsLeavesTheProductsToTheNextStartOnce) {
  // Files that have closed before: new ones are first given a shared mark,
  // which the refusal below would stop before the roll.
  till.veldo().Execute(
      "INSERT INTO plu_closes_done (rolls, clears, roll_mark, roll_day) VALUES (0, 0, 'an earlier state', 1)");
  for (const char* event : {"INSERT", "UPDATE"}) {
    till.veldo().Execute(std::string("CREATE TRIGGER refused_") + event + " BEFORE " + event +
                         " ON plu_closes_done BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  }
  const std::vector<std::string> messages = Run(false, std::nullopt);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("The Z PLU report is taken, but the day's product sales could not be rolled: "))
      << messages[0];
  EXPECT_EQ(Get(till.media(), "Products", 2, "sales_today"), "10") << "no roll without its record";
  for (const char* event : {"INSERT", "UPDATE"}) till.veldo().Execute(std::string("DROP TRIGGER refused_") + event);
  FinishPluRoll(till.media());
  FinishPluRoll(till.media());
  const std::string books = Books();
  for (const char* wanted : {"product2.sales_today=0\n", "product2.day2_sales=10\n", "product2.day3_sales=40\n",
                             "product2.z2sales_p1=110\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
}

TEST_F(PluCloseTest, AFailureAfterTheFirstCommitLeavesTheProductsClearToTheNextStart) {
  for (PluCloseStep step : {PluCloseStep::kMediaCommitted, PluCloseStep::kPeriodProductsCleared}) {
    till.end_requested = false;
    SetProduct(2, "z2sales_p1", Currency::FromInt(100));
    EXPECT_EQ(Run(true, step), std::vector<std::string>{"The Z2 PLU report is taken, but the products' Z2 PLU "
                                                        "totals could not be cleared: disk full. They will be "
                                                        "cleared when the till starts again."});
    EXPECT_TRUE(till.end_requested);
    EXPECT_EQ(Get(till.media(), "media", 2, "disc_vat"), "0");
    EXPECT_EQ(Get(till.media(), "Products", 2, "z2sales_p1"), "100") << "after step " << static_cast<int>(step);
    FinishPluClear(till.media());
    EXPECT_EQ(Get(till.media(), "Products", 2, "z2sales_p1"), "0");
    EXPECT_EQ(Get(till.media(), "Products", 3, "z2qty_or"), "0");
    // The period's first roll, then another start: nothing cleared again.
    SetProduct(2, "z2sales_p1", Currency::FromInt(7));
    FinishPluClear(till.media());
    EXPECT_EQ(Get(till.media(), "Products", 2, "z2sales_p1"), "7");
  }
  EXPECT_EQ(Get(till.media(), "media", 1, "z2_plu_num"), "3");
}

TEST_F(PluCloseTest, AReportThePrinterRefusedNeitherRollsNorClears) {
  printers.FailJobs("out of paper");
  for (bool z2 : {false, true}) {
    EXPECT_EQ(Run(z2, std::nullopt), std::vector<std::string>{"The report was not printed: out of paper"});
    EXPECT_EQ(Books(), before);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path("reports/zplu532026.txt")));
  EXPECT_EQ(Get(till.media(), "media", 1, "z_plu_num"), "1") << "the number goes with the roll";
  EXPECT_EQ(Get(till.media(), "media", 1, "z2_plu_num"), "1") << "the number goes with the clear";
}

}  // namespace

// The Z PLU roll and the Z2 PLU clear land whole or not at all: a failure
// at any step inside them, or the process killed there, leaves every
// product's counters, history and Z2 figures and the media PLU totals as
// they were, and the next Z PLU of the date is still the date's first roll.
// A printer that refuses the report stops the roll and the clear too.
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
#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "reports/plu_day_roll.h"
#include "reports/report_menu.h"
#include "tests/common/temp_data_dir.h"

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

struct TillWorld {
  explicit TillWorld(const files::DataDirectory& data) : till(data, clock, TillServices{printers, spooler}) {
    clock.Set(basic::DateTime(2026, 3, 5, 22, 0, 0));
    till.OpenDatabases();
    db::Recordset clerks = OpenClerkTable(till.media());
    FindClerkRow(clerks, 1);
    CopyClerkRights(clerks, till.state);
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
    till.state.pos_number = 2;
  }

  // Z PLU (or Z2 PLU), cut short after `fail_after` when given.
  void Run(bool z2, std::optional<PluCloseStep> fail_after, bool kill) {
    MenuCutShort menu(app, till, fail_after, kill);
    menu.Load();
    if (fail_after) dialogs.QueueAnswer(forms::vbOK);
    (z2 ? menu.Z2plu : menu.ZPLU).Click.Raise();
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

class PluCloseTest : public ::testing::Test {
 protected:
  PluCloseTest() : data(dir.data()) {
    CreateFreshDatabases(data);
    TillWorld world(data);
    db::Database& db = world.till.media();
    Set(db, "media", 1, "disctot_plu", Currency::FromInt(3));
    Set(db, "media", 1, "rounding_plu", Currency::FromRaw(2000));
    Set(db, "media", 2, "disc_vat", Currency::FromInt(7));
    for (int id : {101, 202}) {
      db::Recordset products = db.OpenRecordset("Products");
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

TEST_F(PluCloseTest, AFailureInsideTheRollRollsNothingAndTheNextRollIsStillTheDatesFirst) {
  for (PluCloseStep step : {PluCloseStep::kDayMediaRolled, PluCloseStep::kDayProductsRolled}) {
    TillWorld world(data);
    world.Run(false, step, false);
    EXPECT_EQ(Books(world.till.media()), before) << "failed after step " << static_cast<int>(step);
    ASSERT_EQ(world.dialogs.Messages().size(), 1u);
    EXPECT_EQ(world.dialogs.Messages()[0],
              "The day's product sales were not rolled: disk full. Nothing was rolled: take the Z PLU report again.");
    EXPECT_EQ(world.printers.documents().size(), 1u) << "the report itself was printed";
  }
  // Each try used its number and left its copy in the day's file.
  TillWorld world(data);
  EXPECT_EQ(Get(world.till.media(), "media", 1, "z_plu_num"), "3");
  world.Run(false, std::nullopt, false);
  EXPECT_TRUE(world.dialogs.Messages().empty());
  const std::string books = Books(world.till.media());
  for (const char* wanted : {"product2.day2_sales=10\n", "product2.day3_sales=40\n", "product3.day2_sales=20\n",
                             "product2.z2sales_p1=110\n", "product2.z2sales_or=1\n", "product2.z2qtyP1=2\n",
                             "product2.sales_today=0\n", "product2.soh=0\n", "media1.disctot_plu=0\n",
                             "media2.disctot_plu=3\n", "media2.rounding_plu=0.2\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
  EXPECT_EQ(Get(world.till.media(), "media", 1, "zplu_roll_day"), "46086") << "5 March 2026, rolled";
}

TEST_F(PluCloseTest, AProcessKilledInsideTheRollOrTheClearChangesNothing) {
  for (bool z2 : {false, true}) {
    const std::vector<PluCloseStep> steps =
        z2 ? std::vector{PluCloseStep::kPeriodMediaCleared, PluCloseStep::kPeriodProductsCleared}
           : std::vector{PluCloseStep::kDayMediaRolled, PluCloseStep::kDayProductsRolled};
    for (PluCloseStep step : steps) {
      const pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        TillWorld world(data);
        world.Run(z2, step, true);
        _exit(3);  // not killed: the step was never reached
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
      EXPECT_EQ(BooksNow(), before) << "killed after step " << static_cast<int>(step);
    }
  }
}

TEST_F(PluCloseTest, AFailureInsideTheClearClearsNothing) {
  for (PluCloseStep step : {PluCloseStep::kPeriodMediaCleared, PluCloseStep::kPeriodProductsCleared}) {
    TillWorld world(data);
    world.Run(true, step, false);
    EXPECT_EQ(Books(world.till.media()), before) << "failed after step " << static_cast<int>(step);
    ASSERT_EQ(world.dialogs.Messages().size(), 1u);
    EXPECT_EQ(world.dialogs.Messages()[0],
              "The Z2 PLU period was not cleared: disk full. Nothing was cleared: take the Z2 PLU report again.");
  }
  TillWorld world(data);
  world.Run(true, std::nullopt, false);
  const std::string books = Books(world.till.media());
  for (const char* wanted : {"product2.z2sales_p1=0\n", "product3.z2qty_or=0\n", "media2.disc_vat=0\n",
                             "product2.sales_today=10\n", "product2.day2_sales=40\n", "media1.disctot_plu=3\n"}) {
    EXPECT_NE(books.find(wanted), std::string::npos) << wanted << " in\n" << books;
  }
}

TEST_F(PluCloseTest, AReportThePrinterRefusedNeitherRollsNorClears) {
  for (bool z2 : {false, true}) {
    TillWorld world(data);
    world.printers.FailJobs("out of paper");
    world.dialogs.QueueAnswer(forms::vbOK);
    world.Run(z2, std::nullopt, false);
    ASSERT_EQ(world.dialogs.Messages().size(), 1u);
    EXPECT_EQ(world.dialogs.Messages()[0], "The report was not printed: out of paper");
    EXPECT_EQ(Books(world.till.media()), before);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path("reports/zplu532026.txt")));
}

}  // namespace

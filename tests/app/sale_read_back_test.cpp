// A link, a folder or a pipe at SALE.NEW's name just as a close or a NO
// SALE reads the file back: for an instant, the file read again decides and
// the sale is booked and filed once, the till going on; where it stays, the
// lines are kept whole for a start to finish once, and the till runs on
// without ending.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/pending_work.h"
#include "platform/forms/dialog_constants.h"
#include "tests/app/file_call_faults.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using close_test::SaleClock;

constexpr const char* kOpenCashSale = "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n";
constexpr const char* kHeld = "../SALE.NEW held by the test";

enum class Obstacle { kFolder, kLink, kPipe };

std::string NameOf(Obstacle obstacle) {
  switch (obstacle) {
    case Obstacle::kFolder: return "Folder";
    case Obstacle::kLink: return "Link";
    case Obstacle::kPipe: return "Pipe";
  }
  return "";
}

std::string Said(Obstacle obstacle) {
  return obstacle == Obstacle::kFolder ? "SALE.NEW: a folder stands at its name"
                                       : "SALE.NEW: a link or another entry that is no file stands at its name";
}

// SALE.NEW moved out of the data directory, `obstacle` in its place.
void Plant(const common_test::TempDataDir& dir, Obstacle obstacle) {
  fs::rename(dir.path("SALE.NEW"), dir.path(kHeld));
  switch (obstacle) {
    case Obstacle::kFolder:
      fs::create_directory(dir.path("SALE.NEW"));
      break;
    case Obstacle::kLink:
      fs::create_symlink(dir.path(kHeld), dir.path("SALE.NEW"));
      break;
    case Obstacle::kPipe:
      ASSERT_EQ(::mkfifo(dir.path("SALE.NEW").c_str(), 0600), 0);
      break;
  }
}

void PutBack(const common_test::TempDataDir& dir) {
  fs::remove(dir.path("SALE.NEW"));
  fs::rename(dir.path(kHeld), dir.path("SALE.NEW"));
}

// The sale screen on which the obstacle stands at SALE.NEW from the
// moment the close's lines are in until it is read back once (`instant`),
// or for good.
class ReadBackRaced : public Form1 {
 public:
  using Form1::Form1;
  const common_test::TempDataDir* dir = nullptr;
  Obstacle obstacle = Obstacle::kFolder;
  bool plant_at_close = false;
  bool instant = true;
  bool cleared = false;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (step == CloseStep::kFileLineWritten && plant_at_close) Plant(*dir, obstacle);
    if (step == CloseStep::kNotReadBack && instant && !cleared) {
      PutBack(*dir);
      cleared = true;
    }
  }
};

using Program = close_test::ProgramRun<ReadBackRaced>;

void AnswerEveryMessage(forms::ScriptedDialogHost& dialogs) {
  dialogs.QueueHold();
  dialogs.SetMessageDriver([&dialogs] {
    dialogs.QueueAnswer(forms::vbOK);
    dialogs.QueueHold();
    return true;
  });
}

void StartAfterReadBack(const files::DataDirectory& data) {
  basic::TestClock clock = SaleClock();
  close_test::TillProgram program(data, clock);
  AnswerEveryMessage(program.dialogs);
  program.form.Show();
}

// Every file but the databases and the log, and what media.mdb books.
std::map<std::string, std::string> Day(const common_test::TempDataDir& dir) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.data().root())) {
    const std::string name = fs::relative(entry.path(), dir.data().root()).generic_string();
    if (!entry.is_regular_file() || name.find(".mdb") != std::string::npos || name.starts_with("log/") ||
        name == "DBCLOSED.DAT" || name == "reports/curr_rcpt.txt") {
      continue;
    }
    found[name] = dir.Read(name);
  }
  basic::TestClock clock = SaleClock();
  close_test::TillProgram program(dir.data(), clock);
  db::Recordset media = program.till.media().OpenRecordset("media");
  for (const char* field : {"receipt_number", "Cash", "NoSaleCount"}) found[field] = media.Field(field).ToString();
  found["kept work"] = std::to_string(ReadPendingWork(program.till.media()).size());
  return found;
}

void Prepare(const common_test::TempDataDir& dir, bool open_sale) {
  close_test::PrepareOwingAccount(dir, close_test::AddCoke);
  dir.Write("JNL/5032026.TXT", "RECEIPT 00011\r\n");
  if (open_sale) dir.Write("SALE.NEW", kOpenCashSale);
}

struct Counter {
  std::vector<std::string> messages;
  bool ended = false;
  std::string sale_after;  // the file of the sale rung next, where one is
};

// SALE.NEW when it is a file (nothing is read through what stands there).
std::string SaleFileNow(const common_test::TempDataDir& dir) {
  return fs::is_regular_file(fs::symlink_status(dir.path("SALE.NEW"))) ? dir.Read("SALE.NEW") : "";
}

// The open cash sale paid; then a COKE rung.
Counter PayTheSale(const common_test::TempDataDir& dir, Obstacle obstacle, bool instant, bool raced) {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  AnswerEveryMessage(program.dialogs);
  program.form.dir = &dir;
  program.form.obstacle = obstacle;
  program.form.instant = instant;
  program.form.Show();
  program.form.plant_at_close = raced;
  program.form.TenderCash(basic::Currency::FromInt(100));
  Counter counter{program.dialogs.Messages(), program.till.end_requested, ""};
  if (counter.ended) return counter;
  program.form.info.SetText("101");
  std::int16_t typed_code = -3;
  program.form.RingUpItem(typed_code);
  counter.sale_after = SaleFileNow(dir);
  counter.messages = program.dialogs.Messages();
  return counter;
}

// NO SALE pressed, the obstacle planted once its line is in SALE.NEW.
Counter PressNoSale(const common_test::TempDataDir& dir, Obstacle obstacle, bool instant, bool raced) {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  AnswerEveryMessage(program.dialogs);
  program.form.dir = &dir;
  program.form.obstacle = obstacle;
  program.form.instant = instant;
  program.form.Show();
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
  if (raced) app_test::RunAfterFileCallOn("SALE.NEW", [&] { Plant(dir, obstacle); });
  program.form.Command9_Click();
  (void)app_test::DisarmFileCallFault();
  return {program.dialogs.Messages(), program.till.end_requested, ""};
}

const std::map<std::string, std::string>& PaidWithoutObstacle() {
  static const std::map<std::string, std::string> day = [] {
    common_test::TempDataDir dir;
    Prepare(dir, true);
    const Counter counter = PayTheSale(dir, Obstacle::kFolder, true, false);
    EXPECT_TRUE(counter.messages.empty());
    fs::remove(dir.path("SALE.NEW"));  // the COKE rung after: no part of the day compared
    return Day(dir);
  }();
  return day;
}

const std::map<std::string, std::string>& NoSaleWithoutObstacle() {
  static const std::map<std::string, std::string> day = [] {
    common_test::TempDataDir dir;
    Prepare(dir, false);
    EXPECT_TRUE(PressNoSale(dir, Obstacle::kFolder, true, false).messages.empty());
    return Day(dir);
  }();
  return day;
}

class ReadBackAtTheKey : public ::testing::TestWithParam<Obstacle> {};

TEST_P(ReadBackAtTheKey, ACloseRacedForAnInstantIsBookedOnceAndTheTillGoesOn) {
  const std::map<std::string, std::string>& wanted = PaidWithoutObstacle();
  ASSERT_EQ(wanted.at("NoSaleCount"), "0");
  common_test::TempDataDir dir;
  Prepare(dir, true);
  const Counter counter = PayTheSale(dir, GetParam(), true, true);
  EXPECT_FALSE(counter.ended) << "the till goes on";
  EXPECT_TRUE(counter.messages.empty()) << counter.messages.front();
  EXPECT_EQ(counter.sale_after.find("\"101\",\"COKE\""), 0u) << "the next sale starts a file of its own";
  EXPECT_EQ(counter.sale_after.find("00042"), std::string::npos) << counter.sale_after;
  fs::remove(dir.path("SALE.NEW"));
  EXPECT_EQ(Day(dir), wanted);
  StartAfterReadBack(dir.data());
  EXPECT_EQ(Day(dir), wanted) << "a start books nothing again";
}

TEST_P(ReadBackAtTheKey, ACloseThatCannotBeReadBackIsKeptWholeWithoutEndingTheTill) {
  const std::map<std::string, std::string>& wanted = PaidWithoutObstacle();
  common_test::TempDataDir dir;
  Prepare(dir, true);
  const Counter counter = PayTheSale(dir, GetParam(), false, true);
  EXPECT_FALSE(counter.ended) << "the till runs on";
  ASSERT_FALSE(counter.messages.empty());
  EXPECT_EQ(counter.messages.front(),
            "The sale is closed, but SALE.NEW cannot be read back (" + Said(GetParam()) +
                "). It is kept as it is and finished, once, when SALE.NEW can be read and the till is started again; "
                "no sale can be rung until then.");
  EXPECT_EQ(counter.sale_after, "") << "no sale file is started";
  const std::string held = dir.Read(kHeld);
  EXPECT_TRUE(held.starts_with(kOpenCashSale)) << held;
  // The receipt number's line, then the sign-off line, last.
  const std::string end = held.substr(std::min(held.find("00042"), held.size()));
  EXPECT_EQ(std::count(end.begin(), end.end(), '\n'), 2) << "no line goes after the closed sale: " << held;
  EXPECT_NE(end.find("\"#001 "), std::string::npos) << held;
  PutBack(dir);
  StartAfterReadBack(dir.data());
  EXPECT_EQ(Day(dir), wanted);
}

TEST_P(ReadBackAtTheKey, ANoSaleRacedForAnInstantIsCountedOnceAndTheTillGoesOn) {
  const std::map<std::string, std::string>& wanted = NoSaleWithoutObstacle();
  ASSERT_EQ(wanted.at("NoSaleCount"), "1");
  common_test::TempDataDir dir;
  Prepare(dir, false);
  const Counter counter = PressNoSale(dir, GetParam(), true, true);
  EXPECT_FALSE(counter.ended) << "the till goes on";
  EXPECT_TRUE(counter.messages.empty()) << counter.messages.front();
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path("SALE.NEW"))));
  EXPECT_EQ(Day(dir), wanted);
  StartAfterReadBack(dir.data());
  EXPECT_EQ(Day(dir), wanted) << "a start counts nothing again";
}

TEST_P(ReadBackAtTheKey, ANoSaleThatCannotBeReadBackIsKeptWholeWithoutEndingTheTill) {
  const std::map<std::string, std::string>& wanted = NoSaleWithoutObstacle();
  common_test::TempDataDir dir;
  Prepare(dir, false);
  const Counter counter = PressNoSale(dir, GetParam(), false, true);
  EXPECT_FALSE(counter.ended) << "the till runs on";
  ASSERT_EQ(counter.messages.size(), 1u);
  EXPECT_EQ(counter.messages.front(),
            "The NO SALE is printed, but SALE.NEW cannot be read back (" + Said(GetParam()) +
                "). It is kept as it is and finished, once, when SALE.NEW can be read and the till is started again; "
                "no sale can be rung until then.");
  PutBack(dir);
  StartAfterReadBack(dir.data());
  EXPECT_EQ(Day(dir), wanted);
}

INSTANTIATE_TEST_SUITE_P(EachObstacle, ReadBackAtTheKey,
                         ::testing::Values(Obstacle::kFolder, Obstacle::kLink, Obstacle::kPipe),
                         [](const auto& param) { return NameOf(param.param); });

}  // namespace

// A link, a folder or a pipe at SALE.NEW's name just as a close, a NO SALE
// or a Cancel Sale reads the file back: for an instant, the file read again
// decides and the sale is booked and filed once, the till going on; where
// it stays, the key is set aside from the lines it wrote and the till goes
// on: the next sale is rung and closed at once, and once the way is clear,
// across starts, a kill at any point and a put-back of the databases, each
// is booked and filed exactly once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/pending_work.h"
#include "platform/forms/dialog_constants.h"
#include "reports/day_close.h"
#include "tests/app/file_call_faults.h"
#include "tests/app/counter_program.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/killed_key.h"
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
  bool plant_at_read_back = false;  // once, as the first key reads SALE.NEW back
  bool plant_at_booked = false;     // once the close is booked, before its files move
  bool instant = true;
  bool cleared = false;
  // Armed once planted (the points from the read-back on): run at once.
  std::function<void()> after_planting;
  // Run as the key reads SALE.NEW back, before anything is planted.
  std::function<void()> at_reading_back;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (step == CloseStep::kFileLineWritten && plant_at_close) Plant(*dir, obstacle);
    if (step == CloseStep::kBooked && plant_at_booked) {
      plant_at_booked = false;
      Plant(*dir, obstacle);
    }
    if (step == CloseStep::kReadingBack && at_reading_back) std::exchange(at_reading_back, nullptr)();
    if (step == CloseStep::kReadingBack && plant_at_read_back) {
      plant_at_read_back = false;
      Plant(*dir, obstacle);
      if (after_planting) after_planting();
    }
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
    // An empty SALE.NEW (a NO SALE killed before its line) holds no sale.
    if (!entry.is_regular_file() || name.find(".mdb") != std::string::npos || name.starts_with("log/") ||
        (name == "SALE.NEW" && entry.file_size() == 0) ||
        name == "DBCLOSED.DAT" || name == "reports/curr_rcpt.txt") {
      continue;
    }
    found[name] = dir.Read(name);
  }
  basic::TestClock clock = SaleClock();
  close_test::TillProgram program(dir.data(), clock);
  db::Recordset media = program.till.media().OpenRecordset("media");
  for (const char* field : {"receipt_number", "Cash", "credit_card", "NoSaleCount"}) {
    found[field] = media.Field(field).ToString();
  }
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

// The obstacle planted once the close read SALE.NEW back and booked it,
// before its files move, and left there across a start: the close is filed
// from what it read back or held, never twice; once the way is clear, a
// start files it once, to the cent.
TEST_P(ReadBackAtTheKey, AnObstacleAfterTheReadBackFilesTheCloseOnce) {
  const std::map<std::string, std::string>& wanted = PaidWithoutObstacle();
  common_test::TempDataDir dir;
  Prepare(dir, true);
  {
    basic::TestClock clock = SaleClock();
    Program program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.dir = &dir;
    program.form.obstacle = GetParam();
    program.form.instant = false;
    program.form.Show();
    program.form.plant_at_booked = true;
    program.form.TenderCash(basic::Currency::FromInt(100));
    // Where even the set-aside cannot read the file, the close is held.
    EXPECT_TRUE(!program.till.state.sale_active || program.till.end_requested) << "the sale is closed or held";
  }
  StartAfterReadBack(dir.data());
  PutBack(dir);
  StartAfterReadBack(dir.data());
  StartAfterReadBack(dir.data());
  std::map<std::string, std::string> day = Day(dir);
  for (const char* field : {"JNL/5032026.TXT", "receipt_number", "Cash", "credit_card", "kept work", "SALE.OLD"}) {
    EXPECT_EQ(day[field], wanted.at(field)) << field;
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path("SALE.NEW")))) << SaleFileNow(dir);
}

INSTANTIATE_TEST_SUITE_P(EachObstacle, ReadBackAtTheKey,
                         ::testing::Values(Obstacle::kFolder, Obstacle::kLink, Obstacle::kPipe),
                         [](const auto& param) { return NameOf(param.param); });


// The keys whose lines are read back, each pressed on the sale screen.
enum class Key { kCashClose, kCardClose, kNoSale, kCancelSale };

std::string NameOf(Key key) {
  switch (key) {
    case Key::kCashClose: return "CashClose";
    case Key::kCardClose: return "CardClose";
    case Key::kNoSale: return "NoSale";
    case Key::kCancelSale: return "CancelSale";
  }
  return "";
}

bool OnAnOpenSale(Key key) { return key != Key::kNoSale; }

// The box of the key set aside behind `obstacle`.
std::string SetAsideSaid(Key key, Obstacle obstacle) {
  const std::string in_the_way = " (" + Said(obstacle) + ").";
  if (key == Key::kCashClose || key == Key::kCardClose) {
    return "The sale is booked, but SALE.NEW cannot be read back" + in_the_way +
           " Receipt 42 is set aside: its files are written from the lines the till wrote, and "
           "the till removes SALE.NEW once it holds exactly those lines again. The next sale starts a file of its own.";
  }
  return std::string(key == Key::kNoSale ? "The NO SALE is counted" : "The sale is cancelled") +
         ", but SALE.NEW cannot be read back" + in_the_way +
         " It is set aside: its files are written from the lines the till wrote, and "
         "the till removes SALE.NEW once it holds exactly those lines again. The next sale starts a file of its own.";
}

// What the clerk was told: the message boxes but the questions.
std::vector<std::string> Told(const forms::ScriptedDialogHost& dialogs) {
  std::vector<std::string> told;
  for (const forms::ScriptedDialogHost::Record& box : dialogs.Dialogs()) {
    if (box.kind == forms::ScriptedDialogHost::Record::Kind::Message && (box.buttons & 7) != forms::vbYesNo) {
      told.push_back(box.prompt);
    }
  }
  return told;
}

struct AtTheCounter {
  basic::TestClock clock = SaleClock();
  counter_test::AgreeingHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  Till till;
  ReadBackRaced form;

  explicit AtTheCounter(const files::DataDirectory& data)
      : till(data, clock, TillServices{printers, spooler}), form(app, till) {
    till.OpenDatabases(TillDatabaseOptions());
  }
  // A key's read-back finds `obstacle` at SALE.NEW, which stays.
  void PlantAtReadBack(const common_test::TempDataDir& dir, Obstacle obstacle) {
    form.dir = &dir;
    form.obstacle = obstacle;
    form.instant = false;
    form.plant_at_read_back = true;
  }
  void Start() {
    form.Show();
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
  }
  void Press(Key key) {
    switch (key) {
      case Key::kCashClose:
        form.TenderCash(basic::Currency::FromInt(100));
        break;
      case Key::kCardClose:
        form.info.SetText("");
        form.CreditCard_Click();
        break;
      case Key::kNoSale:
        form.Command9_Click();
        break;
      case Key::kCancelSale:
        form.CancelSale_Click();
        break;
    }
  }
  // A COKE rung and paid in cash.
  void NextSale() {
    form.info.SetText("101");
    std::int16_t typed_code = -3;
    form.RingUpItem(typed_code);
    form.TenderCash(basic::Currency::FromInt(100));
  }
};

void StartTwice(const common_test::TempDataDir& dir) {
  for (int start = 0; start < 2; ++start) {
    AtTheCounter program(dir.data());
    program.Start();
  }
}

// The key, then the next sale, with nothing in the way; two starts.
const std::map<std::string, std::string>& KeyAndNextSale(Key key) {
  static std::map<Key, std::map<std::string, std::string>> days;
  if (!days.contains(key)) {
    common_test::TempDataDir dir;
    Prepare(dir, OnAnOpenSale(key));
    {
      AtTheCounter program(dir.data());
      program.Start();
      program.Press(key);
      program.NextSale();
      EXPECT_TRUE(Told(program.dialogs).empty()) << Told(program.dialogs).front();
    }
    StartTwice(dir);
    days[key] = Day(dir);
  }
  return days[key];
}

int TimesIn(const std::string& text, const std::string& what);
std::string KeyLine(Key key);
std::string Differences(const std::map<std::string, std::string>& found,
                        const std::map<std::string, std::string>& wanted);

// The marks of files awaited (ASIDE\<fingerprint>.NEW): what each holds.
bool IsMark(const std::string& name) { return name.starts_with("ASIDE/") && name.ends_with(".NEW"); }

std::vector<std::string> MarksIn(const std::map<std::string, std::string>& day) {
  std::vector<std::string> marks;
  for (const auto& [name, text] : day) {
    if (IsMark(name)) marks.push_back(text);
  }
  return marks;
}

std::map<std::string, std::string> WithoutMarks(std::map<std::string, std::string> day) {
  std::erase_if(day, [](const auto& entry) { return IsMark(entry.first); });
  return day;
}

struct SetAsideCase {
  Key key;
  Obstacle obstacle;
  bool file_comes_back;  // SALE.NEW put back where the obstacle stood, else lost
};

class ReadBackSetAside : public ::testing::TestWithParam<SetAsideCase> {};

TEST_P(ReadBackSetAside, TheKeyIsSetAsideTheNextSaleClosesAtOnceAndEachIsBookedOnce) {
  const SetAsideCase c = GetParam();
  const std::map<std::string, std::string>& wanted = KeyAndNextSale(c.key);
  ASSERT_EQ(wanted.count("SALE.NEW"), 0u);
  common_test::TempDataDir dir;
  Prepare(dir, OnAnOpenSale(c.key));
  std::string key_file;
  {
    AtTheCounter program(dir.data());
    program.Start();
    program.PlantAtReadBack(dir, c.obstacle);
    program.Press(c.key);
    EXPECT_FALSE(program.till.end_requested) << "the till goes on";
    EXPECT_FALSE(program.till.state.sale_active);
    ASSERT_EQ(Told(program.dialogs).size(), 1u);
    EXPECT_EQ(Told(program.dialogs).front(), SetAsideSaid(c.key, c.obstacle));
    key_file = dir.Read(kHeld);
    // Ringing while it stands there is refused, and names it.
    program.form.info.SetText("101");
    std::int16_t typed_code = -3;
    program.form.RingUpItem(typed_code);
    ASSERT_EQ(Told(program.dialogs).size(), 2u);
    EXPECT_NE(Told(program.dialogs).back().find(Said(c.obstacle)), std::string::npos)
        << Told(program.dialogs).back();
    // The way cleared: the file as the key left it comes back, or is gone.
    if (c.file_comes_back) {
      PutBack(dir);
    } else {
      fs::remove(dir.path("SALE.NEW"));
    }
    program.NextSale();
    EXPECT_EQ(Told(program.dialogs).size(), 2u) << Told(program.dialogs).back();
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path("SALE.NEW")))) << "the next sale closed whole";
  }
  // A file lost stays awaited, should it come back later: its mark holds its bytes.
  const std::vector<std::string> marks = c.file_comes_back ? std::vector<std::string>{}
                                                           : std::vector<std::string>{key_file};
  EXPECT_EQ(WithoutMarks(Day(dir)), wanted);
  EXPECT_EQ(MarksIn(Day(dir)), marks);
  StartTwice(dir);
  EXPECT_EQ(WithoutMarks(Day(dir)), wanted) << "starts book nothing again";
  EXPECT_EQ(MarksIn(Day(dir)), marks);
}

std::vector<SetAsideCase> SetAsideCases() {
  std::vector<SetAsideCase> cases;
  for (const Key key : {Key::kCashClose, Key::kCardClose, Key::kNoSale, Key::kCancelSale}) {
    for (const Obstacle obstacle : {Obstacle::kFolder, Obstacle::kLink, Obstacle::kPipe}) {
      for (const bool back : {true, false}) cases.push_back({key, obstacle, back});
    }
  }
  return cases;
}

// A PAY OUT given up whose line SALE.NEW would not let go is carried by the
// next transaction: a NO SALE set aside is filed with that line as its
// file holds it, so the file put back is removed and its NO SALE line
// goes into no later sale.
int TimesIn(const std::string& text, const std::string& what);

TEST(ReadBackSetAsideNoSale, ALineTheFileHeldBeforeGoesWithTheNoSale) {
  const std::string pay_out = "\"-1\",\"PAY OUT\",0,0,1,0,0\r\n";
  common_test::TempDataDir dir;
  Prepare(dir, false);
  {
    AtTheCounter program(dir.data());
    program.Start();
    dir.Write("SALE.NEW", pay_out);
    program.PlantAtReadBack(dir, Obstacle::kFolder);
    program.Press(Key::kNoSale);
    ASSERT_EQ(Told(program.dialogs).size(), 1u) << Told(program.dialogs).back();
    EXPECT_FALSE(program.till.end_requested);
    PutBack(dir);
    program.NextSale();
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path("SALE.NEW")))) << "the next sale closed whole";
  }
  StartTwice(dir);
  const std::string journal = dir.Read("JNL/5032026.TXT");
  EXPECT_EQ(TimesIn(journal, "\"NO SALE\""), 1) << journal;
  EXPECT_EQ(TimesIn(journal, "\"PAY OUT\""), 1) << journal;
  EXPECT_EQ(Day(dir).at("NoSaleCount"), "1");
  EXPECT_EQ(Day(dir).at("kept work"), "0");
}

INSTANTIATE_TEST_SUITE_P(EachKey, ReadBackSetAside, ::testing::ValuesIn(SetAsideCases()), [](const auto& param) {
  return NameOf(param.param.key) + NameOf(param.param.obstacle) + (param.param.file_comes_back ? "FileBack" : "FileLost");
});

class ReadBackSetAsideLateReturn : public ::testing::TestWithParam<Key> {};

// What comes first once the key's file is back: on the key's day, or on
// the next, after a Z.
enum class AfterReturn { kSale, kStart, kStartOnDatabasesPutBack, kSaleAfterZ, kStartAfterZ };

bool OnTheNextDay(AfterReturn after) { return after == AfterReturn::kSaleAfterZ || after == AfterReturn::kStartAfterZ; }

// The moment of the sales and starts on the day after the key's.
basic::Date NextDay() { return basic::DateTime(2026, 3, 6, 10, 0, 0); }

void StartTwiceOn(const common_test::TempDataDir& dir, bool next_day) {
  for (int start = 0; start < 2; ++start) {
    AtTheCounter program(dir.data());
    if (next_day) program.clock.Set(NextDay());
    program.Start();
  }
}

// The key set aside behind a folder, the folder gone and the next sale
// closed, and only then SALE.NEW as the key left it comes back (a share
// late with a rename, an owner's copy): the key's lines are filed already,
// so neither the next sale's first line nor a start, even on databases put
// back from a copy taken before the key, nor a sale or start on the next
// day after the Z, files them again or counts the key again.
TEST_P(ReadBackSetAsideLateReturn, TheKeyIsFiledOnceWhateverComesFirst) {
  const Key key = GetParam();
  const std::map<std::string, std::string>& wanted = KeyAndNextSale(key);
  for (const AfterReturn after : {AfterReturn::kSale, AfterReturn::kStart, AfterReturn::kStartOnDatabasesPutBack,
                                  AfterReturn::kSaleAfterZ, AfterReturn::kStartAfterZ}) {
    common_test::TempDataDir dir;
    common_test::TempDataDir copies;
    Prepare(dir, OnAnOpenSale(key));
    StartTwice(dir);
    for (const char* name : {"media.mdb", "veldo.mdb"}) fs::copy_file(dir.data().Resolve(name), copies.path(name));
    {
      AtTheCounter program(dir.data());
      program.Start();
      program.PlantAtReadBack(dir, Obstacle::kFolder);
      program.Press(key);
      fs::remove(dir.path("SALE.NEW"));
      program.NextSale();
      ASSERT_EQ(Told(program.dialogs).size(), 1u) << Told(program.dialogs).back();
      if (OnTheNextDay(after)) {
        EXPECT_FALSE(RollDay(program.till.media(), DayClose{}).groups_left);
        program.clock.Set(NextDay());
      }
      fs::rename(dir.path(kHeld), dir.path("SALE.NEW"));
      if (after == AfterReturn::kSale || after == AfterReturn::kSaleAfterZ) {
        program.NextSale();
        ASSERT_EQ(Told(program.dialogs).size(), 1u) << Told(program.dialogs).back();
      }
    }
    if (after == AfterReturn::kStartOnDatabasesPutBack) {
      for (const char* name : {"media.mdb", "veldo.mdb"}) {
        for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(dir.data().Resolve(name + std::string(side)));
        fs::copy_file(copies.path(name), dir.data().Resolve(name));
      }
    }
    StartTwiceOn(dir, OnTheNextDay(after));
    const std::map<std::string, std::string> day = Day(dir);
    const std::string journal = day.at("JNL/5032026.TXT");
    const std::string said = std::to_string(static_cast<int>(after)) + "\n" + journal;
    EXPECT_EQ(TimesIn(journal, KeyLine(key)), 1) << said;
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path("SALE.NEW")))) << said;
    if (after == AfterReturn::kStart) {
      EXPECT_EQ(day, wanted) << Differences(day, wanted);
    }
    if (OnTheNextDay(after)) {
      const std::string next = day.contains("JNL/6032026.TXT") ? day.at("JNL/6032026.TXT") : "";
      EXPECT_EQ(TimesIn(next, KeyLine(key)), 0) << said << "\n" << next;
      EXPECT_EQ(day.at("NoSaleCount"), "0") << said;
    } else if (after != AfterReturn::kStartOnDatabasesPutBack) {
      EXPECT_EQ(day.at("NoSaleCount"), wanted.at("NoSaleCount")) << said;
    }
  }
}

// The key set aside behind a folder whose mark could not be written (a
// full disk): its file is awaited all the same, by the removal it left in
// media.mdb, and coming back after the next sale it is filed not again.
TEST_P(ReadBackSetAsideLateReturn, AFileAwaitedWithoutItsMarkIsFiledOnce) {
  const Key key = GetParam();
  for (const AfterReturn after : {AfterReturn::kSale, AfterReturn::kStart}) {
    common_test::TempDataDir dir;
    Prepare(dir, OnAnOpenSale(key));
    StartTwice(dir);
    {
      AtTheCounter program(dir.data());
      program.Start();
      program.PlantAtReadBack(dir, Obstacle::kFolder);
      program.Press(key);
      int marks = 0;
      for (const fs::directory_entry& entry : fs::directory_iterator(dir.path("ASIDE"))) {
        if (IsMark("ASIDE/" + entry.path().filename().string())) marks += fs::remove(entry.path()) ? 1 : 0;
      }
      ASSERT_EQ(marks, 1);
      fs::remove(dir.path("SALE.NEW"));
      program.NextSale();
      fs::rename(dir.path(kHeld), dir.path("SALE.NEW"));
      if (after == AfterReturn::kSale) program.NextSale();
    }
    StartTwice(dir);
    const std::map<std::string, std::string> day = Day(dir);
    const std::string journal = day.at("JNL/5032026.TXT");
    const std::string said = std::to_string(static_cast<int>(after)) + "\n" + journal;
    EXPECT_EQ(TimesIn(journal, KeyLine(key)), 1) << said;
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path("SALE.NEW")))) << said;
    EXPECT_EQ(day.at("NoSaleCount"), KeyAndNextSale(key).at("NoSaleCount")) << said;
  }
}

// A key whose lines name it, read back with nothing in the way, and a copy
// of its SALE.NEW taken then (an owner's copy) put back on the next day,
// after the next sale, with or without a Z: the start finds its lines in
// the journal of the key's own day and files them not again.
class ReadBackCopyOnTheNextDay : public ::testing::TestWithParam<Key> {};

TEST_P(ReadBackCopyOnTheNextDay, IsNotFiledAgain) {
  const Key key = GetParam();
  for (const bool z : {true, false}) {
    common_test::TempDataDir dir;
    Prepare(dir, OnAnOpenSale(key));
    std::string copy;
    {
      AtTheCounter program(dir.data());
      program.Start();
      program.form.at_reading_back = [&] { copy = dir.Read("SALE.NEW"); };
      program.Press(key);
      program.NextSale();
      ASSERT_TRUE(Told(program.dialogs).empty()) << Told(program.dialogs).front();
      if (z) {
        EXPECT_FALSE(RollDay(program.till.media(), DayClose{}).groups_left);
      }
    }
    ASSERT_FALSE(copy.empty());
    dir.Write("SALE.NEW", copy);
    StartTwiceOn(dir, true);
    const std::map<std::string, std::string> day = Day(dir);
    const std::string said = std::string(z ? "after a Z\n" : "without a Z\n") + day.at("JNL/5032026.TXT");
    EXPECT_EQ(TimesIn(day.at("JNL/5032026.TXT"), KeyLine(key)), 1) << said;
    const std::string next = day.contains("JNL/6032026.TXT") ? day.at("JNL/6032026.TXT") : "";
    EXPECT_EQ(TimesIn(next, KeyLine(key)), 0) << said << "\n" << next;
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path("SALE.NEW")))) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(EachKeyNamedByItsLines, ReadBackCopyOnTheNextDay,
                         ::testing::Values(Key::kCashClose, Key::kCardClose, Key::kCancelSale),
                         [](const auto& param) { return NameOf(param.param); });

INSTANTIATE_TEST_SUITE_P(EachKey, ReadBackSetAsideLateReturn,
                         ::testing::Values(Key::kCashClose, Key::kCardClose, Key::kNoSale, Key::kCancelSale),
                         [](const auto& param) { return NameOf(param.param); });


// The way cleared after the key: where SALE.NEW was moved behind the
// obstacle, what stands at its name goes and the file comes back.
void ClearTheWay(const common_test::TempDataDir& dir) {
  if (!fs::exists(fs::symlink_status(dir.path(kHeld)))) return;
  fs::remove(dir.path("SALE.NEW"));
  fs::rename(dir.path(kHeld), dir.path("SALE.NEW"));
}

// The key alone, with nothing in the way, then two starts.
std::map<std::string, std::string> KeyAlone(Key key) {
  common_test::TempDataDir dir;
  Prepare(dir, OnAnOpenSale(key));
  {
    AtTheCounter program(dir.data());
    program.Start();
    program.Press(key);
  }
  StartTwice(dir);
  return Day(dir);
}

// The entries two days differ in, for the failure's message.
std::string Differences(const std::map<std::string, std::string>& found,
                        const std::map<std::string, std::string>& wanted) {
  std::string said;
  for (const auto& [name, text] : found) {
    if (!wanted.contains(name) || wanted.at(name) != text) said += name + " = [" + text + "] ";
  }
  for (const auto& [name, text] : wanted) {
    if (!found.contains(name)) said += name + " missing ";
  }
  return said;
}

class ReadBackSetAsideKilled : public ::testing::TestWithParam<Key> {
 protected:
  // The key killed at point `at` from its read-back on, a folder planted
  // there for good, the way cleared, a start: the key booked and filed
  // once. False when it ran through.
  bool KilledThenStarted(int at, bool at_commit) {
    common_test::TempDataDir dir;
    Prepare(dir, OnAnOpenSale(GetParam()));
    const bool killed = KilledFromTheReadBack(dir, at, at_commit);
    ClearTheWay(dir);
    AtTheCounter(dir.data()).Start();
    const std::map<std::string, std::string> day = Day(dir);
    const std::string where = std::string(at_commit ? "commit " : "file call ") + std::to_string(at);
    EXPECT_TRUE(day == booked_) << NameOf(GetParam()) << " killed at " << where << "\n"
                                 << Differences(day, booked_);
    return killed;
  }

  // In a child: the key pressed, a folder planted at its read-back, then
  // killed before the `at`th file call or after the `at`th commit from there.
  bool KilledFromTheReadBack(const common_test::TempDataDir& dir, int at, bool at_commit) {
    return app_test::KilledInChild([&] {
      AtTheCounter program(dir.data());
      program.Start();
      program.PlantAtReadBack(dir, Obstacle::kFolder);
      int made = 0;
      program.form.after_planting = [&] {
        if (!at_commit) return app_test::ArmFileCallFault(at, app_test::FileCallFault::kKill);
        const auto kill = [&made, at] {
          if (++made == at) std::raise(SIGKILL);
        };
        program.till.media().AfterEachCommit(kill);
        program.till.veldo().AfterEachCommit(kill);
      };
      program.Press(GetParam());
    });
  }

  void SetUp() override {
    booked_ = KeyAlone(GetParam());
  }

  std::map<std::string, std::string> booked_;
};

TEST_P(ReadBackSetAsideKilled, AtEachFileCallThenStartedItIsBookedOnce) {
  int at = 1;
  while (KilledThenStarted(at, false) && !HasFailure()) ++at;
  EXPECT_GT(at, 1);
}

TEST_P(ReadBackSetAsideKilled, AfterEachCommitThenStartedItIsBookedOnce) {
  int at = 1;
  while (KilledThenStarted(at, true) && !HasFailure()) ++at;
  EXPECT_GT(at, 1);
}

INSTANTIATE_TEST_SUITE_P(EachKey, ReadBackSetAsideKilled,
                         ::testing::Values(Key::kCashClose, Key::kCardClose, Key::kNoSale, Key::kCancelSale),
                         [](const auto& param) { return NameOf(param.param); });

int TimesIn(const std::string& text, const std::string& what) {
  int found = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++found;
  return found;
}

// What stands once in the journal for the key.
std::string KeyLine(Key key) {
  switch (key) {
    case Key::kCashClose:
    case Key::kCardClose: return "00042";
    case Key::kNoSale: return "\"NO SALE\"";
    case Key::kCancelSale: return "*** SALE CANCELLED ***";
  }
  return "";
}

class ReadBackSetAsidePutBack : public ::testing::TestWithParam<SetAsideCase> {};

// The key set aside, then both databases put back as README has it from a
// copy taken before it, the way cleared, two starts: its lines stand in
// the journal once, SALE.OLD is its sale's where it writes SALE.OLD, and
// nothing is left waiting.
TEST_P(ReadBackSetAsidePutBack, ItsLinesStandOnceAndNothingWaits) {
  const SetAsideCase c = GetParam();
  common_test::TempDataDir dir;
  common_test::TempDataDir copies;
  Prepare(dir, OnAnOpenSale(c.key));
  StartTwice(dir);
  for (const char* name : {"media.mdb", "veldo.mdb"}) fs::copy_file(dir.data().Resolve(name), copies.path(name));
  std::string sale;
  {
    AtTheCounter program(dir.data());
    program.Start();
    program.PlantAtReadBack(dir, c.obstacle);
    program.Press(c.key);
    ASSERT_EQ(Told(program.dialogs).size(), 1u);
    sale = dir.Read(kHeld);
  }
  const fs::path aside = dir.data().root() / "aside";
  fs::create_directories(aside);
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.data().root())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("media.mdb") || name.starts_with("veldo.mdb")) fs::rename(entry.path(), aside / name);
  }
  for (const char* name : {"media.mdb", "veldo.mdb"}) fs::copy_file(copies.path(name), dir.data().Resolve(name));
  if (c.file_comes_back) {
    ClearTheWay(dir);
  } else {
    fs::remove(dir.path("SALE.NEW"));
  }
  StartTwice(dir);
  const std::string journal = dir.Read("JNL/5032026.TXT");
  EXPECT_EQ(TimesIn(journal, KeyLine(c.key)), 1) << journal;
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path("SALE.NEW"))));
  if (c.key != Key::kCancelSale) EXPECT_EQ(dir.Read("SALE.OLD"), sale);
  EXPECT_EQ(Day(dir).at("kept work"), "0");
  // The file back, the start counts once the NO SALE whose count the put-back lost.
  if (c.key == Key::kNoSale && c.file_comes_back) {
    EXPECT_EQ(Day(dir).at("NoSaleCount"), "1");
  }
  // A file lost stays awaited: only its mark is left, holding its bytes.
  const std::vector<std::string> marks = MarksIn(Day(dir));
  EXPECT_EQ(marks, c.file_comes_back ? std::vector<std::string>{} : std::vector<std::string>{sale});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path("ASIDE")), fs::directory_iterator()), marks.size())
      << "no record left";
}

std::vector<SetAsideCase> PutBackCases() {
  std::vector<SetAsideCase> cases;
  for (const Key key : {Key::kCashClose, Key::kCardClose, Key::kNoSale, Key::kCancelSale}) {
    for (const bool back : {true, false}) cases.push_back({key, Obstacle::kFolder, back});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachKey, ReadBackSetAsidePutBack, ::testing::ValuesIn(PutBackCases()),
                         [](const auto& param) {
                           return NameOf(param.param.key) + NameOf(param.param.obstacle) +
                                  (param.param.file_comes_back ? "FileBack" : "FileLost");
                         });

}  // namespace

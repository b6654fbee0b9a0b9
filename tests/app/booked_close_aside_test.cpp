// A booked sale whose files cannot be moved (a folder or a link at the
// journal's or the receipt copy's name, a journal the disk takes no more
// of): the till goes on selling, every later sale in a file of its own, and
// once the way is clear the files hold what a day without the obstacle
// gives them, each sale once, whatever kill came in between.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/pending_work.h"
#include "platform/forms/dialog_constants.h"
#include "tests/app/file_call_faults.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/temp_data_dir.h"
#include "tests/common/file_size_limit.h"
#include "tender/set_aside_closes.h"

namespace {

namespace fs = std::filesystem;
using common_test::FileSizeLimit;
using app_test::FileCallFault;
using close_test::SaleClock;
using close_test::TillProgram;

constexpr const char* kOpenCashSale = "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n";
// Longer than any database file or log the runs write, so a limit just
// above it refuses the journal's growth alone.
constexpr std::size_t kFullJournalSize = 2u << 20;

enum class Obstacle { kNone, kJournalFolder, kReceiptFolder, kReceiptLink, kJournalFull };

std::string NameOf(Obstacle obstacle) {
  switch (obstacle) {
    case Obstacle::kNone: return "none";
    case Obstacle::kJournalFolder: return "JournalFolder";
    case Obstacle::kReceiptFolder: return "ReceiptFolder";
    case Obstacle::kReceiptLink: return "ReceiptLink";
    case Obstacle::kJournalFull: return "JournalFull";
  }
  return "";
}

// Receipt 41 the last; account 5 owing from a saved visit; a cash sale of a
// COKE open in SALE.NEW; a journal of the day (a full one for the full
// disk), unless a folder takes its name.
void Prepare(const common_test::TempDataDir& dir, Obstacle obstacle) {
  close_test::PrepareOwingAccount(dir, close_test::AddCoke);
  dir.Write("SALE.NEW", kOpenCashSale);
  std::string journal = "RECEIPT 00011\r\n";
  if (obstacle == Obstacle::kJournalFull) {
    journal.resize(kFullJournalSize - 2, 'J');
    journal += "\r\n";
  }
  if (obstacle != Obstacle::kJournalFolder) dir.Write("JNL/5032026.TXT", journal);
}

void Place(const common_test::TempDataDir& dir, Obstacle obstacle) {
  switch (obstacle) {
    case Obstacle::kJournalFolder:
      fs::create_directories(dir.path("JNL/5032026.TXT"));
      dir.Write("JNL/5032026.TXT/the owner's.txt", "not a journal\r\n");
      break;
    case Obstacle::kReceiptFolder:
      fs::create_directories(dir.path("RECEIPT/42.txt"));
      break;
    case Obstacle::kReceiptLink:
      dir.Write("../elsewhere.txt", "not the till's\r\n");
      fs::create_directories(dir.path("RECEIPT"));
      fs::create_symlink(dir.path("../elsewhere.txt"), dir.path("RECEIPT/42.txt"));
      break;
    case Obstacle::kNone:
    case Obstacle::kJournalFull:
      break;
  }
}

// The owner clears the way.
void Remove(const common_test::TempDataDir& dir, Obstacle obstacle) {
  switch (obstacle) {
    case Obstacle::kJournalFolder:
      fs::remove_all(dir.path("JNL/5032026.TXT"));
      break;
    case Obstacle::kReceiptFolder:
    case Obstacle::kReceiptLink:
      fs::remove(dir.path("RECEIPT/42.txt"));
      break;
    case Obstacle::kNone:
    case Obstacle::kJournalFull:
      break;
  }
}

// The words of the set-aside's message for the obstacle.
std::string Said(Obstacle obstacle) {
  switch (obstacle) {
    case Obstacle::kJournalFolder: return "(JNL\\5032026.TXT: a folder stands at its name).";
    case Obstacle::kReceiptFolder: return "(RECEIPT\\42.txt: a folder stands at its name).";
    case Obstacle::kReceiptLink:
      return "(RECEIPT\\42.txt: a link or another entry that is no file stands at its name).";
    case Obstacle::kJournalFull: return "(JNL\\5032026.TXT: File too large).";
    case Obstacle::kNone: break;
  }
  return "";
}

// Every message box of a run answered OK.
void AnswerEveryMessage(forms::ScriptedDialogHost& dialogs) {
  dialogs.QueueHold();
  dialogs.SetMessageDriver([&dialogs] {
    dialogs.QueueAnswer(forms::vbOK);
    dialogs.QueueHold();
    return true;
  });
}

void RingCoke(TillProgram& program) {
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
  program.form.info.SetText("101");
  std::int16_t typed_code = -3;
  program.form.RingUpItem(typed_code);
}

struct Counter {
  std::string sale_after_close;  // SALE.NEW once the next item is rung
  std::string messages;          // every message box, a line each
};

// The counter's day: the open cash sale paid, the next one rung and paid,
// then account 5 reopened, a COKE rung and the account saved.
Counter RunCounter(const files::DataDirectory& data) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  AnswerEveryMessage(program.dialogs);
  program.form.Show();
  program.form.TenderCash(basic::Currency::FromInt(100));
  Counter counter;
  RingCoke(program);
  std::ifstream sale(data.Resolve("SALE.NEW"), std::ios::binary);
  counter.sale_after_close.assign(std::istreambuf_iterator<char>(sale), std::istreambuf_iterator<char>());
  program.form.TenderCash(basic::Currency::FromInt(100));
  close_test::OpenAccount(program, 4);
  RingCoke(program);
  program.form.Command27_Click();
  EXPECT_FALSE(program.till.end_requested);
  for (const std::string& message : program.dialogs.Messages()) counter.messages += message + "\n";
  return counter;
}

// A start, every message answered.
void Start(const files::DataDirectory& data) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  AnswerEveryMessage(program.dialogs);
  program.form.Show();
}

// Every file the day leaves but the databases and the log, what the
// databases book, and the work they still keep.
std::map<std::string, std::string> Day(const common_test::TempDataDir& dir) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.data().root())) {
    const std::string name = fs::relative(entry.path(), dir.data().root()).generic_string();
    if (!entry.is_regular_file() || name.find(".mdb") != std::string::npos || name.starts_with("log/") ||
        name == "DBCLOSED.DAT") {
      continue;
    }
    const std::string bytes = dir.Read(name);
    // A full journal by its length and its last lines.
    found[name] = bytes.size() <= 4096
                      ? bytes
                      : std::to_string(bytes.size()) + " bytes ending " + bytes.substr(bytes.size() - 4096);
  }
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  db::Recordset media = program.till.media().OpenRecordset("media");
  for (const char* field : {"receipt_number", "Cash", "account"}) found[field] = media.Field(field).ToString();
  found["kept work"] = std::to_string(ReadPendingWork(program.till.media()).size());
  return found;
}

// The day as it goes with the same files and nothing in the way.
const std::map<std::string, std::string>& DayWithoutObstacle(Obstacle obstacle) {
  static std::map<Obstacle, std::map<std::string, std::string>> days;
  if (!days.contains(obstacle)) {
    common_test::TempDataDir dir;
    Prepare(dir, obstacle);
    RunCounter(dir.data());
    days[obstacle] = Day(dir);
  }
  return days[obstacle];
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t times = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++times;
  return times;
}

class BookedCloseAside : public ::testing::TestWithParam<Obstacle> {};

TEST_P(BookedCloseAside, TheNextSalesKeepFilesOfTheirOwnAndTheCloseIsFinishedOnce) {
  const Obstacle obstacle = GetParam();
  const bool full_journal = obstacle == Obstacle::kJournalFull;
  const std::map<std::string, std::string>& wanted = DayWithoutObstacle(obstacle);
  ASSERT_EQ(Count(wanted.at("JNL/5032026.TXT"), "00042\""), 1u);
  ASSERT_EQ(Count(wanted.at("JNL/5032026.TXT"), "00043\""), 1u);
  common_test::TempDataDir dir;
  Prepare(dir, obstacle);
  Place(dir, obstacle);
  Counter counter;
  {
    std::optional<FileSizeLimit> full;
    if (full_journal) full.emplace(kFullJournalSize + 16);
    counter = RunCounter(dir.data());
  }
  EXPECT_NE(counter.messages.find("The sale is booked, but its files could not be moved " + Said(obstacle) +
                                  " Receipt 42 is set aside"),
            std::string::npos)
      << counter.messages;
  // No start can finish what the obstacle holds up: none is promised.
  for (std::size_t at = counter.messages.find("The sale is booked"); at != std::string::npos;
       at = counter.messages.find("The sale is booked", at + 1)) {
    const std::string said = counter.messages.substr(at, counter.messages.find('\n', at) - at);
    EXPECT_EQ(said.find("starts again"), std::string::npos) << said;
  }
  EXPECT_EQ(counter.sale_after_close,
            "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"VAT\",0,0,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n")
      << "the next sale's own lines only";
  // The account saved meanwhile holds its visits and nothing of the cash sales.
  const std::string account = dir.Read("TAB/TAB5.NEW");
  EXPECT_TRUE(account.starts_with(close_test::kSavedVisit)) << account;
  EXPECT_EQ(account.find("CASH"), std::string::npos) << account;
  EXPECT_EQ(account, wanted.at("TAB/TAB5.NEW"));
  EXPECT_NE(dir.Read("log/5032026.txt").find("CLOSE SET ASIDE, RECEIPT 42 "), std::string::npos);
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  if (obstacle == Obstacle::kReceiptLink) EXPECT_EQ(dir.Read("../elsewhere.txt"), "not the till's\r\n");

  Remove(dir, obstacle);
  Start(dir.data());
  EXPECT_EQ(Day(dir), wanted);
  Start(dir.data());
  EXPECT_EQ(Day(dir), wanted) << "a second start writes nothing again";
}

INSTANTIATE_TEST_SUITE_P(EachObstacle, BookedCloseAside,
                         ::testing::Values(Obstacle::kJournalFolder, Obstacle::kReceiptFolder,
                                           Obstacle::kReceiptLink, Obstacle::kJournalFull),
                         [](const auto& info) { return NameOf(info.param); });

// The sale screen that arms a kill at a file call once the close has
// booked the sale, so each kill falls in the moves, the set-aside or the
// work it keeps.
class KilledAfterBooking : public Form1 {
 public:
  using Form1::Form1;
  int kill_at = 0;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (step == CloseStep::kBooked) app_test::ArmFileCallFault(kill_at, FileCallFault::kKill);
  }
};

// In a child process: `run` with the file calls counted from where it arms
// them, killed at the `at`th (0: never). The calls it made when it ran
// through; -1 when it was killed.
int CallsOfChild(const std::function<void()>& run) {
  const pid_t child = ::fork();
  if (child == 0) {
    run();
    ::_exit(std::min(app_test::DisarmFileCallFault(), 250));
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
  EXPECT_TRUE(WIFEXITED(status));
  return WEXITSTATUS(status);
}

// The open sale paid with a folder at the journal's name, killed at a file
// call after its booking.
int CloseKilledAt(const common_test::TempDataDir& dir, int at) {
  return CallsOfChild([&] {
    basic::TestClock clock = SaleClock();
    close_test::ProgramRun<KilledAfterBooking> program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.kill_at = at;
    program.form.Show();
    program.form.TenderCash(basic::Currency::FromInt(100));
  });
}

// A start, the way clear, killed at a file call.
int StartKilledAt(const common_test::TempDataDir& dir, int at) {
  return CallsOfChild([&] {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    app_test::ArmFileCallFault(at, FileCallFault::kKill);
    program.form.Show();
  });
}

// What one close leaves once the way is clear, with or without a kill.
const std::map<std::string, std::string>& OneCloseWithoutObstacle() {
  static const std::map<std::string, std::string> day = [] {
    common_test::TempDataDir dir;
    Prepare(dir, Obstacle::kJournalFolder);
    EXPECT_GT(CloseKilledAt(dir, 0), 0);
    return Day(dir);
  }();
  return day;
}

// Kill points are shared out over the cases, so no case runs long.
constexpr int kKillShares = 6;

// The close killed at file call `at`, a start with the folder still there,
// then one with the way clear: the day is as `wanted`.
void KilledThenFinished(const common_test::TempDataDir& dir, int at, const std::map<std::string, std::string>& wanted) {
  EXPECT_EQ(CloseKilledAt(dir, at), -1);
  Start(dir.data());  // the folder still there
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  Remove(dir, Obstacle::kJournalFolder);
  Start(dir.data());
  EXPECT_EQ(Day(dir), wanted);
}

class BookedCloseAsideKilled : public ::testing::TestWithParam<int> {};

TEST_P(BookedCloseAsideKilled, AKillInTheSetAsideLosesNothingAndBooksNothingTwice) {
  const std::map<std::string, std::string>& wanted = OneCloseWithoutObstacle();
  ASSERT_EQ(Count(wanted.at("JNL/5032026.TXT"), "00042\""), 1u);
  int calls = 0;
  {
    common_test::TempDataDir dir;
    Prepare(dir, Obstacle::kJournalFolder);
    Place(dir, Obstacle::kJournalFolder);
    calls = CloseKilledAt(dir, 0);
    ASSERT_GT(calls, 5);
  }
  for (int at = 1 + GetParam(); at <= calls; at += kKillShares) {
    SCOPED_TRACE("killed at file call " + std::to_string(at) + " of " + std::to_string(calls));
    common_test::TempDataDir dir;
    Prepare(dir, Obstacle::kJournalFolder);
    Place(dir, Obstacle::kJournalFolder);
    KilledThenFinished(dir, at, wanted);
  }
}

TEST_P(BookedCloseAsideKilled, AKillInTheCompletionLosesNothingAndWritesNothingTwice) {
  const std::map<std::string, std::string>& wanted = OneCloseWithoutObstacle();
  const auto set_aside = [](const common_test::TempDataDir& dir) {
    Prepare(dir, Obstacle::kJournalFolder);
    Place(dir, Obstacle::kJournalFolder);
    EXPECT_GT(CloseKilledAt(dir, 0), 0);
    EXPECT_FALSE(dir.Exists("SALE.NEW")) << "the close set aside at the counter";
    Remove(dir, Obstacle::kJournalFolder);
  };
  int calls = 0;
  {
    common_test::TempDataDir dir;
    set_aside(dir);
    calls = StartKilledAt(dir, 0);
    ASSERT_GT(calls, 2);
    EXPECT_EQ(Day(dir), wanted);
  }
  for (int at = 1 + GetParam(); at <= calls; at += kKillShares) {
    SCOPED_TRACE("killed at file call " + std::to_string(at) + " of " + std::to_string(calls));
    common_test::TempDataDir dir;
    set_aside(dir);
    EXPECT_EQ(StartKilledAt(dir, at), -1);
    Start(dir.data());
    EXPECT_EQ(Day(dir), wanted);
  }
}

// Receipt 42 paid (set aside when the folder stands at the journal's name),
// then a second cash sale opened.
void FirstCloseAndASecondSale(const common_test::TempDataDir& dir, bool obstacle) {
  Prepare(dir, Obstacle::kJournalFolder);
  if (obstacle) Place(dir, Obstacle::kJournalFolder);
  EXPECT_GT(CloseKilledAt(dir, 0), 0);
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  dir.Write("SALE.NEW", kOpenCashSale);
}

// What the two closes leave once the way is clear.
const std::map<std::string, std::string>& TwoClosesWithoutObstacle() {
  static const std::map<std::string, std::string> day = [] {
    common_test::TempDataDir dir;
    FirstCloseAndASecondSale(dir, false);
    EXPECT_GT(CloseKilledAt(dir, 0), 0);
    return Day(dir);
  }();
  return day;
}

// The second close behind the first, killed anywhere once booked: after
// a start with the folder still there and one with the way clear, the
// journal holds receipt 42, then 43, each once.
TEST_P(BookedCloseAsideKilled, ASecondCloseKilledBehindTheFirstKeepsItsPlace) {
  const std::map<std::string, std::string>& wanted = TwoClosesWithoutObstacle();
  const std::string& journal = wanted.at("JNL/5032026.TXT");
  ASSERT_EQ(Count(journal, "00042\""), 1u);
  ASSERT_LT(journal.find("00042\""), journal.find("00043\""));
  int calls = 0;
  {
    common_test::TempDataDir dir;
    FirstCloseAndASecondSale(dir, true);
    calls = CloseKilledAt(dir, 0);
    ASSERT_GT(calls, 5);
  }
  for (int at = 1 + GetParam(); at <= calls; at += kKillShares) {
    SCOPED_TRACE("second close killed at file call " + std::to_string(at) + " of " + std::to_string(calls));
    common_test::TempDataDir dir;
    FirstCloseAndASecondSale(dir, true);
    KilledThenFinished(dir, at, wanted);
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, BookedCloseAsideKilled, ::testing::Range(0, kKillShares));

// The start that finishes the close set aside, killed once its record is
// removed and before the commit that drops its mark: the next start drops
// the mark left alone and logs it, so no later day passes receipt 42 over.
TEST(BookedCloseAsideMark, AMarkLeftWithoutItsRecordIsDroppedAtTheNextStart) {
  const std::map<std::string, std::string>& wanted = OneCloseWithoutObstacle();
  common_test::TempDataDir dir;
  Prepare(dir, Obstacle::kJournalFolder);
  Place(dir, Obstacle::kJournalFolder);
  ASSERT_GT(CloseKilledAt(dir, 0), 0);
  ASSERT_TRUE(dir.Exists("ASIDE/42.txt"));
  Remove(dir, Obstacle::kJournalFolder);
  EXPECT_EQ(CallsOfChild([&] {
              basic::TestClock clock = SaleClock();
              TillProgram program(dir.data(), clock);
              AnswerEveryMessage(program.dialogs);
              app_test::ArmFileCallFaultOn("42.txt", FileCallFault::kKillAfterDoing);
              program.form.Show();
            }),
            -1);
  ASSERT_FALSE(dir.Exists("ASIDE/42.txt"));
  const auto marks = [&] {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    return WaitingReceiptNumbers(ReadPendingWork(program.till.media()));
  };
  ASSERT_EQ(marks(), std::set<int>{42}) << "the kill falls between the record's removal and its mark's";
  Start(dir.data());
  EXPECT_TRUE(marks().empty());
  EXPECT_EQ(Day(dir), wanted);
  EXPECT_NE(dir.Read("log/5032026.txt")
                .find("Start-up: media.mdb marked a close set aside in ASIDE\\42.txt, which is gone; the mark is "
                      "dropped"),
            std::string::npos);
  Start(dir.data());
  EXPECT_EQ(Day(dir), wanted);
}

// A close cut short once booked, its files not moved, and a start that
// cannot move them either: the start sets the close aside, says so without
// promising a start that cannot finish it, and the next item starts a file
// of its own.
TEST(BookedCloseAsideAtTheStart, TheStartSetsAsideACloseItCannotFinish) {
  common_test::TempDataDir dir;
  Prepare(dir, Obstacle::kJournalFolder);
  Place(dir, Obstacle::kJournalFolder);
  {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.stop_after = CloseStep::kBooked;
    program.form.Show();
    EXPECT_THROW(program.form.TenderCash(basic::Currency::FromInt(100)), close_test::CutShort);
  }
  ASSERT_EQ(Count(dir.Read("SALE.NEW"), "00042\""), 1u);
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  AnswerEveryMessage(program.dialogs);
  program.form.Show();
  const std::vector<std::string> messages = program.dialogs.Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       "The files of receipt 42 could not be moved (JNL\\5032026.TXT: a folder stands at its name). "
                       "Receipt 42 is set aside: its files are written, once, when JNL\\5032026.TXT can be written. "
                       "The next sale starts a file of its own."),
            1);
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  RingCoke(program);
  EXPECT_EQ(dir.Read("SALE.NEW"),
            "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"VAT\",0,0,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n");
  EXPECT_NE(dir.Read("log/5032026.txt").find("CLOSE SET ASIDE, RECEIPT 42 "), std::string::npos);
}

void WithDatabases(const common_test::TempDataDir& dir, const char* statement) {
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  program.till.media().Execute(statement);
}

// Where not even the set-aside can be written, the close stays in SALE.NEW
// whole: the counter ends, the start takes no line into the file, and once
// the way is clear the close is finished once.
TEST(BookedCloseHeld, ASetAsideThatCannotBeWrittenKeepsTheCloseAndTakesNoLine) {
  common_test::TempDataDir dir;
  Prepare(dir, Obstacle::kJournalFolder);
  Place(dir, Obstacle::kJournalFolder);
  WithDatabases(dir, "CREATE TRIGGER media.refused BEFORE INSERT ON pending_work "
                     "BEGIN SELECT RAISE(FAIL, 'disk I/O error'); END");
  const std::string said = " (JNL\\5032026.TXT: a folder stands at its name). It could not be set aside either";
  {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.Show();
    program.form.TenderCash(basic::Currency::FromInt(100));
    const std::vector<std::string> messages = program.dialogs.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().starts_with("The sale is booked, but its files could not be moved" + said))
        << messages.back();
    // The write that failed is media.mdb's, named by its own name.
    EXPECT_NE(messages.back().find("(media.mdb: "), std::string::npos)
        << messages.back();
    EXPECT_EQ(messages.back().find("veldo.mdb"), std::string::npos) << messages.back();
    EXPECT_TRUE(program.till.end_requested);
  }
  const std::string closed = dir.Read("SALE.NEW");
  EXPECT_EQ(Count(closed, "00042\""), 1u) << closed;
  {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.Show();
    RingCoke(program);
    const std::vector<std::string> messages = program.dialogs.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
      return message.starts_with("The files of receipt 42 could not be moved" + said);
    }));
  }
  EXPECT_EQ(dir.Read("SALE.NEW"), closed) << "no line goes into the closed sale's file";
  EXPECT_NE(dir.Read("log/5032026.txt").find("CLOSE HELD IN SALE.NEW, RECEIPT 42 "), std::string::npos);
  WithDatabases(dir, "DROP TRIGGER media.refused");
  Remove(dir, Obstacle::kJournalFolder);
  Start(dir.data());
  EXPECT_EQ(Day(dir), OneCloseWithoutObstacle());
}

// The sale screen that fails the removal of SALE.NEW by the set-aside's
// work once (a passing fault): the file call after SALE.OLD is written.
class SaleNewRemovalFails : public Form1 {
 public:
  using Form1::Form1;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (step == CloseStep::kSaleOldWritten && !armed_) {
      armed_ = true;
      app_test::ArmFileCallFault(1, FileCallFault::kFail);
    }
  }
  bool armed_ = false;
};

// A removal of SALE.NEW refused once does not stop the counter: the close
// is set aside, SALE.NEW goes, and the next sale starts a file of its own.
TEST(BookedCloseAsideSaleNew, ARemovalRefusedOnceStillRemovesSaleNew) {
  common_test::TempDataDir dir;
  Prepare(dir, Obstacle::kJournalFolder);
  Place(dir, Obstacle::kJournalFolder);
  {
    basic::TestClock clock = SaleClock();
    close_test::ProgramRun<SaleNewRemovalFails> program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.Show();
    program.form.TenderCash(basic::Currency::FromInt(100));
    (void)app_test::DisarmFileCallFault();
    EXPECT_FALSE(program.till.end_requested);
    const std::vector<std::string> messages = program.dialogs.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Receipt 42 is set aside: its files are written, once,"), std::string::npos)
        << messages[0];
  }
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  Remove(dir, Obstacle::kJournalFolder);
  Start(dir.data());
  EXPECT_EQ(Day(dir), OneCloseWithoutObstacle());
}

// media.mdb put back by hand from a copy taken before a close was set
// aside: the close's journal lines are still written, once, the next sale
// does not take its number, and no receipt copy is replaced.
TEST(BookedCloseAsidePutBack, AMediaFilePutBackKeepsWhatTheCloseOwesAndItsNumber) {
  common_test::TempDataDir dir;
  Prepare(dir, Obstacle::kJournalFolder);
  const fs::path media = dir.data().Resolve("media.mdb");
  const fs::path copy = dir.path("../MEDIA532026.MDB");
  fs::copy_file(media, copy);
  Place(dir, Obstacle::kJournalFolder);
  const auto pay_open_sale = [&] {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.Show();
    program.form.TenderCash(basic::Currency::FromInt(100));
    EXPECT_FALSE(program.till.end_requested);
    std::string said;
    for (const std::string& message : program.dialogs.Messages()) said += message + "\n";
    return said;
  };
  EXPECT_NE(pay_open_sale().find("Receipt 42 is set aside"), std::string::npos);
  const std::string receipt_42 = dir.Read("RECEIPT/42.txt");
  ASSERT_EQ(Count(receipt_42, "00042\""), 1u);
  fs::copy_file(copy, media, fs::copy_options::overwrite_existing);
  dir.Write("SALE.NEW", kOpenCashSale);
  EXPECT_NE(pay_open_sale().find("Receipt 43 is set aside"), std::string::npos) << "42 is still owed";
  EXPECT_EQ(dir.Read("RECEIPT/42.txt"), receipt_42);
  Remove(dir, Obstacle::kJournalFolder);
  Start(dir.data());
  const std::string journal = dir.Read("JNL/5032026.TXT");
  EXPECT_EQ(Count(journal, "00042\""), 1u) << journal;
  EXPECT_EQ(Count(journal, "00043\""), 1u) << journal;
  EXPECT_LT(journal.find("00042\""), journal.find("00043\""));
  EXPECT_EQ(journal.find(receipt_42), 0u) << "receipt 42's lines first, whole";
  EXPECT_EQ(dir.Read("RECEIPT/42.txt"), receipt_42);
  EXPECT_EQ(Count(dir.Read("RECEIPT/43.txt"), "00043\""), 1u);
  EXPECT_FALSE(dir.Exists("ASIDE/42.txt"));
  EXPECT_FALSE(dir.Exists("ASIDE/43.txt"));
  Start(dir.data());
  EXPECT_EQ(dir.Read("JNL/5032026.TXT"), journal) << "a second start writes nothing again";
}

// A folder at the tab day journal's name: the account's save is booked,
// set aside with its account lines, and the till goes on; once the way is
// clear the start writes them, once, as a day without the folder has them.
TEST(BookedCloseAsideAccount, ASaveWhoseAccountFilesCannotBeWrittenIsSetAside) {
  const std::map<std::string, std::string>& wanted = DayWithoutObstacle(Obstacle::kNone);
  common_test::TempDataDir dir;
  Prepare(dir, Obstacle::kNone);
  fs::create_directories(dir.path("TAB/5032026.TXT"));
  const Counter counter = RunCounter(dir.data());
  EXPECT_NE(counter.messages.find("(TAB\\5032026.TXT: a folder stands at its name). Receipt "), std::string::npos)
      << counter.messages;
  EXPECT_EQ(Count(counter.messages, "\n"), 1u) << counter.messages;
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  fs::remove(dir.path("TAB/5032026.TXT"));
  Start(dir.data());
  EXPECT_EQ(Day(dir), wanted);
}

}  // namespace

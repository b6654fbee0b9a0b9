// A settlement whose account files cannot be written (a folder, a link or a
// pipe at the tab day journal's name) is set aside as any booked close is:
// the till goes on selling, and once the way is clear the start writes the
// account's lines and ends its files, once, in that order, whatever kill
// came in between: the money and the files as a day without the obstacle
// leaves them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <cctype>
#include <map>
#include <optional>
#include <tuple>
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
using close_test::TillProgram;

enum class Obstacle { kNone, kFolder, kLink, kPipe };

std::string NameOf(Obstacle obstacle) {
  switch (obstacle) {
    case Obstacle::kNone: return "None";
    case Obstacle::kFolder: return "Folder";
    case Obstacle::kLink: return "Link";
    case Obstacle::kPipe: return "Pipe";
  }
  return "";
}

constexpr const char* kTabJournal = "TAB/5032026.TXT";

void Place(const common_test::TempDataDir& dir, Obstacle obstacle) {
  fs::create_directories(dir.path("TAB"));
  switch (obstacle) {
    case Obstacle::kFolder:
      fs::create_directories(dir.path(kTabJournal));
      break;
    case Obstacle::kLink:
      dir.Write("../elsewhere.txt", "not the till's\r\n");
      fs::create_symlink(dir.path("../elsewhere.txt"), dir.path(kTabJournal));
      break;
    case Obstacle::kPipe:
      ASSERT_EQ(::mkfifo(dir.path(kTabJournal).c_str(), 0600), 0);
      break;
    case Obstacle::kNone:
      break;
  }
}

void Clear(const common_test::TempDataDir& dir) { fs::remove_all(dir.path(kTabJournal)); }

void AnswerEveryMessage(forms::ScriptedDialogHost& dialogs) {
  dialogs.QueueHold();
  dialogs.SetMessageDriver([&dialogs] {
    dialogs.QueueAnswer(forms::vbOK);
    dialogs.QueueHold();
    return true;
  });
}

// Account 5 reopened and its bill printed.
void PrintBill(const files::DataDirectory& data) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  AnswerEveryMessage(program.dialogs);
  close_test::OpenAccount(program, 4);
  program.form.Command11_Click();
  EXPECT_TRUE(program.dialogs.Messages().empty());
}

struct Counter {
  std::vector<std::string> messages;
  bool ended = false;
};

// Account 5 reopened and settled in cash, then a cash sale of a COKE.
Counter SettleThenSell(const files::DataDirectory& data) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  AnswerEveryMessage(program.dialogs);
  close_test::OpenAccount(program, 4);
  program.form.TenderTabPayment(1, basic::Currency::FromInt(50));
  Counter counter{program.dialogs.Messages(), program.till.end_requested};
  if (counter.ended) return counter;
  program.form.info.SetText("101");
  std::int16_t typed_code = -3;
  program.form.RingUpItem(typed_code);
  program.form.TenderCash(basic::Currency::FromInt(20));
  counter.messages = program.dialogs.Messages();
  counter.ended = program.till.end_requested;
  return counter;
}

void Start(const files::DataDirectory& data) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  AnswerEveryMessage(program.dialogs);
  program.form.Show();
}

// Every file but the databases, the log and the receipt printout's number
// file (written as the receipt prints, at the key only), what media.mdb
// books, the account's row, and the work still kept.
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
  TillProgram program(dir.data(), clock);
  db::Recordset media = program.till.media().OpenRecordset("media");
  for (const char* field : {"receipt_number", "Cash", "account"}) found[field] = media.Field(field).ToString();
  db::Recordset tabs = program.till.media().OpenRecordset("Tabs");
  while (!tabs.Eof() && tabs.Field("ID").ToLong() != 5) tabs.MoveNext();
  for (const char* field : {"active", "Tab_Total", "cust_name"}) {
    found[std::string("tab ") + field] = tabs.Field(field).ToString();
  }
  found["kept work"] = std::to_string(ReadPendingWork(program.till.media()).size());
  return found;
}

void Prepare(const common_test::TempDataDir& dir) {
  close_test::PrepareOwingAccount(dir, close_test::AddCoke);
  PrintBill(dir.data());
}

const std::map<std::string, std::string>& DayWithoutObstacle() {
  static const std::map<std::string, std::string> day = [] {
    common_test::TempDataDir dir;
    Prepare(dir);
    const Counter counter = SettleThenSell(dir.data());
    EXPECT_FALSE(counter.ended);
    EXPECT_TRUE(counter.messages.empty());
    return Day(dir);
  }();
  return day;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t times = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++times;
  return times;
}

class SettlementSetAside : public ::testing::TestWithParam<Obstacle> {};

TEST_P(SettlementSetAside, TheTillGoesOnAndTheStartFilesTheAccountOnce) {
  const std::map<std::string, std::string>& wanted = DayWithoutObstacle();
  ASSERT_FALSE(wanted.contains("TAB/TAB5.NEW"));
  ASSERT_EQ(wanted.at("tab active"), "False");
  const std::string& period = wanted.at("TAB/TAB5.OLD");
  ASSERT_TRUE(period.starts_with(close_test::kSavedVisit)) << period;
  ASSERT_EQ(Count(wanted.at(kTabJournal), "TAB 5 OPENED"), 2u) << "the bill's visit, then the settlement's";

  common_test::TempDataDir dir;
  Prepare(dir);
  Place(dir, GetParam());
  const Counter counter = SettleThenSell(dir.data());
  EXPECT_FALSE(counter.ended) << "the till goes on selling";
  ASSERT_EQ(counter.messages.size(), 1u);
  EXPECT_NE(counter.messages[0].find("(TAB\\5032026.TXT: "), std::string::npos) << counter.messages[0];
  EXPECT_NE(counter.messages[0].find(" is set aside: its files are written, once, when TAB\\5032026.TXT can be "
                                     "written."),
            std::string::npos)
      << counter.messages[0];
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  // The account is ended at once: its next customer meets none of its lines.
  EXPECT_FALSE(dir.Exists("TAB/TAB5.NEW"));
  if (GetParam() == Obstacle::kLink) EXPECT_EQ(dir.Read("../elsewhere.txt"), "not the till's\r\n");

  Clear(dir);
  Start(dir.data());
  EXPECT_EQ(Day(dir), wanted);
  Start(dir.data());
  EXPECT_EQ(Day(dir), wanted) << "a second start writes nothing again";
}

INSTANTIATE_TEST_SUITE_P(EachObstacle, SettlementSetAside,
                         ::testing::Values(Obstacle::kFolder, Obstacle::kLink, Obstacle::kPipe),
                         [](const auto& info) { return NameOf(info.param); });

// Each file the settlement writes (the bill it only reads and removes), and
// how the owner clears it: a file
// the settlement appends to comes back as the owner kept it; one it
// replaces or removes is cleared.
struct BlockedFile {
  const char* path;      // below the data directory
  const char* till_name; // as the till names it
  bool put_back;
};

constexpr BlockedFile kSettlementFiles[] = {
    {"TAB/TAB5.NEW", "TAB\\TAB5.NEW", true},     {"TAB/5032026.TXT", "TAB\\5032026.TXT", true},
    {"JNL/5032026.TXT", "JNL\\5032026.TXT", true}, {"RECEIPT/42.txt", "RECEIPT\\42.txt", false},
    {"SALE.OLD", "SALE.OLD", false},              {"TAB/TAB5.OLD", "TAB\\TAB5.OLD", false},
};

// The owner's file moved out of the way and `obstacle` put at its name;
// what it held, to put back.
std::optional<std::string> Block(const common_test::TempDataDir& dir, const BlockedFile& file, Obstacle obstacle) {
  std::optional<std::string> kept;
  if (fs::is_regular_file(fs::symlink_status(dir.path(file.path)))) kept = dir.Read(file.path);
  fs::remove(dir.path(file.path));
  fs::create_directories(dir.path(file.path).parent_path());
  switch (obstacle) {
    case Obstacle::kFolder:
      fs::create_directories(dir.path(file.path));
      dir.Write(std::string(file.path) + "/the owner's.txt", "not the till's\r\n");
      break;
    case Obstacle::kLink:
      dir.Write("../elsewhere.txt", "not the till's\r\n");
      fs::create_symlink(dir.path("../elsewhere.txt"), dir.path(file.path));
      break;
    case Obstacle::kPipe:
      EXPECT_EQ(::mkfifo(dir.path(file.path).c_str(), 0600), 0);
      break;
    case Obstacle::kNone:
      break;
  }
  return kept;
}

void Unblock(const common_test::TempDataDir& dir, const BlockedFile& file, const std::optional<std::string>& kept) {
  fs::remove_all(dir.path(file.path));
  if (file.put_back && kept) dir.Write(file.path, *kept);
}

// The day compared entry by entry, so a failure names what differs.
void ExpectSameDay(const std::map<std::string, std::string>& found, const std::map<std::string, std::string>& wanted) {
  for (const auto& [name, bytes] : wanted) {
    EXPECT_TRUE(found.contains(name)) << name << " is missing";
    if (found.contains(name)) EXPECT_EQ(found.at(name), bytes) << name;
  }
  for (const auto& [name, bytes] : found) EXPECT_TRUE(wanted.contains(name)) << name << " is left: " << bytes;
}

class SettlementFileBlocked : public ::testing::TestWithParam<std::tuple<BlockedFile, Obstacle>> {};

// Each file of the settlement blocked in turn, then cleared: two starts
// leave the account's lines once, then its end (TAB5.OLD with the visit
// and the settlement, TAB5.NEW and the bill gone), as a day without the
// obstacle does; the till went on selling meanwhile.
TEST_P(SettlementFileBlocked, TheAccountGetsItsLinesOnceThenItsEnd) {
  const auto& [file, obstacle] = GetParam();
  const std::map<std::string, std::string>& wanted = DayWithoutObstacle();
  common_test::TempDataDir dir;
  Prepare(dir);
  const std::optional<std::string> kept = Block(dir, file, obstacle);
  const Counter counter = SettleThenSell(dir.data());
  EXPECT_FALSE(counter.ended) << "the till goes on selling";
  for (const std::string& message : counter.messages) {
    EXPECT_EQ(message.find(" is set aside: its files are written, once, when " + std::string(file.till_name) +
                           " can be written."),
              message.find(" is set aside: "))
        << "a promise about the file in the way only: " << message;
  }
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  if (obstacle == Obstacle::kLink) EXPECT_EQ(dir.Read("../elsewhere.txt"), "not the till's\r\n");
  Unblock(dir, file, kept);
  Start(dir.data());
  ExpectSameDay(Day(dir), wanted);
  Start(dir.data());
  ExpectSameDay(Day(dir), wanted);
}

INSTANTIATE_TEST_SUITE_P(EachFile, SettlementFileBlocked,
                         ::testing::Combine(::testing::ValuesIn(kSettlementFiles),
                                            ::testing::Values(Obstacle::kFolder, Obstacle::kLink, Obstacle::kPipe)),
                         [](const auto& param) {
                           std::string name = std::get<0>(param.param).path;
                           std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name + NameOf(std::get<1>(param.param));
                         });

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

// The sale screen that arms a kill at a file call once the close has
// booked the sale, so each kill falls in the account's files, the
// set-aside or the work it keeps.
class KilledAfterBooking : public Form1 {
 public:
  using Form1::Form1;
  int kill_at = 0;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (step == CloseStep::kBooked) app_test::ArmFileCallFault(kill_at, app_test::FileCallFault::kKill);
  }
};

// Account 5 reopened and settled, killed at a file call after the booking.
int SettlementKilledAt(const common_test::TempDataDir& dir, int at) {
  return CallsOfChild([&] {
    basic::TestClock clock = SaleClock();
    close_test::ProgramRun<KilledAfterBooking> program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.kill_at = at;
    program.form.Show();
    program.till.state.clerk_logged_on = true;
    program.till.state.clerk_number = 1;
    program.form.Command14_Click();
    program.form.Command1_Click(4);
    program.form.TenderTabPayment(1, basic::Currency::FromInt(50));
  });
}

const std::map<std::string, std::string>& SettlementWithoutObstacle() {
  static const std::map<std::string, std::string> day = [] {
    common_test::TempDataDir dir;
    Prepare(dir);
    EXPECT_GT(SettlementKilledAt(dir, 0), 0);
    return Day(dir);
  }();
  return day;
}

constexpr int kKillShares = 4;

class SettlementSetAsideKilled : public ::testing::TestWithParam<int> {};

// The settlement set aside behind a folder at the tab day journal's name,
// killed at each file call once booked; a start with the folder still
// there, then one with the way clear: the account's lines are written once
// and its files ended after them, the day as without the folder.
TEST_P(SettlementSetAsideKilled, AKillWritesTheAccountOnceAndEndsItAfterItsLines) {
  const std::map<std::string, std::string>& wanted = SettlementWithoutObstacle();
  ASSERT_FALSE(wanted.contains("TAB/TAB5.NEW"));
  int calls = 0;
  {
    common_test::TempDataDir dir;
    Prepare(dir);
    Place(dir, Obstacle::kFolder);
    calls = SettlementKilledAt(dir, 0);
    ASSERT_GT(calls, 3);
  }
  for (int at = 1 + GetParam(); at <= calls; at += kKillShares) {
    SCOPED_TRACE("killed at file call " + std::to_string(at) + " of " + std::to_string(calls));
    common_test::TempDataDir dir;
    Prepare(dir);
    Place(dir, Obstacle::kFolder);
    EXPECT_EQ(SettlementKilledAt(dir, at), -1);
    Start(dir.data());  // the folder still there
    EXPECT_FALSE(dir.Exists("SALE.NEW"));
    Clear(dir);
    Start(dir.data());
    EXPECT_EQ(Day(dir), wanted);
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, SettlementSetAsideKilled, ::testing::Range(0, kKillShares));

// A start, killed at a file call.
int StartKilledAt(const common_test::TempDataDir& dir, int at) {
  return CallsOfChild([&] {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    app_test::ArmFileCallFault(at, app_test::FileCallFault::kKill);
    program.form.Show();
  });
}

constexpr BlockedFile kVisitFile = kSettlementFiles[0];

// The settlement set aside behind a folder at TAB5.NEW; the folder cleared
// and the owner's file put back.
void SetAsideBehindTheVisitFile(const common_test::TempDataDir& dir) {
  Prepare(dir);
  const std::optional<std::string> kept = Block(dir, kVisitFile, Obstacle::kFolder);
  EXPECT_FALSE(SettleThenSell(dir.data()).ended);
  Unblock(dir, kVisitFile, kept);
}

class SettlementBehindTheVisitFileKilled : public ::testing::TestWithParam<int> {};

// The start that writes the account's lines after the file that came back
// and then ends the account, killed at each file call, then a start: the
// lines once, the end after them, as without the folder.
TEST_P(SettlementBehindTheVisitFileKilled, AKillWritesTheLinesOnceAndEndsTheAccountAfterThem) {
  const std::map<std::string, std::string>& wanted = DayWithoutObstacle();
  int calls = 0;
  {
    common_test::TempDataDir dir;
    SetAsideBehindTheVisitFile(dir);
    calls = StartKilledAt(dir, 0);
    ASSERT_GT(calls, 3);
    ExpectSameDay(Day(dir), wanted);
  }
  for (int at = 1 + GetParam(); at <= calls; at += kKillShares) {
    SCOPED_TRACE("killed at file call " + std::to_string(at) + " of " + std::to_string(calls));
    common_test::TempDataDir dir;
    SetAsideBehindTheVisitFile(dir);
    EXPECT_EQ(StartKilledAt(dir, at), -1);
    Start(dir.data());
    ExpectSameDay(Day(dir), wanted);
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, SettlementBehindTheVisitFileKilled, ::testing::Range(0, kKillShares));

}  // namespace

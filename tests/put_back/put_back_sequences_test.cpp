// Generated sequences of a till's life around its database files: sales,
// Z, Z PLU and Z2 PLU reports (some killed between or inside their two
// commits), a Z PLU report a second time the same date, the maintenance
// program's daily copies (also of files a killed run left, while the till is
// down), and either file or both put back from any copy, in any order, more
// than once, with or without the log a killed run left beside it. On POS 1
// or POS 2.
//
// The model is the ruling over what each report took and when: which
// close each file did last (media.mdb counts it in its first commit,
// veldo.mdb takes it in its later one), beside which state of veldo.mdb
// media.mdb took its last, and how many closes each counts. A start
// finishes a close only where veldo.mdb lacks exactly media.mdb's last and
// is as that close found it, and, for the Z PLU roll and the Z2 PLU clear,
// only where the other kind is level (else their order is not known);
// every other difference is brought level, logged, and nothing is rolled
// or cleared. The figures are what the sales put in and what each report,
// done in veldo.mdb, took out: after every start the products' sales,
// history, Z2 figures and stock and the group totals are exactly those,
// whichever files were put back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <cmath>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/fresh_databases.h"
#include "fenmar/daily_copies.h"
#include "reports/day_close.h"
#include "reports/plu_day_roll.h"
#include "reports/z_report_file.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

enum Kind { kZ, kRoll, kClear };
constexpr int kKinds = 3;
const char* const kKindNames[kKinds] = {"Z", "Z PLU", "Z2 PLU"};

// Which close (or levelling) each file holds last of each kind, and how
// many closes it counts; media.mdb also the state of veldo.mdb its last
// close was taken beside. 0 is none: new files, before their first close.
struct History {
  int last = 0;
  int count = 0;
  int before = 0;  // media.mdb's alone
};
using FileHistory = std::array<History, kKinds>;

// The figures a start must leave alone unless it finishes a close.
struct Figures {
  // In ten-thousandths, as money is kept.
  std::int64_t sales_today = 0, day2 = 0, day3 = 0, z2 = 0, soh = 0, group = 0, z2_group = 0;
  bool operator==(const Figures&) const = default;
};

// What veldo.mdb holds: the figures, and whether its history was shifted
// today (a Z PLU report this date already).
struct VeldoState {
  Figures figures;
  bool rolled_today = false;
};

// How a Z PLU report treats the products, decided when it is taken.
struct Roll {
  bool adds = false;         // the date's second: into the newest day
  bool clears_stock = false; // POS 2 to 9
};

std::string Text(const Figures& f) {
  std::ostringstream out;
  out << "sales_today=" << f.sales_today << " day2=" << f.day2 << " day3=" << f.day3 << " z2=" << f.z2
      << " soh=" << f.soh << " GroupTotal=" << f.group << " Z2GroupTotal=" << f.z2_group;
  return out.str();
}

// What a report takes, done in veldo.mdb.
void Take(Kind kind, const Roll& roll, VeldoState& veldo) {
  Figures& f = veldo.figures;
  switch (kind) {
    case kZ:
      f.z2_group += f.group;
      f.group = 0;
      break;
    case kRoll:
      if (roll.adds) {
        f.day2 += f.sales_today;
      } else {
        f.day3 = f.day2;
        f.day2 = f.sales_today;
      }
      f.z2 += f.sales_today;
      f.sales_today = 0;
      if (roll.clears_stock) f.soh = 0;
      veldo.rolled_today = true;
      break;
    case kClear:
      f.z2 = 0;
      break;
  }
}

struct DailyCopy {
  fs::path media, veldo;
  FileHistory media_history;
  FileHistory veldo_history;
  VeldoState veldo_state;
};

basic::TestClock Clock() { return close_test::DayCloseClock(); }

// A run of the till: its files under a mark of its own, as its start puts them.
void WithProgram(const files::DataDirectory& data, const std::function<void(close_test::TillProgram&)>& use) {
  basic::TestClock clock = Clock();
  close_test::TillProgram program(data, clock);
  program.till.databases->RenewLogMarks();
  use(program);
}

std::int64_t Number(db::Recordset& row, const char* field) {
  const basic::Variant value = row.Field(field);
  return value.IsNull() ? 0 : std::llround(value.ToDouble() * 10000);
}

class Life {
 public:
  explicit Life(unsigned seed) : random_(seed), pos_(seed % 2 == 0 ? 1 : 2) {
    CreateFreshDatabases(data());
    WithProgram(data(), [this](close_test::TillProgram& program) {
      program.till.media().Execute("UPDATE media SET posid = " + std::to_string(pos_) + " WHERE rowid = 1");
      db::Recordset products = program.till.veldo().OpenRecordset("Products");
      products.AddNew();
      products.SetField("PRODUCTID", 101.0);
      products.SetField("ProductName", "COKE");
      products.Update();
      program.till.veldo().Execute(
          "UPDATE Products SET z2sales_p1 = 40, day2_sales = 3, soh = 20 WHERE PRODUCTID = 101");
    });
    veldo_state_.figures = {0, 3, 0, 40, 200000, 0, 0};
    trace = "POS " + std::to_string(pos_) + "; ";
    Start();
  }

  void Step() {
    // A till that died starts again before it sells or closes; the
    // maintenance program may copy or put back its files first.
    const int pick = Pick(100);
    if (must_start_ && pick < 65) return Start();
    if (must_start_ && pick < 75) return Copy();
    if (pick < 15) return Start();
    if (pick < 40) return Sell();
    if (pick < 65) return Close(static_cast<Kind>(Pick(kKinds)));
    if (pick < 75) return Copy();
    PutBack();
  }

  std::string trace;

 private:
  const files::DataDirectory& data() const { return dir_.data(); }
  int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
  int NextEvent() { return ++events_; }

  Figures Read() {
    Figures f;
    WithProgram(data(), [&f](close_test::TillProgram& program) {
      db::Recordset product = program.till.veldo().OpenRecordset("Products");
      product.MoveLast();
      f = {Number(product, "sales_today"), Number(product, "day2_sales"), Number(product, "day3_sales"),
           Number(product, "z2sales_p1"),  Number(product, "soh"),        0, 0};
      db::Recordset group = program.till.veldo().OpenRecordset("Group");
      f.group = Number(group, "GroupTotal");
      f.z2_group = Number(group, "Z2GroupTotal");
    });
    return f;
  }

  std::string Log() const { return dir_.Exists("log/5032026.txt") ? dir_.Read("log/5032026.txt") : ""; }

  static std::size_t Lines(const std::string& log) {
    std::size_t count = 0;
    for (const char* what : {"come from different copies", "which came first is not recorded"}) {
      for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++count;
    }
    return count;
  }

  // The ruling: a kind is done when veldo.mdb holds media.mdb's last close
  // (new files: when neither counts one); its close was left when veldo.mdb
  // is as that close found it. Levelling puts both files in a state of
  // their own, which names no close.
  bool Done(int kind) const {
    const History& media = media_[kind];
    return media.count == veldo_[kind].count && (media.last == 0 || media.last == veldo_[kind].last);
  }
  bool Left(int kind) const {
    const History& media = media_[kind];
    return !Done(kind) && media.count == veldo_[kind].count + 1 && media.before != 0 &&
           media.before == veldo_[kind].last;
  }
  // media.mdb keeps how its last roll treats the products through a
  // levelling: a close finished later is done as it was decided.
  void Level(int kind) {
    const int level = NextEvent();
    const auto last = closes_.find(media_[kind].last);
    closes_[level] = last != closes_.end() ? last->second : Roll{false, pos_ >= 2 && pos_ <= 9};
    media_[kind].last = veldo_[kind].last = level;
    veldo_[kind].count = media_[kind].count;
  }
  void FinishLeft(int kind) {
    const int close = media_[kind].last;
    Take(static_cast<Kind>(kind), closes_.at(close), veldo_state_);
    veldo_[kind].last = close;
    veldo_[kind].count = media_[kind].count;
  }

  // What the start must do, applied to the model; the number of lines it
  // must log.
  std::size_t Expect() {
    std::size_t lines = 0;
    if (Left(kZ)) {
      trace += "[finish Z] ";
      FinishLeft(kZ);
    } else if (!Done(kZ)) {
      trace += "[level Z] ";
      Level(kZ);
      ++lines;
    }
    for (const Kind kind : {kRoll, kClear}) {
      const Kind other = kind == kRoll ? kClear : kRoll;
      if (Done(kind)) continue;
      if (!Done(other) && (Left(kind) || Left(other))) {
        trace += "[order unknown] ";
        Level(kind);
        Level(other);
        ++lines;
      } else if (Left(kind)) {
        trace += std::string("[finish ") + kKindNames[kind] + "] ";
        FinishLeft(kind);
      } else {
        trace += std::string("[level ") + kKindNames[kind] + "] ";
        Level(kind);
        ++lines;
      }
    }
    return lines;
  }

  void Start() {
    trace += "start; ";
    const std::size_t logged = Lines(Log());
    const std::size_t lines = Expect();
    WithProgram(data(), [this](close_test::TillProgram& program) {
      program.form.Show();
      EXPECT_TRUE(program.dialogs.Messages().empty()) << program.dialogs.Messages().front() << "\n" << trace;
      EXPECT_FALSE(program.till.end_requested) << trace;
    });
    const Figures found = Read();
    EXPECT_EQ(Text(found), Text(veldo_state_.figures)) << trace;
    EXPECT_EQ(Lines(Log()) - logged, lines) << trace << "\n" << Log();
    if (found != veldo_state_.figures) {
      ADD_FAILURE() << "stopping this sequence";
      broken_ = true;
    }
    must_start_ = false;
  }

  void Sell() {
    const int quarters = 5 * (1 + Pick(4));  // 1.25 to 5.00
    trace += "sale " + std::to_string(quarters * 25) + " cents; ";
    // Money as the file keeps it: in ten-thousandths.
    const std::string sum = std::to_string(quarters * 2500);
    WithProgram(data(), [&sum](close_test::TillProgram& program) {
      program.till.veldo().Execute("UPDATE Products SET sales_today = COALESCE(sales_today, 0) + " + sum +
                                   ", soh = COALESCE(soh, 0) - 1 WHERE PRODUCTID = 101");
      program.till.veldo().Execute("UPDATE \"Group\" SET GroupTotal = COALESCE(GroupTotal, 0) + " + sum +
                                   " WHERE rowid = 1");
    });
    Figures& f = veldo_state_.figures;
    f.sales_today += quarters * 2500;
    f.soh -= 10000;
    f.group += quarters * 2500;
  }

  // Where a close may be killed: inside media.mdb's commit, between the
  // two, inside veldo.mdb's; or not at all.
  enum class Kill { kNone, kInFirstCommit, kBetween, kInLaterCommit };

  void RunClose(close_test::TillProgram& program, Kind kind, Kill kill) {
    db::Database& db = program.till.media();
    const auto at = [kill](bool in_first, bool between, bool in_later) {
      if ((kill == Kill::kInFirstCommit && in_first) || (kill == Kill::kBetween && between) ||
          (kill == Kill::kInLaterCommit && in_later)) {
        std::raise(SIGKILL);
      }
    };
    if (kind == kZ) {
      DayClose close;
      close.after_step = [&at](DayCloseStep step) {
        at(step == DayCloseStep::kFiguresRecorded, step == DayCloseStep::kMediaCommitted,
           step == DayCloseStep::kGroupsRolled);
      };
      EXPECT_FALSE(RollDay(db, close).groups_left);
      return;
    }
    const PluCloseHook hook = [&at](PluCloseStep step) {
      at(step == PluCloseStep::kWorkRecorded, step == PluCloseStep::kMediaCommitted,
         step == PluCloseStep::kDayProductsRolled || step == PluCloseStep::kPeriodProductsCleared);
    };
    const basic::Date today = basic::DateOnly(program.till.clock.Now());
    PluClosed closed;
    if (kind == kRoll) {
      const bool rolled_today = DayRolledToday(db, data().Resolve(ZPluFileName(today)), today);
      closed = RollPluDay(db, rolled_today, pos_, program.till.clock.Now(), hook);
    } else {
      closed = ClearPluPeriod(db, hook);
    }
    EXPECT_FALSE(closed.products_left);
  }

  void Close(Kind kind) {
    const Kill kill = static_cast<Kill>(Pick(2) == 0 ? 0 : 1 + Pick(3));
    trace += std::string(kKindNames[kind]) + " close" +
             (kill == Kill::kNone ? "" : " killed " + std::to_string(static_cast<int>(kill))) + "; ";
    // Every run starts first: the files are level when a close is taken.
    ASSERT_TRUE(Done(kind)) << trace;
    if (kill == Kill::kNone) {
      WithProgram(data(), [this, kind](close_test::TillProgram& program) { RunClose(program, kind, Kill::kNone); });
    } else {
      const pid_t child = fork();
      if (child == 0) {
        WithProgram(data(), [this, kind, kill](close_test::TillProgram& program) { RunClose(program, kind, kill); });
        _exit(3);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << trace;
      must_start_ = true;
    }
    // Files that share no state yet are given one in veldo.mdb first, so
    // that the close names what it was taken beside.
    if (media_[kind].last == 0 && veldo_[kind].last == 0) veldo_[kind].last = NextEvent();
    if (kill == Kill::kInFirstCommit) return;
    // The report is decided as it is taken: the date's second Z PLU (as
    // veldo.mdb's history tells) adds into the newest day.
    const int close = NextEvent();
    closes_[close] = Roll{veldo_state_.rolled_today, pos_ >= 2 && pos_ <= 9};
    History& media = media_[kind];
    media.before = media.last != 0 ? media.last : veldo_[kind].last;
    media.last = close;
    ++media.count;
    if (kill != Kill::kNone) return;
    Take(kind, closes_.at(close), veldo_state_);
    veldo_[kind] = {close, media.count, 0};
  }

  // The maintenance program's copies of a day (each copy a day of its
  // own), also of the files a killed run left: its own open reads their logs.
  void Copy() {
    const basic::Date day = basic::DateTime(2026, 3, 6 + static_cast<int>(copies_.size()), 7, 0, 0);
    trace += "daily copy " + std::to_string(copies_.size()) + "; ";
    ASSERT_TRUE(MakeDailyCopies(data(), day, 0).empty()) << trace;
    copies_.push_back({DailyCopyPath(data(), "media.mdb", day), DailyCopyPath(data(), "veldo.mdb", day), media_,
                       veldo_, veldo_state_});
  }

  // The copy over the file, by hand: the log beside it stays, or the owner
  // removes it too.
  void PutBackFile(const fs::path& copy, const std::string& name) {
    fs::copy_file(copy, data().Resolve(name), fs::copy_options::overwrite_existing);
    if (Pick(2) == 0) {
      trace += "(logs removed) ";
      for (const char* log : {"-wal", "-shm", "-journal"}) fs::remove(data().root() / (name + log));
    }
  }

  void PutBack() {
    if (copies_.empty()) return Copy();
    const std::size_t media_copy = static_cast<std::size_t>(Pick(static_cast<int>(copies_.size())));
    const std::size_t veldo_copy = static_cast<std::size_t>(Pick(static_cast<int>(copies_.size())));
    const int which = Pick(3);
    if (which != 1) {
      trace += "media.mdb from copy " + std::to_string(media_copy) + "; ";
      PutBackFile(copies_[media_copy].media, "media.mdb");
      media_ = copies_[media_copy].media_history;
    }
    if (which != 0) {
      trace += "veldo.mdb from copy " + std::to_string(veldo_copy) + "; ";
      PutBackFile(copies_[veldo_copy].veldo, "veldo.mdb");
      veldo_ = copies_[veldo_copy].veldo_history;
      veldo_state_ = copies_[veldo_copy].veldo_state;
    }
    must_start_ = true;
  }

 public:
  bool broken() const { return broken_ || ::testing::Test::HasFatalFailure(); }

 private:
  common_test::TempDataDir dir_;
  std::mt19937 random_;
  int pos_;
  int events_ = 0;
  FileHistory media_{};
  FileHistory veldo_{};
  VeldoState veldo_state_;
  std::map<int, Roll> closes_;  // how each close (or levelling) treats the products
  std::vector<DailyCopy> copies_;
  bool must_start_ = false;
  bool broken_ = false;
};

class PutBackSequences : public ::testing::TestWithParam<unsigned> {};

TEST_P(PutBackSequences, EveryStartFinishesOnlyAClosesLaterPartLeftAndLogsTheRest) {
  Life life(GetParam());
  for (int step = 0; step < 24 && !life.broken(); ++step) life.Step();
}

// ORVEX_PUT_BACK_SEEDS runs more sequences than the 32 of every run.
unsigned SeedCount() {
  const char* wanted = std::getenv("ORVEX_PUT_BACK_SEEDS");
  const long count = wanted != nullptr ? std::strtol(wanted, nullptr, 10) : 0;
  return count > 0 ? static_cast<unsigned>(count) : 32u;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PutBackSequences, ::testing::Range(1u, SeedCount() + 1));

}  // namespace

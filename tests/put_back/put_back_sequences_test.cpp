// Generated sequences of a till's life around its database files: sales,
// Z, Z PLU and Z2 PLU reports (some killed between or inside their two
// commits), the maintenance program's daily copies, and either file or both
// put back from any copy, in any order, more than once. After every start
// the products' sales, history, Z2 figures and stock and the group totals
// are exactly what they were, except where the start finished a close that
// veldo.mdb lacks as the only close of media.mdb it has not done (then once,
// as the close would have); every other difference is logged and nothing is
// rolled or cleared. The model below is that rule over the closes' history:
// it knows nothing of how the files mark their closes, only which close
// each file did last, beside which state of veldo.mdb media.mdb took its
// last, and how many each counts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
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

std::string Text(const Figures& f) {
  std::ostringstream out;
  out << "sales_today=" << f.sales_today << " day2=" << f.day2 << " day3=" << f.day3 << " z2=" << f.z2
      << " soh=" << f.soh << " GroupTotal=" << f.group << " Z2GroupTotal=" << f.z2_group;
  return out.str();
}

void Finish(Kind kind, Figures& f) {
  switch (kind) {
    case kZ:
      f.z2_group += f.group;
      f.group = 0;
      break;
    case kRoll:  // the date's first roll, on POS 2
      f.day3 = f.day2;
      f.day2 = f.sales_today;
      f.z2 += f.sales_today;
      f.sales_today = 0;
      f.soh = 0;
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
};

basic::TestClock Clock() { return close_test::DayCloseClock(); }

void WithProgram(const files::DataDirectory& data, const std::function<void(close_test::TillProgram&)>& use) {
  basic::TestClock clock = Clock();
  close_test::TillProgram program(data, clock);
  use(program);
}

std::int64_t Number(db::Recordset& row, const char* field) {
  const basic::Variant value = row.Field(field);
  return value.IsNull() ? 0 : std::llround(value.ToDouble() * 10000);
}

class Life {
 public:
  explicit Life(unsigned seed) : random_(seed) {
    CreateFreshDatabases(data());
    WithProgram(data(), [](close_test::TillProgram& program) {
      program.till.media().Execute("UPDATE media SET posid = 2 WHERE rowid = 1");
      db::Recordset products = program.till.veldo().OpenRecordset("Products");
      products.AddNew();
      products.SetField("PRODUCTID", 101.0);
      products.SetField("ProductName", "COKE");
      products.Update();
      program.till.veldo().Execute(
          "UPDATE Products SET z2sales_p1 = 40, day2_sales = 3, soh = 20 WHERE PRODUCTID = 101");
    });
    Start();
  }

  void Step() {
    // A till that died starts again before it sells or closes; the
    // maintenance program may copy or put back its files first.
    const int pick = Pick(100);
    if (pick < 75 && (must_start_ || pick < 15)) return Start();
    if (pick < 40) return Sell();
    if (pick < 65) return Close(static_cast<Kind>(Pick(kKinds)));
    if (pick < 75) return Copy();
    PutBack();
  }

  std::string trace;

 private:
  const files::DataDirectory& data() const { return dir_.data(); }
  int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
  int NextId() { return ++ids_; }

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

  // The rule: a kind is done when veldo.mdb holds media.mdb's last close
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
  void Level(int kind) {
    media_[kind].last = veldo_[kind].last = NextId();
    veldo_[kind].count = media_[kind].count;
  }
  void FinishLeft(int kind, Figures& expected) {
    Finish(static_cast<Kind>(kind), expected);
    veldo_[kind].last = media_[kind].last;
    veldo_[kind].count = media_[kind].count;
  }

  // What the start must do, applied to the model and to `expected`; the
  // number of lines it must log.
  std::size_t Expect(Figures& expected) {
    std::size_t lines = 0;
    if (Left(kZ)) {
      trace += "[finish Z] ";
      FinishLeft(kZ, expected);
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
        FinishLeft(kind, expected);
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
    Figures expected = Read();
    const std::size_t logged = Lines(Log());
    const std::size_t lines = Expect(expected);
    WithProgram(data(), [this](close_test::TillProgram& program) {
      program.form.Show();
      EXPECT_TRUE(program.dialogs.Messages().empty()) << program.dialogs.Messages().front() << "\n" << trace;
      EXPECT_FALSE(program.till.end_requested) << trace;
    });
    const Figures found = Read();
    EXPECT_EQ(Text(found), Text(expected)) << trace;
    EXPECT_EQ(Lines(Log()) - logged, lines) << trace << "\n" << Log();
    if (found != expected) {
      ADD_FAILURE() << "stopping this sequence";
      broken_ = true;
    }
    must_start_ = false;
  }

  void Sell() {
    const double amount = 1.25 * (1 + Pick(4));
    trace += "sale " + std::to_string(amount) + "; ";
    WithProgram(data(), [amount](close_test::TillProgram& program) {
      const std::string sum = std::to_string(amount);
      program.till.veldo().Execute("UPDATE Products SET sales_today = COALESCE(sales_today, 0) + " + sum +
                                   ", soh = COALESCE(soh, 0) - 1 WHERE PRODUCTID = 101");
      program.till.veldo().Execute("UPDATE \"Group\" SET GroupTotal = COALESCE(GroupTotal, 0) + " + sum +
                                   " WHERE rowid = 1");
    });
  }

  // Where a close may be killed: inside media.mdb's commit, between the
  // two, inside veldo.mdb's; or not at all.
  enum class Kill { kNone, kInFirstCommit, kBetween, kInLaterCommit };

  static void RunClose(close_test::TillProgram& program, Kind kind, Kill kill) {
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
    const PluClosed closed =
        kind == kRoll ? RollPluDay(db, false, 2, program.till.clock.Now(), hook) : ClearPluPeriod(db, hook);
    EXPECT_FALSE(closed.products_left);
  }

  void Close(Kind kind) {
    const Kill kill = static_cast<Kill>(Pick(2) == 0 ? 0 : 1 + Pick(3));
    trace += std::string(kKindNames[kind]) + " close" +
             (kill == Kill::kNone ? "" : " killed " + std::to_string(static_cast<int>(kill))) + "; ";
    // Every run starts first: the files are level when a close is taken.
    ASSERT_TRUE(Done(kind)) << trace;
    if (kill == Kill::kNone) {
      WithProgram(data(), [kind](close_test::TillProgram& program) { RunClose(program, kind, Kill::kNone); });
    } else {
      const pid_t child = fork();
      if (child == 0) {
        WithProgram(data(), [kind, kill](close_test::TillProgram& program) { RunClose(program, kind, kill); });
        _exit(3);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << trace;
      must_start_ = true;
    }
    // Files that share no state yet are given one in veldo.mdb first, so
    // that the close names what it was taken beside.
    if (media_[kind].last == 0 && veldo_[kind].last == 0) veldo_[kind].last = NextId();
    if (kill == Kill::kInFirstCommit) return;
    History& media = media_[kind];
    const int close = NextId();
    media.before = media.last != 0 ? media.last : veldo_[kind].last;
    media.last = close;
    ++media.count;
    if (kill == Kill::kNone) veldo_[kind] = {close, media.count, 0};
  }

  // The maintenance program's copies of a day: each copy a day of its own.
  void Copy() {
    const basic::Date day = basic::DateTime(2026, 3, 6 + static_cast<int>(copies_.size()), 7, 0, 0);
    trace += "daily copy " + std::to_string(copies_.size()) + "; ";
    ASSERT_TRUE(MakeDailyCopies(data(), day, 0).empty()) << trace;
    copies_.push_back({DailyCopyPath(data(), "media.mdb", day), DailyCopyPath(data(), "veldo.mdb", day), media_,
                       veldo_});
  }

  void PutBackFile(const fs::path& copy, const std::string& name) {
    fs::copy_file(copy, data().Resolve(name), fs::copy_options::overwrite_existing);
    for (const char* log : {"-wal", "-shm"}) fs::remove(data().root() / (name + log));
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
    }
    must_start_ = true;
  }

 public:
  bool broken() const { return broken_ || ::testing::Test::HasFatalFailure(); }

 private:
  common_test::TempDataDir dir_;
  std::mt19937 random_;
  int ids_ = 0;
  FileHistory media_{};
  FileHistory veldo_{};
  std::vector<DailyCopy> copies_;
  bool must_start_ = false;
  bool broken_ = false;
};

class PutBackSequences : public ::testing::TestWithParam<unsigned> {};

TEST_P(PutBackSequences, EveryStartFinishesOnlyAClosesLaterPartLeftAndLogsTheRest) {
  Life life(GetParam());
  for (int step = 0; step < 24 && !life.broken(); ++step) life.Step();
}

INSTANTIATE_TEST_SUITE_P(Seeds, PutBackSequences, ::testing::Range(1u, 33u));

}  // namespace

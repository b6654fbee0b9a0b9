// Generated sequences of a till's life around its database files: cash
// sales rung through the keys (some killed at a step of their close), Z,
// Z PLU and Z2 PLU reports (some killed between or inside their two
// commits), Z2 FINANCIAL (killed inside or after its commit), a Z PLU report
// a second time the same date, starts killed at a commit of their own, the
// maintenance program's daily copies (also of files a killed run left,
// while the till is down, and copies as the version before the marks left
// its files), and either file or both put back from any copy, in any order,
// more than once, with or without the log a killed run left beside it. On
// POS 1 or POS 2.
//
// The model is the ruling over what each report took and when: which
// close each file did last (media.mdb counts it in its first commit,
// veldo.mdb takes it in its later one), beside which state of veldo.mdb
// media.mdb took its last, and how many closes each counts. A start
// finishes a close only where veldo.mdb lacks exactly media.mdb's last and
// is as that close found it, and, for the Z PLU roll and the Z2 PLU clear,
// only where the other kind is level (else their order is not known);
// every other difference is brought level, logged, and nothing is rolled
// or cleared. Files of the version before the marks tell only their counts:
// media.mdb one ahead of such a veldo.mdb is a close that version cut
// short. The figures are what the sales put in and what each report,
// done in veldo.mdb, took out: after every start the products' sales,
// history, Z2 figures and stock and the group totals are exactly those,
// whichever files were put back. media.mdb's day and period cash are what
// the sales it booked put in and its reports took out. A sale cut short is
// booked at the next start in each file that lacks it, and in no other.
// After every start the day journal holds each closed sale once, each under
// a receipt number of its own whose RECEIPT copy is that sale, and on POS 2
// the stock moves hold each sale's once.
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
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/schema_upgrade.h"
#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "fenmar/daily_copies.h"
#include "reports/day_close.h"
#include "reports/period_clear.h"
#include "reports/plu_day_roll.h"
#include "reports/z_report_file.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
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
  // The last close (or levelling) itself, which a file of the version
  // before the marks still holds though it names none (`last` 0 then).
  int taken = 0;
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
  std::set<int> sales;  // booked
};

// What media.mdb holds: the day's and the period's cash, in ten-thousandths.
struct MediaState {
  std::int64_t day_cash = 0, period_cash = 0;
  std::set<int> sales;  // booked
};

// The first line of what the clerk is told at the start that levels them.
constexpr const char* kOtherCopiesPrompt =
    "media.mdb and veldo.mdb come from different copies: one was put back without the other.\n";

// Every sale is of COKE at 12.50 a unit.
constexpr std::int64_t kPrice = 125000;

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
  MediaState media_state;
};

// The fields a version before them lacked taken out of the file, and no
// mark in its header.
void LeavePreviousVersion(const fs::path& file, const std::vector<std::pair<std::string_view, const char*>>& fields) {
  db::Database copy = db::Database::Open(file);
  for (const auto& [table, field] : fields) {
    if (copy.HasField(table, field)) copy.DeleteField(table, field);
  }
  copy.Execute("PRAGMA application_id = 0");
}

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
    common_test::CopyOfFreshDatabases(data());
    WithProgram(data(), [this](close_test::TillProgram& program) {
      program.till.media().Execute("UPDATE media SET posid = " + std::to_string(pos_) + " WHERE rowid = 1");
      db::Recordset products = program.till.veldo().OpenRecordset("Products");
      products.AddNew();
      products.SetField("PRODUCTID", 101.0);
      products.SetField("ProductName", "COKE");
      products.SetField("price1", basic::Variant(std::string("12.50")));
      products.SetField("preset_item", true);
      products.SetField("main_stk_item", 101.0);
      products.SetField("ratio2", std::int32_t{1});
      products.SetField("group_number", std::int16_t{1});
      products.SetField("groupb_num", std::int16_t{1});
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
    if (pick < 60) return Close(static_cast<Kind>(Pick(kKinds)));
    if (pick < 65) return FinancialPeriodClear();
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

  MediaState ReadMedia() {
    MediaState found;
    WithProgram(data(), [&found](close_test::TillProgram& program) {
      db::Recordset media = program.till.media().OpenRecordset("media");
      found.day_cash = Number(media, "Cash");
      media.MoveNext();
      found.period_cash = Number(media, "Cash");
    });
    return found;
  }

  // The receipt numbers of the day journal's receipt-number lines, in order.
  std::vector<int> JournalReceipts() const {
    std::vector<int> numbers;
    const std::string journal = dir_.Exists("JNL/5032026.TXT") ? dir_.Read("JNL/5032026.TXT") : "";
    const std::string blanks(35, ' ');
    for (std::size_t at = journal.find(blanks); at != std::string::npos; at = journal.find(blanks, at + 1)) {
      const std::string digits = journal.substr(at + blanks.size(), 5);
      if (digits.size() == 5 && std::all_of(digits.begin(), digits.end(), ::isdigit)) {
        numbers.push_back(std::stoi(digits));
      }
    }
    return numbers;
  }

  // The day journal holds each closed sale once, in the order closed, each
  // under a number of its own whose RECEIPT copy holds that sale; on POS 2
  // the stock moves hold each sale's once.
  bool CheckSaleFiles() {
    const std::vector<int> numbers = JournalReceipts();
    const std::string journal = dir_.Exists("JNL/5032026.TXT") ? dir_.Read("JNL/5032026.TXT") : "";
    bool sound = numbers.size() == sales_.size() && std::set<int>(numbers.begin(), numbers.end()).size() == numbers.size();
    EXPECT_TRUE(sound) << trace << "\n" << journal;
    std::string moves;
    for (std::size_t sale = 0; sound && sale < sales_.size(); ++sale) {
      Sale& made = sales_[sale];
      if (made.receipt == 0) made.receipt = numbers[sale];
      EXPECT_EQ(numbers[sale], made.receipt) << trace << "\n" << journal;
      const std::string copy = "RECEIPT/" + std::to_string(made.receipt) + ".txt";
      const std::string text = dir_.Exists(copy) ? dir_.Read(copy) : "";
      std::size_t cokes = 0;
      for (std::size_t at = text.find("\"COKE\""); at != std::string::npos; at = text.find("\"COKE\"", at + 1)) ++cokes;
      char number[6];
      std::snprintf(number, sizeof number, "%05d", made.receipt);
      EXPECT_TRUE(cokes == static_cast<std::size_t>(made.items) && text.find(std::string(35, ' ') + number) != std::string::npos)
          << copy << " holds\n" << text << trace;
      sound = sound && numbers[sale] == made.receipt && cokes == static_cast<std::size_t>(made.items);
      for (int item = 0; item < made.items; ++item) moves += "101,1\r\n";  // a move a line rung
    }
    if (pos_ == 2 && sound) {
      const std::string found = dir_.Read("OUT/MSTOCK.TXT") + dir_.Read("OUT/STOCK.TXT");
      EXPECT_EQ(found, moves) << trace;
      sound = found == moves;
    }
    return sound;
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
  // Files that name no close (the version before the marks) tell only how
  // many they did: media.mdb one ahead of such a veldo.mdb is a close that
  // version cut short.
  bool Left(int kind) const {
    const History& media = media_[kind];
    const bool named_beside = media.before != 0 && media.before == veldo_[kind].last;
    const bool counted_only = media.last == 0 && media.before == 0 && veldo_[kind].last == 0;
    return !Done(kind) && media.count == veldo_[kind].count + 1 && (named_beside || counted_only);
  }
  // media.mdb keeps how its last roll treats the products through a
  // levelling: a close finished later is done as it was decided.
  void Level(int kind) {
    const int level = NextEvent();
    const auto last = closes_.find(media_[kind].taken);
    closes_[level] = last != closes_.end() ? last->second : Roll{false, pos_ >= 2 && pos_ <= 9};
    media_[kind].last = veldo_[kind].last = media_[kind].taken = veldo_[kind].taken = level;
    veldo_[kind].count = media_[kind].count;
  }
  void FinishLeft(int kind) {
    Take(static_cast<Kind>(kind), closes_.at(media_[kind].taken), veldo_state_);
    veldo_[kind].last = media_[kind].last;
    veldo_[kind].taken = media_[kind].taken;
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
    // The start brings files of an earlier version up to date first.
    ASSERT_NO_THROW(UpgradeDatabases(data())) << trace;
    const bool killed_first = Pick(4) == 0;
    if (killed_first) KilledStart();
    const std::size_t lines = Expect();
    BookSaleLeft();
    WithProgram(data(), [this, lines, killed_first](close_test::TillProgram& program) {
      program.dialogs.QueueAnswer(forms::vbOK);
      program.form.Show();
      // The clerk is told by the start that levels the files; a start killed
      // before may have levelled them already, and its box is gone with it.
      const std::vector<std::string>& shown = program.dialogs.Messages();
      if (lines > 0 && !killed_first) {
        ASSERT_EQ(shown.size(), 1u) << trace;
        EXPECT_TRUE(shown.front().starts_with(kOtherCopiesPrompt)) << trace;
      } else if (lines > 0) {
        EXPECT_LE(shown.size(), 1u) << trace;
        if (!shown.empty()) EXPECT_TRUE(shown.front().starts_with(kOtherCopiesPrompt)) << trace;
      } else {
        EXPECT_TRUE(shown.empty()) << shown.front() << "\n" << trace;
      }
      EXPECT_FALSE(program.till.end_requested) << trace;
    });
    const Figures found = Read();
    EXPECT_EQ(Text(found), Text(veldo_state_.figures)) << trace;
    const MediaState cash = ReadMedia();
    EXPECT_EQ(cash.day_cash, media_state_.day_cash) << trace;
    EXPECT_EQ(cash.period_cash, media_state_.period_cash) << trace;
    EXPECT_EQ(Lines(Log()) - logged, lines) << trace << "\n" << Log();
    const bool files_hold_the_sales = CheckSaleFiles();
    if (found != veldo_state_.figures || cash.day_cash != media_state_.day_cash ||
        cash.period_cash != media_state_.period_cash || !files_hold_the_sales) {
      ADD_FAILURE() << "stopping this sequence";
      broken_ = true;
    }
    must_start_ = false;
  }

  // A start killed once its `commits`th commit has gone through (or run
  // through, when it makes fewer): the start after it leaves what one start
  // would have left, and logs what it found once.
  void KilledStart() {
    const int commits = 1 + Pick(6);
    trace += "start killed after commit " + std::to_string(commits) + "; ";
    if (!close_test::StartKilledAfterCommit(data(), Clock(), commits)) trace += "(ran through) ";
  }

  // Each sale is of 1 to 3 COKE, tendered with 100.00 in cash.
  struct Sale {
    int items = 0;
    int receipt = 0;  // 0 until the journal shows it
  };

  static void RingUp(close_test::TillProgram& program, int items) {
    program.form.Show();
    program.till.state.clerk_logged_on = true;
    program.till.state.clerk_number = 1;
    for (int item = 0; item < items; ++item) {
      program.form.info.SetText("101");
      std::int16_t typed = -3;
      program.form.RingUpItem(typed);
    }
    program.form.TenderCash(basic::Currency::FromInt(100));
  }

  void BookInVeldo(int sale) {
    const std::int64_t items = sales_.at(static_cast<std::size_t>(sale)).items;
    Figures& f = veldo_state_.figures;
    f.sales_today += items * kPrice;
    f.soh -= items * 10000;
    f.group += items * kPrice;
    veldo_state_.sales.insert(sale);
  }
  void BookInMedia(int sale) {
    media_state_.day_cash += sales_.at(static_cast<std::size_t>(sale)).items * kPrice;
    media_state_.sales.insert(sale);
  }
  // A close cut short is booked at the start in each file that lacks it.
  void BookSaleLeft() {
    if (!sale_left_) return;
    if (!veldo_state_.sales.contains(*sale_left_)) BookInVeldo(*sale_left_);
    if (!media_state_.sales.contains(*sale_left_)) BookInMedia(*sale_left_);
    sale_left_.reset();
  }

  // The steps of the close a sale may be killed after; the files its
  // commits have booked by then, and whether SALE.NEW is still there to tell
  // the next start of the close.
  struct SaleKill {
    CloseStep step;
    bool veldo_booked;
    bool media_booked;
    bool left = true;
  };

  void Sell() {
    static constexpr SaleKill kKills[] = {
        {CloseStep::kRowsWritten, false, false},    {CloseStep::kPosted, false, false},
        {CloseStep::kPostCommitted, true, false},   {CloseStep::kBookingsWritten, true, false},
        {CloseStep::kCommitted, true, true},        {CloseStep::kBooked, true, true},
        {CloseStep::kReceiptCopied, true, true},    {CloseStep::kJournalWritten, true, true},
        {CloseStep::kRenamed, true, true, false}};
    const int items = 1 + Pick(3);
    const int sale = static_cast<int>(sales_.size());
    sales_.push_back({items, 0});
    const int kill = Pick(3) == 0 ? Pick(static_cast<int>(std::size(kKills))) : -1;
    trace += "sale of " + std::to_string(items) +
             (kill < 0 ? "" : " killed after step " + std::to_string(static_cast<int>(kKills[kill].step))) + "; ";
    if (kill < 0) {
      WithProgram(data(), [items](close_test::TillProgram& program) {
        RingUp(program, items);
        EXPECT_FALSE(program.till.state.sale_active);
      });
      BookInVeldo(sale);
      BookInMedia(sale);
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      WithProgram(data(), [items, kill](close_test::TillProgram& program) {
        program.form.stop_after = kKills[kill].step;
        program.form.kill_process = true;
        RingUp(program, items);
      });
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << trace;
    must_start_ = true;
    if (kKills[kill].left) sale_left_ = sale;
    if (kKills[kill].veldo_booked) BookInVeldo(sale);
    if (kKills[kill].media_booked) BookInMedia(sale);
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
    if (kind == kZ) {
      media_state_.period_cash += media_state_.day_cash;
      media_state_.day_cash = 0;
    }
    History& media = media_[kind];
    media.before = media.last != 0 ? media.last : veldo_[kind].last;
    media.last = media.taken = close;
    ++media.count;
    if (kill != Kill::kNone) return;
    Take(kind, closes_.at(close), veldo_state_);
    veldo_[kind] = {close, media.count, 0, close};
  }

  // Z2 FINANCIAL: media.mdb's period and veldo.mdb's Z2 group totals
  // cleared in one commit over both files; killed inside it or after it.
  void FinancialPeriodClear() {
    const int kill = Pick(3);
    trace += std::string("Z2 FINANCIAL") + (kill == 0 ? "" : kill == 1 ? " killed inside" : " killed after") + "; ";
    const auto clear = [kill](close_test::TillProgram& program) {
      PeriodClear period;
      period.after_step = [kill](PeriodClearStep step) {
        if (kill == 1 && step == PeriodClearStep::kWorkRecorded) std::raise(SIGKILL);
      };
      ClearZ2Period(program.till.media(), period);
      if (kill == 2) std::raise(SIGKILL);
    };
    if (kill == 0) {
      WithProgram(data(), clear);
    } else {
      const pid_t child = fork();
      if (child == 0) {
        WithProgram(data(), clear);
        _exit(3);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << trace;
      must_start_ = true;
    }
    if (kill == 1) return;
    media_state_.period_cash = 0;
    veldo_state_.figures.z2_group = 0;
  }

  // The maintenance program's copies of a day (each copy a day of its
  // own), also of the files a killed run left: its own open reads their logs.
  void Copy() {
    const basic::Date day = basic::DateTime(2026, 3, 6 + static_cast<int>(copies_.size()), 7, 0, 0);
    trace += "daily copy " + std::to_string(copies_.size()) + "; ";
    ASSERT_TRUE(MakeDailyCopies(data(), day, 0).empty()) << trace;
    copies_.push_back({DailyCopyPath(data(), "media.mdb", day), DailyCopyPath(data(), "veldo.mdb", day), media_,
                       veldo_, veldo_state_, media_state_});
    // A copy as the version before the marks left its files, of a state that
    // version could leave (no close of a sale cut short by this one).
    if (!sale_left_ && Pick(4) == 0) {
      trace += "(as the version before the marks) ";
      DailyCopy& copy = copies_.back();
      LeavePreviousVersion(copy.media, {{kClosedDaysTable, "close_mark"},
                                        {kClosedDaysTable, "close_mark_before"},
                                        {kPluClosesTable, "roll_mark"},
                                        {kPluClosesTable, "roll_mark_before"},
                                        {kPluClosesTable, "clear_mark"},
                                        {kPluClosesTable, "clear_mark_before"},
                                        {kPendingWorkTable, "before"}});
      LeavePreviousVersion(copy.veldo, {{kRolledDaysTable, "close_mark"},
                                        {kPluClosesDoneTable, "roll_mark"},
                                        {kPluClosesDoneTable, "clear_mark"},
                                        {kPostedCloseTable, "stock_place"}});
      for (History& media : copy.media_history) media.last = media.before = 0;
      for (History& veldo : copy.veldo_history) veldo.last = 0;
    }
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
      media_state_ = copies_[media_copy].media_state;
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
  MediaState media_state_;
  std::vector<Sale> sales_;
  std::optional<int> sale_left_;  // a sale whose close was cut short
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

// Every key of the counter stands once or not at all across a kill: for
// each kind of key, the program is killed at each file call and after each
// commit the key makes, then started again; what the start leaves (every
// row of both databases and every file) must be what the key done once
// leaves after a start, or what the program left before the key. A kill
// never leaves a third state: a key counted twice, a line without its
// count, a transaction filed and still open.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/fresh_databases.h"
#include "tests/app/counter_program.h"
#include "tests/app/killed_key.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/closed_sale_books.h"
#include "tests/tabs/sale_products.h"

namespace {

using counter_test::Program;
using counter_test::Ring;
using counter_test::Start;
using counter_test::Typed;

struct Key {
  const char* name;
  std::function<void(Program&)> before;  // what the program did before the key
  std::function<void(Program&)> press;
  const char* folder_at = nullptr;  // a folder stands at this name of the data directory
  // A start may leave parts it did still listed among the waiting ones
  // (they are found done when the way clears): the books are compared
  // once the folder is gone and a start has run.
  bool compared_once_the_way_clears = false;
  // What the shop holds besides its products.
  void (*shop)(db::Database&, const common_test::TempDataDir&) = nullptr;
};

void Burger(Program& p) { Ring(p, "101"); }
void TwoBurgersOneVoided(Program& p) {
  Ring(p, "101");
  Ring(p, "101");
  p.form.Command6_Click();
  Ring(p, "101");
  p.form.Refund1_Click();
  Ring(p, "102");
}
void Nothing(Program&) {}
// Account 5 in use by ANNA, owing 30.00 from a saved visit.
void AnnasAccount(db::Database& db, const common_test::TempDataDir& dir) {
  db.Execute("UPDATE Tabs SET active = -1, Tab_Total = 300000, cust_name = 'ANNA' WHERE ID = 5");
  db.Execute("UPDATE Flags SET TABS = -1");
  dir.Write("TAB/TAB5.NEW",
            "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n\"102\",\"CHIPS\",1,12.5,1,0,0\r\n"
            "\"0\",\"NEW BALANCE\",0,30,1,0,0\r\n");
}
// Account 5 reopened (OPEN TAB, its key) and a BURGER rung up on it.
void AccountOpenWithABurger(Program& p) {
  p.form.Command14_Click();
  p.form.Command1_Click(4);
  Burger(p);
}
void PayOutArmed(Program& p) {
  p.form.PO_Click();
  p.form.info.SetText("12.5");
  p.form.PO_Click();
  p.form.Text1.SetText("MILK");
}

const Key kKeys[] = {
    {"an item", Burger, Burger},
    {"VOID", TwoBurgersOneVoided, [](Program& p) { p.form.Command6_Click(); Ring(p, "101"); }},
    {"REFUND", Burger, [](Program& p) { p.form.Refund1_Click(); Ring(p, "102"); }},
    {"a quantity REFUND", Burger,
     [](Program& p) {
       Typed(p, "2", &Form1::Command4_Click);
       p.form.Refund1_Click();
       Ring(p, "102");
     }},
    {"CORR", Burger, [](Program& p) { p.form.Correction_Click(); }},
    {"Cancel Sale", TwoBurgersOneVoided, [](Program& p) { p.form.CancelSale_Click(); }},
    {"NO SALE", Nothing, [](Program& p) { p.form.Command9_Click(); }},
    {"PRICE SHIFT for an item", Burger,
     [](Program& p) {
       p.form.Command20_Click();
       Burger(p);
     }},
    {"TIP", Burger, [](Program& p) { Typed(p, "2", &Form1::tip_Click); }},
    {"a part payment in cash", Burger, [](Program& p) { Typed(p, "20", &Form1::Cash_Click); }},
    {"a close by card", Burger, [](Program& p) { Typed(p, "", &Form1::CreditCard_Click); }},
    {"a close in cash", TwoBurgersOneVoided, [](Program& p) { Typed(p, "", &Form1::Cash_Click); }},
    {"a pay out's ENTER", PayOutArmed, [](Program& p) { p.form.CompletePayOut(); }},
    {"a pay out's ENTER with a folder at its day's file", PayOutArmed, [](Program& p) { p.form.CompletePayOut(); },
     "reports/PO532026.txt", true},
    {"NO SALE with a folder at SALE.OLD", Nothing, [](Program& p) { p.form.Command9_Click(); }, "SALE.OLD"},
    {"Cancel Sale with a folder at SALE.OLD", TwoBurgersOneVoided, [](Program& p) { p.form.CancelSale_Click(); },
     "SALE.OLD"},
    {"a close in cash with a folder at SALE.OLD", Burger, [](Program& p) { Typed(p, "", &Form1::Cash_Click); }, "SALE.OLD"},
    {"SAVE TAB", AccountOpenWithABurger, [](Program& p) { p.form.Command27_Click(); }, nullptr, false, AnnasAccount},
};

void BuildShop(const common_test::TempDataDir& dir, const Key& key) {
  CreateFreshDatabases(dir.data());
  Program program(dir.data());
  db::Database& veldo = program.till.veldo();
  veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer', Cash = 1000000 WHERE rowid = 1");
  sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
  sale_test::AddProduct(veldo, 102, "CHIPS", 12.5, 12.5, false, true, false);
  if (key.shop) key.shop(veldo, dir);
  if (key.folder_at) std::filesystem::create_directories(dir.data().root() / key.folder_at);
}

void Copy(const common_test::TempDataDir& from, const common_test::TempDataDir& to) {
  std::filesystem::copy(from.data().root(), to.data().root(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Every row of both databases and every file but the logs, after a start.
// A kill between making a new SALE.NEW and its first line leaves an empty
// file, which the start keeps aside under a name of its own: it holds
// nothing of any key. A waiting part's row number says only how often
// it was recorded and removed, not what it owes: it is left out.
std::string BooksAfterStart(const common_test::TempDataDir& dir) {
  std::unique_ptr<Program> program = Start(dir.data());
  std::vector<std::string> left_out = {"log/", "DBCLOSED.DAT"};
  for (const auto& entry : std::filesystem::directory_iterator(dir.data().root())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("SALE.NEW.") && entry.is_regular_file() && entry.file_size() == 0) left_out.push_back(name);
  }
  const std::string rows = std::regex_replace(sale_test::DatabasesText(program->till.veldo(), {}),
                                              std::regex("(pending_work \\d+ id=)\\d+"), "$1");
  return rows + sale_test::FilesText(dir.data().root(), left_out);
}

// The lines of `found` that `wanted` lacks, and the reverse, so a failure
// shows what differs rather than both whole books.
std::string LinesApart(const std::string& found, const std::string& wanted) {
  const auto lines = [](const std::string& text) {
    std::multiset<std::string> set;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) set.insert(line);
    return set;
  };
  const std::multiset<std::string> a = lines(found), b = lines(wanted);
  std::string apart;
  for (const std::string& line : a) if (!b.contains(line)) apart += "+ " + line + "\n";
  for (const std::string& line : b) if (!a.contains(line)) apart += "- " + line + "\n";
  return apart;
}

class EveryKeyAcrossAKill : public ::testing::TestWithParam<Key> {
 protected:
  void SetUp() override {
    BuildShop(shop_, GetParam());
    not_done_ = Run([](Program&) {});
    done_once_ = Run(GetParam().press);
    ASSERT_NE(not_done_, done_once_) << "the key does something";
  }
  // The books after a start (or once the way clears), when the program did
  // what came before the key and then `then`, and ended.
  std::string Run(const std::function<void(Program&)>& then, bool once_the_way_clears = false) {
    common_test::TempDataDir dir;
    Copy(shop_, dir);
    {
      std::unique_ptr<Program> program = Start(dir.data());
      GetParam().before(*program);
      then(*program);
    }
    return once_the_way_clears ? BooksOnceTheWayClears(dir) : Books(dir);
  }
  std::string Cleared(const std::function<void(Program&)>& then) { return Run(then, true); }
  std::string Books(const common_test::TempDataDir& dir) {
    return GetParam().compared_once_the_way_clears ? BooksOnceTheWayClears(dir) : BooksAfterStart(dir);
  }
  // A child does what comes before the key and is killed at point `at` of
  // the key (a file call, or after a commit); false when the key ran
  // through it.
  bool KilledInTheKey(const common_test::TempDataDir& dir, int at, bool at_commit) {
    Copy(shop_, dir);
    std::unique_ptr<Program> program;
    return app_test::KilledInKey(
        at, at_commit,
        [&]() -> Till& {
          program = Start(dir.data());
          GetParam().before(*program);
          return program->till;
        },
        [&] { GetParam().press(*program); });
  }
  // Kill points `first`, `first` + `step`, ... until the key runs through.
  void KillAtEachPoint(bool at_commit, int first, int step) {
    int at = first;
    for (;; at += step) {
      common_test::TempDataDir dir;
      if (!KilledInTheKey(dir, at, at_commit)) break;
      const std::string books = Books(dir);
      if (books != done_once_) {
        EXPECT_TRUE(books == not_done_) << GetParam().name << " killed at " << (at_commit ? "commit " : "file call ")
                                        << at << ": neither done once nor not at all; against done once:\n"
                                        << LinesApart(books, done_once_);
      }
      if (::testing::Test::HasFailure()) return;
    }
    if (!at_commit && first == 1) EXPECT_GT(at, 1) << GetParam().name << " was killed somewhere";
  }

  // A child does what comes before the key, meets an I/O error at the
  // `at`th file call of the key and ends there; false when the key made
  // fewer calls.
  bool FailedInTheKey(const common_test::TempDataDir& dir, int at, app_test::FileCallFault fault) {
    Copy(shop_, dir);
    const pid_t child = fork();
    if (child == 0) {
      std::unique_ptr<Program> program = Start(dir.data());
      GetParam().before(*program);
      app_test::ArmFileCallFault(at, fault);
      GetParam().press(*program);
      _exit(app_test::DisarmFileCallFault() >= at ? 3 : 4);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << GetParam().name << " ended by signal at file call " << at;
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
  }
  void FailAtEachPoint(app_test::FileCallFault fault) {
    const std::string not_done = GetParam().folder_at ? Cleared([](Program&) {}) : not_done_;
    const std::string done_once = GetParam().folder_at ? Cleared(GetParam().press) : done_once_;
    for (int at = 1;; ++at) {
      common_test::TempDataDir dir;
      if (!FailedInTheKey(dir, at, fault)) break;
      // With a folder in the way the failure may leave the start a done
      // part still listed as waiting: what counts is the way cleared.
      const std::string books = GetParam().folder_at ? BooksOnceTheWayClears(dir) : Books(dir);
      if (books != done_once) {
        EXPECT_TRUE(books == not_done) << GetParam().name << " failed at file call " << at
                                       << (fault == app_test::FileCallFault::kFail ? "" : " after doing it")
                                       << ": neither done once nor not at all; against done once:\n"
                                       << LinesApart(books, done_once);
      }
      if (::testing::Test::HasFailure()) return;
    }
  }

  // What a start leaves, then a second start once the folder in the way
  // is gone: the key's waiting parts are done then, each once.
  std::string BooksOnceTheWayClears(const common_test::TempDataDir& dir) {
    (void)BooksAfterStart(dir);
    std::filesystem::remove_all(dir.data().root() / GetParam().folder_at);
    return BooksAfterStart(dir);
  }
  void KillAtEachCommitThenClearTheWay() {
    if (!GetParam().folder_at) return;
    common_test::TempDataDir whole;
    Copy(shop_, whole);
    {
      std::unique_ptr<Program> program = Start(whole.data());
      GetParam().before(*program);
      GetParam().press(*program);
    }
    const std::string done_once = BooksOnceTheWayClears(whole);
    for (int at = 1;; ++at) {
      common_test::TempDataDir dir;
      if (!KilledInTheKey(dir, at, true)) break;
      const std::string books = BooksOnceTheWayClears(dir);
      EXPECT_EQ(LinesApart(books, done_once), "") << GetParam().name << " killed at commit " << at
                                                   << ", then the way cleared";
    }
  }

  common_test::TempDataDir shop_;
  std::string not_done_;
  std::string done_once_;
};

// The file calls in two halves, so that no test of a long key runs long.
TEST_P(EveryKeyAcrossAKill, KilledAtOddFileCalls) { KillAtEachPoint(false, 1, 2); }
TEST_P(EveryKeyAcrossAKill, KilledAtEvenFileCalls) { KillAtEachPoint(false, 2, 2); }
TEST_P(EveryKeyAcrossAKill, KilledAfterEachCommit) { KillAtEachPoint(true, 1, 1); }
TEST_P(EveryKeyAcrossAKill, KilledAfterEachCommitThenTheWayCleared) { KillAtEachCommitThenClearTheWay(); }
// A write refused (or reported refused after it happened), then the till
// ends: the start finds the key done once or not at all. Each runs up to a
// minute a key on a busy machine, past what one test entry may take: run
// them by hand with --gtest_also_run_disabled_tests.
TEST_P(EveryKeyAcrossAKill, DISABLED_FailedAtEachFileCall) { FailAtEachPoint(app_test::FileCallFault::kFail); }
TEST_P(EveryKeyAcrossAKill, DISABLED_FailedAfterDoingEachFileCall) { FailAtEachPoint(app_test::FileCallFault::kFailAfterDoing); }

std::string KeyName(const ::testing::TestParamInfo<Key>& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachKey, EveryKeyAcrossAKill, ::testing::ValuesIn(kKeys), KeyName);

}  // namespace

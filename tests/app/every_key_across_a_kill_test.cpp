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
  bool folder_at_sale_old = false;  // a folder stands at SALE.OLD's name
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
    {"NO SALE with a folder at SALE.OLD", Nothing, [](Program& p) { p.form.Command9_Click(); }, true},
    {"Cancel Sale with a folder at SALE.OLD", TwoBurgersOneVoided, [](Program& p) { p.form.CancelSale_Click(); },
     true},
    {"a close in cash with a folder at SALE.OLD", Burger, [](Program& p) { Typed(p, "", &Form1::Cash_Click); }, true},
};

void BuildShop(const common_test::TempDataDir& dir, const Key& key) {
  CreateFreshDatabases(dir.data());
  Program program(dir.data());
  db::Database& veldo = program.till.veldo();
  veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer', Cash = 1000000 WHERE rowid = 1");
  sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
  sale_test::AddProduct(veldo, 102, "CHIPS", 12.5, 12.5, false, true, false);
  if (key.folder_at_sale_old) std::filesystem::create_directory(dir.data().root() / "SALE.OLD");
}

void Copy(const common_test::TempDataDir& from, const common_test::TempDataDir& to) {
  std::filesystem::copy(from.data().root(), to.data().root(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Every row of both databases and every file but the logs, after a start.
// A kill between making a new SALE.NEW and its first line leaves an empty
// file, which the start keeps aside under a name of its own: it holds
// nothing of any key.
std::string BooksAfterStart(const common_test::TempDataDir& dir) {
  std::unique_ptr<Program> program = Start(dir.data());
  std::vector<std::string> left_out = {"log/", "DBCLOSED.DAT"};
  for (const auto& entry : std::filesystem::directory_iterator(dir.data().root())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("SALE.NEW.") && entry.is_regular_file() && entry.file_size() == 0) left_out.push_back(name);
  }
  return sale_test::DatabasesText(program->till.veldo(), {}) + sale_test::FilesText(dir.data().root(), left_out);
}

class EveryKeyAcrossAKill : public ::testing::TestWithParam<Key> {
 protected:
  void SetUp() override {
    BuildShop(shop_, GetParam());
    not_done_ = Run([](Program&) {});
    done_once_ = Run(GetParam().press);
    ASSERT_NE(not_done_, done_once_) << "the key does something";
  }
  // The books after a start, when the program did what came before the key
  // and then `then`, and ended.
  std::string Run(const std::function<void(Program&)>& then) {
    common_test::TempDataDir dir;
    Copy(shop_, dir);
    {
      std::unique_ptr<Program> program = Start(dir.data());
      GetParam().before(*program);
      then(*program);
    }
    return BooksAfterStart(dir);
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
      const std::string books = BooksAfterStart(dir);
      if (books != done_once_) {
        EXPECT_EQ(books, not_done_) << GetParam().name << " killed at " << (at_commit ? "commit " : "file call ")
                                    << at << ": neither done once nor not at all";
      }
      if (::testing::Test::HasFailure()) return;
    }
    if (!at_commit && first == 1) EXPECT_GT(at, 1) << GetParam().name << " was killed somewhere";
  }

  common_test::TempDataDir shop_;
  std::string not_done_;
  std::string done_once_;
};

// The file calls in two halves, so that no test of a long key runs long.
TEST_P(EveryKeyAcrossAKill, KilledAtOddFileCalls) { KillAtEachPoint(false, 1, 2); }
TEST_P(EveryKeyAcrossAKill, KilledAtEvenFileCalls) { KillAtEachPoint(false, 2, 2); }
TEST_P(EveryKeyAcrossAKill, KilledAfterEachCommit) { KillAtEachPoint(true, 1, 1); }

std::string KeyName(const ::testing::TestParamInfo<Key>& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachKey, EveryKeyAcrossAKill, ::testing::ValuesIn(kKeys), KeyName);

}  // namespace

// A NO SALE or a cancellation killed at any file call or commit of its key,
// then media.mdb and veldo.mdb put back from one copy taken before the key
// (README's way: every file of their names moved aside, the copy's two
// files in): the start files what SALE.NEW still holds once, and the day
// journal holds the key's lines at most once, never again beside lines a
// run wrote before the put-back lost their record. Two NO SALEs are two
// lines, however like each other. A key pressed while a close waits for a
// journal blocked by a folder keeps its lines behind it across the
// put-back, without any kill, once the folder is gone. A NO SALE the start
// finishes is counted with its line, and never stands only in SALE.OLD.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/app/counter_program.h"
#include "tests/app/killed_key.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/sale_products.h"

namespace {

namespace fs = std::filesystem;
using counter_test::Program;
using counter_test::Ring;
using counter_test::Start;

constexpr const char* kJournal = "JNL/5032026.TXT";
constexpr const char* kNoSaleLine = "\"-1\",\"NO SALE\",0,0,1,0,0";
constexpr const char* kCancelledLine = "\"-1\",\"           *** SALE CANCELLED ***\",0,0,0,0,0";

void NoSale(Program& p) { p.form.Command9_Click(); }
void Cancel(Program& p) { p.form.CancelSale_Click(); }
void TwoBurgers(Program& p) {
  Ring(p, "101");
  Ring(p, "101");
}
// A folder at the day journal's name: a cash close is set aside behind it.
void CloseWaitingForJournal(Program& p) {
  const std::filesystem::path journal = p.till.data.Resolve("JNL\\5032026.TXT");
  std::filesystem::remove(journal);
  std::filesystem::create_directories(journal);
  Ring(p, "101");
  counter_test::Typed(p, "50", &Form1::Cash_Click);
}
void CloseWaitingThenTwoBurgers(Program& p) {
  CloseWaitingForJournal(p);
  TwoBurgers(p);
}

struct Case {
  const char* name;
  std::function<void(Program&)> before;  // done and ended before the copy is taken
  std::function<void(Program&)> press;
  const char* line;      // the key's line to count in the journal
  int lines_before = 0;  // of them, what the journal holds before the key
  bool journal_blocked = false;  // the folder at the journal's name goes before the start
};

const Case kCases[] = {
    {"NO SALE", [](Program&) {}, NoSale, kNoSaleLine, 0},
    {"a second NO SALE", NoSale, NoSale, kNoSaleLine, 1},
    {"Cancel Sale", TwoBurgers, Cancel, kCancelledLine, 0},
    {"NO SALE behind a close waiting for the journal", CloseWaitingForJournal, NoSale, kNoSaleLine, 0, true},
    {"Cancel Sale behind a close waiting for the journal", CloseWaitingThenTwoBurgers, Cancel, kCancelledLine, 0,
     true},
};

int Count(const std::string& text, const std::string& line) {
  int found = 0;
  for (std::size_t at = text.find(line + "\r\n"); at != std::string::npos; at = text.find(line + "\r\n", at + 1)) {
    ++found;
  }
  return found;
}

class FiledTransactionPutBack : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    common_test::CopyOfFreshDatabases(shop_.data());
    {
      Program program(shop_.data());
      db::Database& veldo = program.till.veldo();
      veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
      sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
    }
    {
      std::unique_ptr<Program> program = Start(shop_.data());
      GetParam().before(*program);
    }
    // The copy: both files as the program left them, their logs written back.
    copy_counted_ = NoSalesCounted(*counter_test::Start(shop_.data()));
    for (const char* name : {"media.mdb", "veldo.mdb"}) {
      fs::copy_file(shop_.data().Resolve(name), copies_.path(std::string(name)));
    }
  }

  // The copy put back as README has it: every file of the two names aside.
  void PutBack(const common_test::TempDataDir& dir) {
    const fs::path aside = dir.data().root() / "aside";
    fs::create_directories(aside);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.data().root())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("media.mdb") || name.starts_with("veldo.mdb")) fs::rename(entry.path(), aside / name);
    }
    for (const char* name : {"media.mdb", "veldo.mdb"}) {
      fs::copy_file(copies_.path(std::string(name)), dir.data().Resolve(name));
    }
  }

  void Copy(const common_test::TempDataDir& to) {
    fs::copy(shop_.data().root(), to.data().root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  static int NoSalesCounted(Program& program) {
    db::Recordset media = program.till.media().OpenRecordset("media");
    return static_cast<int>(media.Field("NoSaleCount").ToLong());
  }

  static std::string Held(const common_test::TempDataDir& dir, const char* name) {
    return fs::is_regular_file(dir.path(name)) ? dir.Read(name) : "";
  }

  // Killed at point `at` of the key (or run through), both files put back,
  // the journal's way cleared, and started: false when the key ran through.
  bool KilledPutBackAndStarted(int at, bool at_commit) {
    common_test::TempDataDir dir;
    Copy(dir);
    std::unique_ptr<Program> program;
    const bool killed = app_test::KilledInKey(
        at, at_commit,
        [&]() -> Till& {
          program = Start(dir.data());
          return program->till;
        },
        [&] { GetParam().press(*program); });
    program.reset();
    const bool no_sale = std::string(GetParam().line) == kNoSaleLine;
    // The key got past its commit when SALE.NEW, which held its line at an
    // earlier point, went, or its lines reached the journal: then it
    // stands, whatever the put-back.
    const bool in_sale_new = Count(Held(dir, "SALE.NEW"), GetParam().line) > 0;
    const bool filed = !in_sale_new && line_seen_in_sale_new_;
    line_seen_in_sale_new_ = line_seen_in_sale_new_ || in_sale_new;
    const bool filed_in_journal = Count(Held(dir, kJournal), GetParam().line) > GetParam().lines_before;
    PutBack(dir);
    if (GetParam().journal_blocked) fs::remove(dir.path(kJournal));
    std::unique_ptr<Program> started = Start(dir.data());
    const std::string where = !killed ? std::string("no point (run through)")
                                      : std::string(at_commit ? "commit " : "file call ") + std::to_string(at);
    const int lines = Count(Held(dir, kJournal), GetParam().line);
    EXPECT_LE(lines, GetParam().lines_before + 1) << GetParam().name << " killed at " << where
                                                  << ": its lines in the journal twice";
    if (filed || filed_in_journal) {
      EXPECT_EQ(lines, GetParam().lines_before + 1) << GetParam().name << " killed at " << where
                                                    << ": filed before the put-back, its lines lost";
    }
    // Filed, or (a cancellation killed before its lines) the sale still open.
    EXPECT_EQ(Count(Held(dir, "SALE.NEW"), GetParam().line), 0)
        << GetParam().name << " killed at " << where << ": not filed";
    if (no_sale) {
      // Counted with its line once, or never; one whose line stood before
      // the put-back was finished then, and the copy's count is as for any
      // key finished since it was taken.
      EXPECT_EQ(NoSalesCounted(*started) - copy_counted_, lines - GetParam().lines_before - (filed_in_journal ? 1 : 0))
          << GetParam().name << " killed at " << where << ": the NO SALE count is not its lines'";
    }
    return killed;
  }

  common_test::TempDataDir shop_;
  common_test::TempDataDir copies_;
  int copy_counted_ = 0;  // the NO SALEs the copy counts
  // A kill at an earlier point found the key's line in SALE.NEW: the points
  // are run in order, each as far as the last and one call further.
  bool line_seen_in_sale_new_ = false;
};

TEST_P(FiledTransactionPutBack, KilledAtEachFileCallThenBothFilesPutBack) {
  int at = 1;
  while (KilledPutBackAndStarted(at, false) && !HasFailure()) ++at;
  EXPECT_GT(at, 1);
}

TEST_P(FiledTransactionPutBack, KilledAfterEachCommitThenBothFilesPutBack) {
  int at = 1;
  while (KilledPutBackAndStarted(at, true) && !HasFailure()) ++at;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachKey, FiledTransactionPutBack, ::testing::ValuesIn(kCases), CaseName);

}  // namespace

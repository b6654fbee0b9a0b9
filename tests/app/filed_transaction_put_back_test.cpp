// A NO SALE or a cancellation killed at any file call or commit of its key,
// then media.mdb and veldo.mdb put back from one copy taken before the key
// (README's way: every file of their names moved aside, the copy's two
// files in): the start files what SALE.NEW still holds once, and the day
// journal holds the key's lines at most once, never again beside lines a
// run wrote before the put-back lost their record. Two NO SALEs are two
// lines, however like each other.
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

struct Case {
  const char* name;
  std::function<void(Program&)> before;  // done and ended before the copy is taken
  std::function<void(Program&)> press;
  const char* line;      // the key's line to count in the journal
  int lines_before = 0;  // of them, what the journal holds before the key
};

const Case kCases[] = {
    {"NO SALE", [](Program&) {}, NoSale, kNoSaleLine, 0},
    {"a second NO SALE", NoSale, NoSale, kNoSaleLine, 1},
    {"Cancel Sale", TwoBurgers, Cancel, kCancelledLine, 0},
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
    (void)counter_test::Start(shop_.data());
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

  // Killed at point `at` of the key, both files put back, and started:
  // false when the key ran through.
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
    if (!killed) return false;
    PutBack(dir);
    std::unique_ptr<Program> started = Start(dir.data());
    const std::string where = std::string(at_commit ? "commit " : "file call ") + std::to_string(at);
    const int lines = Count(dir.Exists(kJournal) ? dir.Read(kJournal) : "", GetParam().line);
    EXPECT_LE(lines, GetParam().lines_before + 1) << GetParam().name << " killed at " << where
                                                  << ": its lines in the journal twice";
    // Filed, or (a cancellation killed before its lines) the sale still open.
    EXPECT_EQ(Count(dir.Exists("SALE.NEW") ? dir.Read("SALE.NEW") : "", GetParam().line), 0)
        << GetParam().name << " killed at " << where << ": not filed";
    if (std::string(GetParam().line) == kNoSaleLine) {
      db::Recordset media = started->till.media().OpenRecordset("media");
      const int counted = static_cast<int>(media.Field("NoSaleCount").ToLong());
      // What the copy counts and the start filed has its line, each once.
      EXPECT_GE(lines, counted) << GetParam().name << " killed at " << where << ": counted without its line";
    }
    return true;
  }

  common_test::TempDataDir shop_;
  common_test::TempDataDir copies_;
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

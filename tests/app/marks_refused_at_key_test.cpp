// A database's -mark file the till's user may not open (another user's, or
// mode 0000), met by a close or a pay out: the key books once and the till
// goes on; the file is named with "permission denied" in the day's log, as
// the idle tick between sales writes it, never "disk I/O error". Given back,
// the next keys book as before. The till's user is played by a child that
// gives up root (tests/common/till_user.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/text_file.h"
#include "tests/app/counter_program.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/common/till_user.h"
#include "tests/tabs/sale_products.h"

namespace {

namespace fs = std::filesystem;
using counter_test::Program;
using counter_test::Ring;
using counter_test::Start;
using counter_test::Typed;

enum class Refusal { kOtherOwner, kNoRights };

struct Case {
  const char* marks;  // the -mark refused
  Refusal refusal;
  bool during_the_run;  // after the start put its mark, before the keys
};

const Case kCases[] = {
    {"media.mdb-mark", Refusal::kOtherOwner, false},
    {"media.mdb-mark", Refusal::kNoRights, false},
    {"media.mdb-mark", Refusal::kNoRights, true},
    {"veldo.mdb-mark", Refusal::kOtherOwner, false},
    {"veldo.mdb-mark", Refusal::kNoRights, true},
};

class MarksRefusedAtAKey : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!common_test::CanMakeOtherUsersFiles()) GTEST_SKIP() << "the till's user and another are made by the superuser";
    common_test::CopyOfFreshDatabases(dir_.data());
    Program program(dir_.data());
    program.till.veldo().Execute(
        "UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer', Cash = 1000000 WHERE rowid = 1");
    sale_test::AddProduct(program.till.veldo(), 101, "BURGER", 45, 40, true, true, false);
  }

  fs::path Marks() const { return dir_.data().root() / GetParam().marks; }
  std::string Read(const char* name) const { return files::ReadAll(dir_.data().root() / name).value_or(""); }

  // Each is a close or a pay out that books once.
  static void CashClose(Program& program) {
    Ring(program, "101");
    Typed(program, "50", &Form1::Cash_Click);
  }
  static void PayOut(Program& program) {
    program.form.PO_Click();
    program.form.info.SetText("12.5");
    program.form.PO_Click();
    program.form.Text1.SetText("MILK");
    program.form.CompletePayOut();
  }

  static std::string CashInDrawer(Program& program) { return counter_test::CashInDrawer(program); }
  static std::size_t Count(const std::string& text, const std::string& word) { return counter_test::Count(text, word); }

  common_test::TempDataDir dir_;
};

TEST_P(MarksRefusedAtAKey, TheKeyBooksOnceTheFileIsNamedAndTheTillGoesOnOnceGivenBack) {
  const Case c = GetParam();
  SCOPED_TRACE(c.marks + std::string(c.refusal == Refusal::kOtherOwner ? ", another user's" : ", mode 0000") +
               (c.during_the_run ? " during the run" : " before the start"));
  // The run that made the marks, ended soundly; then the file is refused.
  { (void)Start(dir_.data()); }
  ASSERT_TRUE(fs::exists(Marks()));
  common_test::GiveToTillUser(dir_.data().root().parent_path(),
                              [&](const fs::path& at) { return c.refusal == Refusal::kOtherOwner && at == Marks(); });
  if (c.refusal == Refusal::kOtherOwner) {
    common_test::GiveTo(Marks(), common_test::kOtherUser);
  } else if (!c.during_the_run) {
    fs::permissions(Marks(), fs::perms::none);
  }
  const std::string kept = c.refusal == Refusal::kNoRights ? "" : Read(c.marks);
  const int status = common_test::AsTillUser([&] {
    std::unique_ptr<Program> program = Start(dir_.data());
    if (c.during_the_run) fs::permissions(Marks(), fs::perms::none);
    CashClose(*program);
    PayOut(*program);
    if (program->till.end_requested || program->till.state.sale_active) return 1;
    program->till.WriteBackGrownLogs();  // as the idle tick between sales does
    const std::vector<std::string>& boxes = program->dialogs.Messages();
    if (std::any_of(boxes.begin(), boxes.end(),
                    [](const std::string& box) { return box.find("disk I/O error") != std::string::npos; })) {
      return 2;
    }
    const std::string log = files::ReadAll(dir_.data().root() / "log" / "5032026.txt").value_or("");
    if (Count(log, std::string(c.marks) + ": permission denied") != 1) return 3;
    if (CashInDrawer(*program) != "132.5") return 4;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1 the till did not go on, 2 a disk I/O error, 3 not named once in the log, 4 not booked "
                          "once";
  if (c.refusal == Refusal::kOtherOwner) EXPECT_EQ(Read(c.marks), kept) << "the other user's file was written";

  // Given back as the start's box says; a start books nothing again, and
  // the next keys book as before.
  common_test::GiveTo(Marks(), common_test::TillUserId());
  fs::permissions(Marks(), fs::perms::owner_read | fs::perms::owner_write);
  const int again = common_test::AsTillUser([&] {
    std::unique_ptr<Program> program = Start(dir_.data());
    if (CashInDrawer(*program) != "132.5") return 1;
    CashClose(*program);
    PayOut(*program);
    if (CashInDrawer(*program) != "165") return 2;
    return program->till.end_requested ? 3 : 0;
  });
  EXPECT_EQ(again, 0) << "1 booked again at the start, 2 the next keys not booked once, 3 the till ended";
  const std::string journal = Read("JNL/5032026.TXT");
  EXPECT_EQ(Count(journal, "BURGER"), 2u) << journal;
  EXPECT_EQ(Count(files::ReadAll(dir_.data().Resolve("REPORTS\\PO532026.txt")).value_or(""), "MILK"), 2u);
}

INSTANTIATE_TEST_SUITE_P(EitherDatabase, MarksRefusedAtAKey, ::testing::ValuesIn(kCases));

}  // namespace

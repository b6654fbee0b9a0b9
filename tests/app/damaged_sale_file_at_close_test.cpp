// A SALE.NEW that reads but holds a line that is no sale line, met by a
// close: found before the close writes anything, the close is refused,
// naming the line, and nothing changes; the sale stays open and the till
// goes on. Come in while the close's rows are read back, the close goes on
// from what it wrote, set aside as for a file it could not read back: the
// sale is booked once, the till goes on, and the damaged file is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/sale_record.h"
#include "tender/sale_files.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/temp_data_dir.h"

namespace damaged_at_close {

namespace fs = std::filesystem;
using close_test::SaleClock;

constexpr const char* kOpenCashSale = "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n";
constexpr const char* kDamagedLine = "\"101\",\"COKE\",1\r\n";

// The sale screen on which, as the close reads SALE.NEW back, a damaged
// line is put in it where `at_read_back`.
class DamagedAtReadBack : public Form1 {
 public:
  using Form1::Form1;
  const common_test::TempDataDir* dir = nullptr;
  bool at_read_back = false;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (step != CloseStep::kReadingBack || !at_read_back) return;
    at_read_back = false;
    dir->Write("SALE.NEW", kDamagedLine + dir->Read("SALE.NEW"));
  }
};

using Program = close_test::ProgramRun<DamagedAtReadBack>;

struct Paid {
  std::vector<std::string> messages;
  bool ended = false;
  bool sale_open = false;
  std::string receipt_number;
  std::string cash;
};

std::string MediaField(Program& program, const char* field) {
  return program.till.media().OpenRecordset("media").Field(field).ToString();
}

// The open sale paid 100 in cash; `before_close`: what SALE.NEW is made to
// hold once the sale is on the screen.
Paid PayTheSale(const common_test::TempDataDir& dir, bool at_read_back, const std::string& before_close = "") {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  program.dialogs.QueueAnswer(forms::vbOK);
  program.form.dir = &dir;
  program.form.Show();
  if (!before_close.empty()) dir.Write("SALE.NEW", before_close);
  program.form.at_read_back = at_read_back;
  program.form.TenderCash(basic::Currency::FromInt(100));
  if (!program.till.end_requested && !program.till.state.sale_active) {
    program.form.info.SetText("101");  // the next sale
    std::int16_t typed_code = -3;
    program.form.RingUpItem(typed_code);
  }
  return {program.dialogs.Messages(), program.till.end_requested, program.till.state.sale_active,
          MediaField(program, "receipt_number"), MediaField(program, "Cash")};
}

class DamagedSaleFileAtClose : public ::testing::Test {
 protected:
  void SetUp() override {
    close_test::PrepareOwingAccount(dir, close_test::AddCoke);
    dir.Write("JNL/5032026.TXT", "RECEIPT 00011\r\n");
  }
  common_test::TempDataDir dir;
};

TEST_F(DamagedSaleFileAtClose, ADamagedLineBeforeTheCloseIsNamedAndNothingChanges) {
  const std::string damaged = std::string(kOpenCashSale) + kDamagedLine;
  dir.Write("SALE.NEW", kOpenCashSale);
  const Paid paid = PayTheSale(dir, false, damaged);
  EXPECT_FALSE(paid.ended) << "the till goes on";
  EXPECT_TRUE(paid.sale_open) << "the sale stays on the screen";
  ASSERT_EQ(paid.messages.size(), 1u);
  EXPECT_EQ(paid.messages.front(),
            "The sale cannot be closed: SALE.NEW cannot be read as a sale (line 3: 3 values where 7 belong)....the "
            "sale stays open");
  EXPECT_EQ(dir.Read("SALE.NEW"), damaged);
  EXPECT_EQ(paid.receipt_number, "41");
  EXPECT_EQ(dir.Read("JNL/5032026.TXT"), "RECEIPT 00011\r\n");
  EXPECT_FALSE(fs::exists(dir.path("SALE.OLD")));
}

TEST_F(DamagedSaleFileAtClose, ADamagedLineAtTheReadBackIsSetAsideAndBookedOnce) {
  dir.Write("SALE.NEW", kOpenCashSale);
  const Paid paid = PayTheSale(dir, true);
  EXPECT_FALSE(paid.ended) << "the till goes on";
  EXPECT_TRUE(paid.sale_open) << "the next sale is rung";
  ASSERT_EQ(paid.messages.size(), 1u);
  const std::string kept = "SALE.NEW.20260305-143205";
  EXPECT_NE(paid.messages.front().find("SALE.NEW cannot be read back (SALE.NEW: line 1: 3 values where 7 belong; it "
                                       "is kept as " + kept + ")"),
            std::string::npos)
      << paid.messages.front();
  EXPECT_EQ(paid.receipt_number, "42");
  const std::string journal = dir.Read("JNL/5032026.TXT");
  EXPECT_NE(journal.find("COKE"), std::string::npos) << journal;
  EXPECT_EQ(journal.find("COKE"), journal.rfind("COKE")) << journal;
  EXPECT_EQ(dir.Read(kept), kDamagedLine + dir.Read("SALE.OLD")) << "the damaged file is kept whole";
  EXPECT_EQ(dir.Read("SALE.NEW").find("\"101\",\"COKE\""), 0u) << "the next sale starts a file of its own";

  // A start books nothing again.
  basic::TestClock clock = SaleClock();
  Program again(dir.data(), clock);
  again.dialogs.QueueAnswer(forms::vbOK);
  again.dialogs.QueueAnswer(forms::vbOK);
  again.form.Show();
  EXPECT_EQ(MediaField(again, "receipt_number"), "42");
  EXPECT_EQ(MediaField(again, "Cash"), paid.cash);
  EXPECT_EQ(dir.Read("JNL/5032026.TXT"), journal);
}

// The sale screen on which, as the close reads SALE.NEW back, another writer
// changes the file (`change`); what it then holds is kept in `read_back`.
class ChangedAtReadBack : public Form1 {
 public:
  using Form1::Form1;
  const common_test::TempDataDir* dir = nullptr;
  std::function<std::string(const std::string&)> change;
  std::string read_back;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (step != CloseStep::kReadingBack || !change) return;
    read_back = std::exchange(change, nullptr)(dir->Read("SALE.NEW"));
    dir->Write("SALE.NEW", read_back);
  }
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

struct ChangeCase {
  const char* name;
  std::function<std::string(const std::string&)> change;
};

// SALE.NEW changed by another writer once the close's rows are in, before
// it is read back: the close goes on from the file as a whole parse of it
// reads it, whatever is kept of the parse before the rows: a file that reads
// as a sale is booked once and filed as it was read back; one that does not
// is set aside, naming the line a whole parse names.
TEST_F(DamagedSaleFileAtClose, AFileChangedBeforeTheReadBackIsTakenAsAWholeParseReadsIt) {
  const std::string sale = kOpenCashSale;
  const std::string bom = "\xEF\xBB\xBF";
  const ChangeCase cases[] = {
      {"a sale line appended", [](const std::string& f) { return f + "\"102\",\"TEA\",1,2.5,1,0,0\r\n"; }},
      {"a damaged line appended", [](const std::string& f) { return f + kDamagedLine; }},
      {"a blank line appended", [](const std::string& f) { return f + "\r\n"; }},
      {"a line appended without its end", [](const std::string& f) { return f + "\"102\",\"TEA\",1,2.5,1,0,0"; }},
      {"a byte order mark put first", [&](const std::string& f) { return bom + f; }},
      {"a byte order mark between the sale and the rows",
       [&](const std::string& f) { return sale + bom + f.substr(sale.size()); }},
      {"a byte order mark after the rows", [&](const std::string& f) { return f + bom + "\"102\",\"TEA\",1,2.5,1,0,0\r\n"; }},
      {"lines ended by CR alone", [](const std::string& f) { return Replaced(f, "\r\n", "\r"); }},
      {"lines ended by LF alone", [](const std::string& f) { return Replaced(f, "\r\n", "\n"); }},
      {"a line before the rows changed in place", [](const std::string& f) { return Replaced(f, "12.5", "13.5"); }},
      {"the sale's first line gone", [&](const std::string& f) { return f.substr(f.find("\r\n") + 2); }},
      {"a damaged line before the rows", [&](const std::string& f) { return sale + kDamagedLine + f.substr(sale.size()); }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    common_test::TempDataDir day;
    close_test::PrepareOwingAccount(day, close_test::AddCoke);
    day.Write("JNL/5032026.TXT", "RECEIPT 00011\r\n");
    day.Write("SALE.NEW", kOpenCashSale);
    std::vector<std::string> messages;
    std::string read_back;
    std::string cash;
    {
      basic::TestClock clock = SaleClock();
      close_test::ProgramRun<ChangedAtReadBack> program(day.data(), clock);
      program.dialogs.QueueAnswer(forms::vbOK);
      program.form.dir = &day;
      program.form.Show();
      program.form.change = c.change;
      program.form.TenderCash(basic::Currency::FromInt(100));
      EXPECT_FALSE(program.till.end_requested) << "the till goes on";
      EXPECT_FALSE(program.till.state.sale_active) << "the sale is closed";
      messages = program.dialogs.Messages();
      read_back = program.form.read_back;
      EXPECT_EQ(program.till.media().OpenRecordset("media").Field("receipt_number").ToString(), "42");
      cash = program.till.media().OpenRecordset("media").Field("Cash").ToString();
    }
    const SaleFileContents whole = ParseSaleFile(read_back);
    const ClosedSaleFiles files = SaleFilesOf(day.data(), 42, "5032026");
    if (whole.damaged.empty()) {
      EXPECT_TRUE(messages.empty()) << messages.front();
      EXPECT_EQ(day.Read("SALE.OLD"), read_back);
      EXPECT_EQ(day.Read(fs::relative(files.receipt_copy, day.data().root()).string()), read_back);
      EXPECT_EQ(day.Read("JNL/5032026.TXT"), "RECEIPT 00011\r\n" + JournalText(whole.records));
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages.front().find("(SALE.NEW: " + DamagedLineWords(whole.damaged.front()) + ";"), std::string::npos)
          << messages.front();
    }
    const std::string journal = day.Read("JNL/5032026.TXT");
    EXPECT_EQ(journal.find("00042"), journal.rfind("00042")) << journal;
    // A start books nothing again.
    basic::TestClock clock = SaleClock();
    close_test::ProgramRun<ChangedAtReadBack> again(day.data(), clock);
    again.dialogs.QueueAnswer(forms::vbOK);
    again.dialogs.QueueAnswer(forms::vbOK);
    again.form.Show();
    EXPECT_EQ(again.till.media().OpenRecordset("media").Field("receipt_number").ToString(), "42");
    EXPECT_EQ(again.till.media().OpenRecordset("media").Field("Cash").ToString(), cash);
    EXPECT_EQ(day.Read("JNL/5032026.TXT"), journal);
  }
}

}  // namespace damaged_at_close

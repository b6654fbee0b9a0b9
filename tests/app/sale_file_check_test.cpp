/*
 * Drives SetAsideUnusableSaleFile against a SALE.NEW written into the fixture's data directory. It
 * checks the outcome reported, what is left at SALE.NEW, the copy moved aside and the log line
 * appended. Parameterised suites split the files into three groups: complete counter sales that
 * stay byte for byte, damaged or account sales that are moved aside whole, and files whose last
 * line is torn, which are cut back to their last line end while the file as found is kept aside.
 * The remaining tests cover an existing set-aside name and the letter case of the file name. They
 * also cover entries that cannot be renamed, where the check reports kNotSetAside with a problem
 * text and leaves the entry in place.
 */
#include "app/sale_file_check.h"
#include "app/sale_recovery.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/app/startup_fixture.h"
#include "tests/common/refused_call.h"

namespace {

namespace fs = std::filesystem;
using common_test::CrLf;

// A whole item record of seven comma-separated fields, quoted text first; kVat is a second whole
// record of the same shape, and most cases are built from these two joined by CrLf.
constexpr const char* kItem = R"x("101","COKE",1,12.5,3,1,0)x";
constexpr const char* kVat = R"x("0","VAT",0,1.63,3,0,0)x";
// The name the moved-aside copy is expected to get under the fixture; the set-aside and last-line
// tests compare both check.set_aside_as and the copy's bytes against it.
constexpr const char* kSetAsideName = "SALE.NEW.20260305-143205";

using SaleFileCheckTest = StartupTest;

// With no SALE.NEW present the check reports kNoFile and does not even create the log folder.
TEST_F(SaleFileCheckTest, NoFileIsNothingToDo) {
  EXPECT_EQ(SetAsideUnusableSaleFile(till).outcome, SaleFileOutcome::kNoFile);
  EXPECT_FALSE(dir.Exists("log"));
}

// One kept file: name becomes the gtest case name through the lambda given to
// INSTANTIATE_TEST_SUITE_P, and contents are written as SALE.NEW verbatim.
struct KeptCase {
  const char* name;
  std::string contents;
};

class KeptSaleFileTest : public StartupTest, public ::testing::WithParamInterface<KeptCase> {};

// A complete counter sale stays, unchanged, for the sale screen to rebuild.
TEST_P(KeptSaleFileTest, StaysInPlace) {
  dir.Write("SALE.NEW", GetParam().contents);
  EXPECT_EQ(SetAsideUnusableSaleFile(till).outcome, SaleFileOutcome::kKept);
  // Compared byte for byte, so a kept file must not be rewritten, not even with the same records.
  EXPECT_EQ(dir.Read("SALE.NEW"), GetParam().contents);
  // A kept file is not logged, so the log folder must not appear.
  EXPECT_FALSE(dir.Exists("log"));
}

// The cases sit just beside the account rule without meeting it. TabCloseCutShort has the same
// opening line that SetAsideSaleFileTest sends aside as TabOpening, yet it stays, because its last
// record is the start of a close that the sale screen completes.
INSTANTIATE_TEST_SUITE_P(
    Files, KeptSaleFileTest,
    ::testing::Values(KeptCase{"ItemAndVat", CrLf({kItem, kVat})},
                      KeptCase{"VoidLineFirst", CrLf({R"x("-1","VOID",0,0,3,0,0)x", kItem})},
                      KeptCase{"LowerCaseTab", CrLf({R"x("-1","tab 4 opened",0,0,3,0,0)x", kItem})},
                      // Only the opening line the tab keys write makes an account's sale.
                      KeptCase{"TabInsideAWord", CrLf({R"x("-1","VEGETABLE NOTE",0,0,3,0,0)x", kItem})},
                      KeptCase{"TabWithoutItsAccount", CrLf({R"x("-1","TAB OPENED...(JO)",0,0,3,0,0)x", kItem})},
                      KeptCase{"TabWordNotOnTheFirstLine", CrLf({kItem, R"x("-1","TAB 4 OPENED...(JO)",0,0,3,0,0)x"})},
                      // A close cut short is completed by the sale screen, a tab's too.
                      KeptCase{"TabCloseCutShort", CrLf({R"x("-1","TAB 4 OPENED...(JO)",0,0,3,0,0)x", kItem,
                                                         R"x("-1","                                   00012",0,0,3,0,0)x"})}),
    [](const auto& test_info) { return test_info.param.name; });

// One file that must be moved aside: outcome is the kind expected, and log_line_start is the log
// text up to the time, which the test appends along with CRLF.
struct SetAsideCase {
  const char* name;
  std::string contents;
  SaleFileOutcome outcome;
  const char* log_line_start;
};

class SetAsideSaleFileTest : public StartupTest, public ::testing::WithParamInterface<SetAsideCase> {};

TEST_P(SetAsideSaleFileTest, MovesTheFileAsideAndLogsIt) {
  dir.Write("SALE.NEW", GetParam().contents);
  const SaleFileCheck check = SetAsideUnusableSaleFile(till);

  EXPECT_EQ(check.outcome, GetParam().outcome);
  // problem stays empty on every successful move; streaming it prints any text the check gave.
  EXPECT_TRUE(check.problem.empty()) << check.problem;
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(check.set_aside_as, dir.path(kSetAsideName));
  EXPECT_EQ(dir.Read(kSetAsideName), GetParam().contents);  // every byte kept
  // The log file is named by the day code that the check also leaves in till.state, checked on the
  // next line.
  EXPECT_EQ(dir.Read("log/5032026.txt"), std::string(GetParam().log_line_start) + "14:32:05\r\n");
  EXPECT_EQ(till.state.day_code, "5032026");
}

// NothingButATornLine gets the torn-line log text but still the damaged outcome, since no whole
// line precedes the tear and nothing is left to keep. RecordCutShortBeforeTheEnd differs from
// LastLineTest's RecordCutShort in that a whole record follows the short one, so cutting back
// cannot save the file.
INSTANTIATE_TEST_SUITE_P(
    Files, SetAsideSaleFileTest,
    ::testing::Values(
        SetAsideCase{"Empty", "", SaleFileOutcome::kSetAsideDamaged, "Sale.new Deleted due to corruption  5032026 "},
        SetAsideCase{"RecordCutShortBeforeTheEnd", CrLf({kItem, R"x("0","VAT",0)x", kVat}),
                     SaleFileOutcome::kSetAsideDamaged, "Sale.new Deleted due to corruption  5032026 "},
        SetAsideCase{"NothingButATornLine", R"x("101","CO)x", SaleFileOutcome::kSetAsideDamaged,
                     "Sale.new torn last line set aside  5032026 "},
        SetAsideCase{"AmountNotANumber", CrLf({R"x("101","COKE",1,twelve,3,1,0)x", kVat}),
                     SaleFileOutcome::kSetAsideDamaged, "Sale.new Deleted due to corruption  5032026 "},
        SetAsideCase{"TabOpening", CrLf({R"x("-1","TAB 4 OPENED...(JO)",0,0,3,0,0)x", kItem}),
                     SaleFileOutcome::kSetAsideAccount,
                     "Sale.new of a tab, table or room set aside  5032026 "},
        SetAsideCase{"TableOpening", CrLf({R"x("-1","TABLE 7 OPENED...(WINDOW)",0,0,3,0,0)x", kItem}),
                     SaleFileOutcome::kSetAsideAccount,
                     "Sale.new of a tab, table or room set aside  5032026 "},
        SetAsideCase{"RoomOpening", CrLf({R"x("-1","ROOM 12 OPENED...(SMITH)",0,0,3,0,0)x", kItem}),
                     SaleFileOutcome::kSetAsideAccount,
                     "Sale.new of a tab, table or room set aside  5032026 "}),
    [](const auto& test_info) { return test_info.param.name; });

// mended is what SALE.NEW must hold after the check, whether the file was cut back or kept.
struct LastLineCase {
  const char* name;
  std::string contents;
  std::string mended;  // SALE.NEW afterwards
  SaleFileOutcome outcome;
};

class LastLineTest : public StartupTest, public ::testing::WithParamInterface<LastLineCase> {};

// The sale goes on after its whole lines, and the file ends at a line end, so
// the next line never joins a fragment. A torn line is kept in a copy of the
// file as found, and logged.
TEST_P(LastLineTest, SaleFileEndsAtALineEnd) {
  const LastLineCase& c = GetParam();
  dir.Write("SALE.NEW", c.contents);
  const SaleFileCheck check = SetAsideUnusableSaleFile(till);

  EXPECT_EQ(check.outcome, c.outcome);
  EXPECT_TRUE(check.problem.empty()) << check.problem;
  EXPECT_EQ(dir.Read("SALE.NEW"), c.mended);
  // Only a cut leaves a copy and a log line; a kept file, even one that gained a line end, is
  // neither copied nor logged.
  if (c.outcome == SaleFileOutcome::kTornLineCut) {
    EXPECT_EQ(check.set_aside_as, dir.path(kSetAsideName));
    EXPECT_EQ(dir.Read(kSetAsideName), c.contents);
    EXPECT_EQ(dir.Read("log/5032026.txt"), "Sale.new torn last line set aside  5032026 14:32:05\r\n");
  } else {
    EXPECT_FALSE(dir.Exists(kSetAsideName));
    EXPECT_FALSE(dir.Exists("log"));
  }
  // ReadInterruptedSale reads the mended file back and must see neither a torn last line nor a
  // missing line end, so a line appended next starts on a line of its own.
  const InterruptedSale sale = ReadInterruptedSale(dir.path("SALE.NEW"));
  EXPECT_FALSE(sale.last_line_torn);
  EXPECT_FALSE(sale.last_line_end_missing);
}

// A partial record after a CRLF is dropped, and a garbled last line is dropped with its own CRLF.
// After a lone CR only the garbage and its CRLF go, the CR staying as a line end, and trailing NUL
// bytes are dropped. A whole record missing its line end is completed: kItem CRLF kVat becomes
// kItem CRLF kVat CRLF and is kept. A lone CR at the end already counts as a line end.
INSTANTIATE_TEST_SUITE_P(
    Files, LastLineTest,
    ::testing::Values(
        LastLineCase{"RecordCutShort", CrLf({kItem}) + R"x("0","VAT",0)x", CrLf({kItem}),
                     SaleFileOutcome::kTornLineCut},
        LastLineCase{"GarbledLastLineWithItsLineEnd", CrLf({kItem, R"x("0","VAT",0)x"}), CrLf({kItem}),
                     SaleFileOutcome::kTornLineCut},
        LastLineCase{"GarbledLastLineAfterALoneCarriageReturn", CrLf({kItem}) + kVat + "\r\x01\x02\r\n",
                     CrLf({kItem}) + kVat + "\r", SaleFileOutcome::kTornLineCut},
        LastLineCase{"ZeroBytesAfterTheLastLine", CrLf({kItem, kVat}) + std::string(6, '\0'), CrLf({kItem, kVat}),
                     SaleFileOutcome::kTornLineCut},
        LastLineCase{"TornAfterACloseCutShort",
                     CrLf({kItem, R"x("-1","                                   00012",0,0,3,0,0)x"}) + "\"0\",\"CA",
                     CrLf({kItem, R"x("-1","                                   00012",0,0,3,0,0)x"}),
                     SaleFileOutcome::kTornLineCut},
        LastLineCase{"WholeRecordWithoutItsLineEnd", CrLf({kItem}) + kVat, CrLf({kItem, kVat}),
                     SaleFileOutcome::kKept},
        LastLineCase{"LoneCarriageReturnEndsTheLine", CrLf({kItem}) + kVat + "\r", CrLf({kItem}) + kVat + "\r",
                     SaleFileOutcome::kKept}),
    [](const auto& test_info) { return test_info.param.name; });

// An earlier copy under kSetAsideName is left as it was, and the new copy takes the same name with
// -2 appended.
TEST_F(SaleFileCheckTest, SetAsideNeverReplacesAnEarlierOne) {
  dir.Write(kSetAsideName, "an earlier sale");
  dir.Write("SALE.NEW", "");
  const SaleFileCheck check = SetAsideUnusableSaleFile(till);
  EXPECT_EQ(check.set_aside_as, dir.path(std::string(kSetAsideName) + "-2"));
  EXPECT_EQ(dir.Read(kSetAsideName), "an earlier sale");
}

// Lower-case sale.new is not taken for SALE.NEW: the check reports kNoFile and the file stays
// where it is.
TEST_F(SaleFileCheckTest, OnlyTheExactNameCounts) {
  dir.Write("sale.new", "");
  EXPECT_EQ(SetAsideUnusableSaleFile(till).outcome, SaleFileOutcome::kNoFile);
  EXPECT_TRUE(dir.Exists("sale.new"));
}

// SALE.NEW that cannot be moved aside says what stands in its way, or why
// the rename was refused; what is there stays.
TEST_F(SaleFileCheckTest, ASaleFileThatCannotBeSetAsideNamesWhatStandsInTheWay) {
  // Each plant puts a different entry at SALE.NEW; kRefused is a plain empty file whose rename is
  // made to fail instead.
  enum class Plant { kFolder, kLink, kPipe, kRefused };
  struct Case {
    Plant plant;
    const char* problem;
  };
  const Case cases[] = {
      {Plant::kFolder, "SALE.NEW could not be set aside (SALE.NEW: a folder stands at its name)"},
      {Plant::kLink, "SALE.NEW could not be set aside (SALE.NEW: a link or another entry that is no file stands at "
                     "its name)"},
      {Plant::kPipe, "SALE.NEW could not be set aside (SALE.NEW: a link or another entry that is no file stands at "
                     "its name)"},
      {Plant::kRefused, "SALE.NEW could not be set aside (SALE.NEW: permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    // remove_all clears whatever the previous case planted, be it a folder, link or pipe, so each
    // case starts from a free name.
    fs::remove_all(dir.path("SALE.NEW"));
    switch (c.plant) {
      case Plant::kFolder: fs::create_directory(dir.path("SALE.NEW")); break;
      case Plant::kLink: fs::create_symlink(dir.path("elsewhere"), dir.path("SALE.NEW")); break;
      // mkfifo returns 0 on success; a pipe is an entry that is neither a regular file, a folder
      // nor a link.
      case Plant::kPipe: ASSERT_EQ(::mkfifo(dir.path("SALE.NEW").c_str(), 0600), 0); break;
      case Plant::kRefused: dir.Write("SALE.NEW", ""); break;
    }
    // The check is wrapped so that the refused case can run it inside RunWithCallRefused while the
    // others call it directly, with the same expectations.
    const auto check = [&] {
      const SaleFileCheck found = SetAsideUnusableSaleFile(till);
      EXPECT_EQ(found.outcome, SaleFileOutcome::kNotSetAside);
      EXPECT_EQ(found.problem, c.problem);
    };
    // renameat2 is made to fail with EACCES, and the problem text carries that error's
    // description.
    if (c.plant == Plant::kRefused) {
      // The rename refused, as a folder the till's user may not write refuses it.
      EXPECT_TRUE(common_test::RunWithCallRefused(SYS_renameat2, EACCES, check));
    } else {
      check();
    }
    // symlink_status does not follow links, so a dangling link at SALE.NEW still counts; whatever
    // was planted must still be there.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path("SALE.NEW"))));
  }
}

}  // namespace

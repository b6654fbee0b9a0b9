// An account's sale left open at a stop is set aside by the start, and the
// clerk is told once, in a box, whose lines were not saved, what they were
// and where they are kept: after a kill at any point of that start too.
#include "app/account_sale_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/startup_fixture.h"

namespace {

using common_test::CrLf;

constexpr const char* kKeptName = "SALE.NEW.20260305-143205";

const std::string kTabSale = CrLf({R"x("-1","TAB 4 OPENED...(JO)",0,0,3,0,0)x", R"x("101","COKE",1,12.5,3,1,0)x",
                                   R"x("0","VAT",0,1.63,3,0,0)x", R"x("0","ITEMS",0,1,3,0,0)x"});

constexpr const char* kTabNotice =
    "TAB 4 (JO) was open when the till stopped....its lines were not saved on the account:\n"
    "COKE  1  12.50\n"
    "They are kept in the till's data folder as SALE.NEW.20260305-143205";

// One start up to the sale screen; the boxes it showed, each answered OK.
std::vector<std::string> StartOnce(const common_test::TempDataDir& dir) {
  TillRun run(dir);
  for (int n = 0; n < 4; ++n) run.dialogs.QueueAnswer(forms::vbOK);
  run.program.Start();
  db::Recordset logo = run.till.media().OpenRecordset("logo");
  logo.Edit();
  logo.SetField("logo1", basic::Variant(std::string("CORNER CAFE")));
  logo.Update();
  EXPECT_TRUE(run.program.AcceptAgreement());
  run.app.DoEvents();
  return run.dialogs.Messages();
}

TEST(AccountSaleNotice, ATabLeftOpenIsToldOnceAtTheStart) {
  common_test::TempDataDir dir;
  dir.Write("SALE.NEW", kTabSale);
  EXPECT_EQ(StartOnce(dir), std::vector<std::string>{kTabNotice});
  EXPECT_EQ(dir.Read(kKeptName), kTabSale);
  EXPECT_FALSE(dir.Exists("SALE.TELL"));
  EXPECT_TRUE(StartOnce(dir).empty()) << "told again at the next start";
}

struct NoticeCase {
  const char* name;
  std::string lines;
  const char* notice;  // empty: no box
};

class AccountSaleNoticeText : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(AccountSaleNoticeText, NamesTheAccountAndTheLinesRung) {
  common_test::TempDataDir dir;
  dir.Write("SALE.NEW", GetParam().lines);
  const std::vector<std::string> boxes = StartOnce(dir);
  if (*GetParam().notice == '\0') {
    EXPECT_TRUE(boxes.empty());
  } else {
    EXPECT_EQ(boxes, std::vector<std::string>{GetParam().notice});
  }
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_TRUE(dir.Exists(kKeptName));
}

INSTANTIATE_TEST_SUITE_P(
    Sales, AccountSaleNoticeText,
    ::testing::Values(
        NoticeCase{"ATableWithTwoItems",
                   CrLf({R"x("-1","TABLE 2 OPENED...",0,0,3,0,0)x", R"x("102","2   X  CHIPS",2,0,3,0,0)x",
                         R"x("0","@  7.50",0,15,3,0,0)x"}),
                   "TABLE 2 was open when the till stopped....its lines were not saved on the account:\n"
                   "2   X  CHIPS  2\n"
                   "@  7.50  15.00\n"
                   "They are kept in the till's data folder as SALE.NEW.20260305-143205"},
        // The balance brought forward is the account's own already.
        NoticeCase{"AReopenedTab",
                   CrLf({R"x("-1","TAB 1 OPENED...(BOB)",0,0,3,0,0)x", R"x("0","Balance B/F...",0,40,3,0,0)x",
                         R"x("101","COKE",1,12.5,3,1,0)x"}),
                   "TAB 1 (BOB) was open when the till stopped....its lines were not saved on the account:\n"
                   "COKE  1  12.50\n"
                   "They are kept in the till's data folder as SALE.NEW.20260305-143205"},
        // Nothing rung, nothing lost.
        NoticeCase{"NothingRung",
                   CrLf({R"x("-1","TAB 1 OPENED...(BOB)",0,0,3,0,0)x", R"x("0","Balance B/F...",0,40,3,0,0)x"}), ""}),
    [](const auto& info) { return info.param.name; });

// A kill after the start noted the box owed but before the file moved:
// the next start moves it and tells it, under the name it then gets.
TEST(AccountSaleNotice, AKillBeforeTheMoveStillTellsOnce) {
  common_test::TempDataDir dir;
  dir.Write("SALE.NEW", kTabSale);
  dir.Write("SALE.TELL", "SALE.NEW.20260305-120000\r\n");
  EXPECT_EQ(StartOnce(dir), std::vector<std::string>{kTabNotice});
  EXPECT_TRUE(StartOnce(dir).empty());
}

// A kill after the move but before the box: told at the next start, once.
TEST(AccountSaleNotice, AKillAfterTheMoveTellsAtTheNextStart) {
  common_test::TempDataDir dir;
  dir.Write(kKeptName, kTabSale);
  dir.Write("SALE.TELL", std::string(kKeptName) + "\r\n");
  EXPECT_EQ(StartOnce(dir), std::vector<std::string>{kTabNotice});
  EXPECT_EQ(dir.Read(kKeptName), kTabSale);
  EXPECT_TRUE(StartOnce(dir).empty());
}

// A record naming one sale again and again (joined from copies, or
// garbage): the sale is told once, not a box for each line.
TEST(AccountSaleNotice, ASaleNamedOverAndOverIsToldOnce) {
  common_test::TempDataDir dir;
  dir.Write(kKeptName, kTabSale);
  std::string record;
  for (int n = 0; n < 3; ++n) record += std::string(kKeptName) + "\r\n";
  dir.Write("SALE.TELL", record);
  EXPECT_EQ(StartOnce(dir), std::vector<std::string>{kTabNotice});
  EXPECT_FALSE(dir.Exists("SALE.TELL"));
}

// The record names files in the data folder only, and only an account's
// sale is told: anything else named there tells nothing.
TEST(AccountSaleNotice, ARecordNamingNoAccountSaleTellsNothing) {
  common_test::TempDataDir dir;
  dir.Write("SALE.NEW.20260301-100000", CrLf({R"x("101","COKE",1,12.5,3,1,0)x"}));
  dir.Write("SALE.TELL", "SALE.NEW.20260301-100000\r\n../SALE.NEW.1\r\nCONFIG.INI\r\n");
  EXPECT_TRUE(StartOnce(dir).empty());
  EXPECT_FALSE(dir.Exists("SALE.TELL"));
}

}  // namespace

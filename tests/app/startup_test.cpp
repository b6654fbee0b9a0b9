/*
 * Runs the till's start-up end to end through TillProgram, using the fixture's test clock,
 * temporary data directory and scripted dialogs. It covers the splash picture with its timer or
 * key hand-over, and the agreement's load, which makes or upgrades the two databases and takes its
 * title from CONFIG.INI. It then covers the answer: disagreeing ends the program, while agreeing
 * prepares folders and files, checks SALE.NEW and loads the sale screen. Time moves only through
 * clock.Advance followed by app.DoEvents, so timers fire exactly where a test says. Failures show
 * up as messages recorded by the dialog host, each answered in advance with QueueAnswer.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/database_files.h"
#include "platform/forms/keys.h"
#include "platform/forms/user_input.h"
#include "tests/app/startup_fixture.h"
#include "tests/common/fresh_database_copies.h"

namespace {

namespace fs = std::filesystem;
using common_test::CrLf;

// --- Splash ------------------------------------------------------------------

TEST_F(StartupTest, WithoutASplashPictureTheAgreementComesAtOnce) {
  // With no IMAGE/splash.jpg in the empty data directory, Start skips the splash entirely: it is
  // never loaded, and the agreement becomes the active form at once.
  program.Start();
  ASSERT_NE(program.agreement(), nullptr);
  EXPECT_TRUE(program.agreement()->Visible());
  EXPECT_FALSE(program.splash()->IsLoaded());
  EXPECT_FALSE(program.splash()->Visible());
  EXPECT_EQ(app.ActiveForm(), program.agreement());
}

TEST_F(StartupTest, SplashShowsItsPictureForThreeSeconds) {
  dir.Write("IMAGE/splash.jpg", "picture");
  program.Start();
  EXPECT_TRUE(program.splash()->Visible());
  // The path is compared with the fixture's own path for the written file, so the splash shows the
  // file it found in this data directory.
  EXPECT_EQ(program.splash()->Image1.GetPicture().Path(), dir.path("IMAGE/splash.jpg").string());
  EXPECT_EQ(program.agreement(), nullptr);

  // 2999 ms leaves the splash one millisecond short of its three seconds; the following Advance(1)
  // reaches 3000, and only the DoEvents after it lets the timer hand over.
  clock.Advance(2999);
  app.DoEvents();
  EXPECT_EQ(program.agreement(), nullptr);

  clock.Advance(1);
  app.DoEvents();
  ASSERT_NE(program.agreement(), nullptr);
  EXPECT_TRUE(program.agreement()->Visible());
  EXPECT_FALSE(program.splash()->IsLoaded());
}

TEST_F(StartupTest, AKeyOnTheSplashHandsOverOnce) {
  // Only the folder's letter case differs from IMAGE; the next test shows the file name itself
  // must match exactly.
  dir.Write("image/splash.jpg", "picture");  // the folder in any letter case
  program.Start();
  clock.Advance(1000);
  app.DoEvents();
  ASSERT_TRUE(forms::PressKey(app, *forms::KeyByName("A")));
  app.DoEvents();
  Dialog* agreement = program.agreement();
  ASSERT_NE(agreement, nullptr);
  EXPECT_FALSE(program.splash()->IsLoaded());

  clock.Advance(5000);  // the splash's timer is stopped: no second hand-over
  app.DoEvents();
  EXPECT_EQ(program.agreement(), agreement);
}

TEST_F(StartupTest, APictureUnderAnotherLetterCaseIsNoSplash) {
  // The folder matches but SPLASH.JPG does not match splash.jpg, so Start goes straight to the
  // agreement.
  dir.Write("IMAGE/SPLASH.JPG", "picture");
  program.Start();
  ASSERT_NE(program.agreement(), nullptr);
  EXPECT_FALSE(program.splash()->IsLoaded());
}

// --- Agreement load --------------------------------------------------------

TEST_F(StartupTest, AgreementLoadMakesTheDatabasesOfAnEmptyDataDirectory) {
  program.Start();
  EXPECT_TRUE(fs::exists(VeldoDatabasePath(dir.data())));
  EXPECT_TRUE(fs::exists(MediaDatabasePath(dir.data())));
  EXPECT_TRUE(till.databases_open());
  // Databases made from nothing leave clerk_number at 999 and, without CONFIG.INI, the agreement
  // title at its default.
  EXPECT_EQ(till.state.clerk_number, 999);
  EXPECT_EQ(program.agreement()->Label2.Caption(), "VELDO SOFTWARE");
  EXPECT_EQ(program.agreement()->Caption(), "User Agreement ");
  EXPECT_TRUE(dialogs.Messages().empty());
}

// One parameter row: name becomes the test's suffix, config is the CRLF-joined CONFIG.INI text,
// and title is the expected Label2 caption.
struct TitleCase {
  const char* name;
  std::string config;
  const char* title;
};

class AgreementTitleTest : public StartupTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(AgreementTitleTest, ComesFromTheLastLogoLine) {
  dir.Write("CONFIG.INI", GetParam().config);
  program.Start();
  EXPECT_EQ(program.agreement()->Label2.Caption(), GetParam().title);
}

// LaterLineWins shows that another key between two LOGO lines does not matter and the second value
// wins. A blank before '=' or a leading ';' yields no LOGO key, so the default stays. LOGO= with
// nothing after sets an empty title rather than falling back to the default.
INSTANTIATE_TEST_SUITE_P(
    Config, AgreementTitleTest,
    ::testing::Values(TitleCase{"OneLine", CrLf({"LOGO=CORNER CAFE"}), "CORNER CAFE"},
                      TitleCase{"LaterLineWins", CrLf({"LOGO=FIRST", "POSUPDATE=5", "LOGO=SECOND"}), "SECOND"},
                      TitleCase{"BlankBeforeEquals", CrLf({"LOGO =CORNER CAFE"}), "VELDO SOFTWARE"},
                      TitleCase{"CommentLine", CrLf({";LOGO=CORNER CAFE"}), "VELDO SOFTWARE"},
                      TitleCase{"EmptyValue", CrLf({"LOGO="}), ""}),
    [](const auto& test_info) { return test_info.param.name; });

// CONFIG.INI is matched by exact name, so config.ini is never read.
TEST_F(StartupTest, AConfigFileUnderAnotherNameSetsNoTitle) {
  dir.Write("config.ini", CrLf({"LOGO=CORNER CAFE"}));
  program.Start();
  EXPECT_EQ(program.agreement()->Label2.Caption(), "VELDO SOFTWARE");
}

TEST_F(StartupTest, ADatabaseThatCannotBeOpenedEndsTheStartWithAMessage) {
  // Fresh databases are copied in first so that only media.mdb is unusable; the queued vbOK
  // answers the single message box.
  common_test::CopyOfFreshDatabases(dir.data());
  dir.Write("media.mdb", "this is not a database");
  dialogs.QueueAnswer(forms::vbOK);
  program.Start();
  const std::vector<std::string> messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("The databases could not be opened or brought up to date:")) << messages[0];
  EXPECT_FALSE(program.Running());
  EXPECT_EQ(program.sale_screen(), nullptr);
  // The unusable file is left byte for byte, so the failed open or upgrade writes nothing over it.
  EXPECT_EQ(dir.Read("media.mdb"), "this is not a database");
}

// --- The answer ----------------------------------------------------------------

TEST_F(StartupTest, DisagreeingEndsTheProgramWithoutTouchingTheDataDirectory) {
  program.Start();
  ASSERT_TRUE(forms::ClickControl(program.agreement()->CancelButton));
  app.DoEvents();
  EXPECT_FALSE(program.Running());
  EXPECT_EQ(program.sale_screen(), nullptr);
  for (const char* name : {"JNL", "STORAGE", "RECEIPT", "reports", "CONFIG.INI", "BUTTONS.INF"}) {
    EXPECT_FALSE(dir.Exists(name)) << name;
  }
  EXPECT_TRUE(fs::exists(VeldoDatabasePath(dir.data())));  // the load's work stays
}

TEST_F(StartupTest, TheCloseBoxDisagrees) {
  program.Start();
  // Closing the agreement window ends the program just as Cancel does, with no DoEvents needed.
  ASSERT_TRUE(forms::CloseForm(*program.agreement()));
  EXPECT_FALSE(program.Running());
  EXPECT_EQ(program.sale_screen(), nullptr);
}

TEST_F(StartupTest, AgreeingPreparesTheDataDirectoryAndShowsTheSaleScreen) {
  program.Start();
  // Must come after Start, because the agreement's load creates the media database it edits, and
  // before AcceptAgreement, because the sale screen needs the store name to finish loading.
  SetStoreName("CORNER CAFE");
  ASSERT_TRUE(program.AcceptAgreement());
  app.DoEvents();

  EXPECT_FALSE(program.agreement()->IsLoaded());
  ASSERT_NE(program.sale_screen(), nullptr);
  EXPECT_TRUE(program.sale_screen()->Visible());
  EXPECT_TRUE(program.Running());
  for (const char* folder : {"JNL", "TAB", "log", "OUT", "reports", "RECEIPT", "STORAGE", "IN", "NEW/POS2"}) {
    EXPECT_TRUE(fs::is_directory(dir.path(folder))) << folder;
  }
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "0\r\n");
  const std::string buttons = dir.Read("BUTTONS.INF");
  // Counting newline characters checks that the whole default button file was written, without
  // fixing its contents.
  EXPECT_EQ(std::count(buttons.begin(), buttons.end(), '\n'), 55);
  EXPECT_NE(dir.Read("CONFIG.INI").find("LEAVE_A_LINE"), std::string::npos);
}

TEST_F(StartupTest, AgreeingSetsADamagedSaleAsideBeforeTheSaleScreenLoads) {
  // The short line here sits in the middle, not at the end, so the whole file is set aside and
  // nothing of the sale comes back.
  const std::string damaged = CrLf({R"x("101","COKE",1,12.5,3,1,0)x", R"("0","VAT")", R"x("0","VAT",0,1.63,3,0,0)x"});
  dir.Write("SALE.NEW", damaged);
  program.Start();
  SetStoreName("CORNER CAFE");
  ASSERT_TRUE(program.AcceptAgreement());
  app.DoEvents();
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  // The set-aside copy's suffix comes from the test clock: 2026-03-05 14:32:05 gives
  // 20260305-143205. The log name is day, month and year with no leading zero on the day: 5032026.
  EXPECT_EQ(dir.Read("SALE.NEW.20260305-143205"), damaged);
  EXPECT_TRUE(dir.Read("log/5032026.txt").starts_with("Sale.new Deleted due to corruption  5032026 14:32:05\r\n"));
}

// A power cut or a full disk can leave the last line torn: the sale comes
// back without it, and a copy of the file as found is kept.
TEST_F(StartupTest, AgreeingCutsATornLastLineAndTheSaleComesBack) {
  const std::string whole = CrLf({R"x("101","COKE",1,12.5,3,1,0)x", R"x("0","VAT",0,1.63,3,0,0)x"});
  // Only the trailing fragment without its closing quote and CRLF is cut; the two whole lines are
  // written back as SALE.NEW.
  dir.Write("SALE.NEW", whole + R"("102","WAT)");
  program.Start();
  SetStoreName("CORNER CAFE");
  ASSERT_TRUE(program.AcceptAgreement());
  app.DoEvents();
  EXPECT_EQ(dir.Read("SALE.NEW"), whole);
  EXPECT_EQ(dir.Read("SALE.NEW.20260305-143205"), whole + R"("102","WAT)");
  EXPECT_TRUE(dir.Read("log/5032026.txt").starts_with("Sale.new torn last line set aside  5032026 14:32:05\r\n"));
  ASSERT_NE(program.sale_screen(), nullptr);
  // Row 1, column 1 holding the first line's description shows the sale screen loaded the cut
  // file, and balance_due shows its total was rebuilt.
  EXPECT_EQ(program.sale_screen()->grid.TextMatrix(1, 1), "COKE");
  EXPECT_EQ(till.state.balance_due, basic::Currency::FromRaw(125000));
}

TEST_F(StartupTest, WorkThatCannotBeDoneIsReportedAndTheSaleScreenStillOpens) {
  // A plain file where the STORAGE folder belongs makes that folder's creation fail. The failure
  // is both shown and logged, the file is left as it was, and the sale screen still loads.
  dir.Write("STORAGE", "a file where the folder belongs");
  program.Start();
  SetStoreName("CORNER CAFE");
  dialogs.QueueAnswer(forms::vbOK);
  ASSERT_TRUE(program.AcceptAgreement());
  app.DoEvents();
  ASSERT_FALSE(dialogs.Messages().empty());
  EXPECT_TRUE(dialogs.Messages()[0].starts_with("Some start-up work could not be done:\nSTORAGE\\: "))
      << dialogs.Messages()[0];
  EXPECT_NE(dir.Read("log/5032026.txt").find("Start-up: STORAGE\\: "), std::string::npos);
  EXPECT_NE(program.sale_screen(), nullptr);
  EXPECT_EQ(dir.Read("STORAGE"), "a file where the folder belongs");
}

// CONFIG.INI that cannot be brought up to date is named with what stands
// at its name.
TEST_F(StartupTest, AConfigFileThatCannotBeWrittenIsNamedWithWhatStandsThere) {
  // A folder at CONFIG.INI's name stops the update, and the message names what stands there.
  std::filesystem::create_directories(dir.path("CONFIG.INI"));
  program.Start();
  SetStoreName("CORNER CAFE");
  dialogs.QueueAnswer(forms::vbOK);
  ASSERT_TRUE(program.AcceptAgreement());
  app.DoEvents();
  ASSERT_FALSE(dialogs.Messages().empty());
  EXPECT_NE(dialogs.Messages()[0].find(
                "\nCONFIG.INI could not be brought up to date (CONFIG.INI: a folder stands at its name)"),
            std::string::npos)
      << dialogs.Messages()[0];
  EXPECT_NE(program.sale_screen(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path("CONFIG.INI")));
}

TEST_F(StartupTest, AcceptingNeedsTheAgreementUp) {
  dir.Write("IMAGE/splash.jpg", "picture");
  program.Start();
  // AcceptAgreement returns false while the splash is up, because no agreement exists yet to
  // accept.
  EXPECT_FALSE(program.AcceptAgreement());  // still on the splash
}

}  // namespace

namespace {

TEST_F(StartupTest, ASecondCopyOnTheSameDataDirectoryIsRefusedAndTouchesNothing) {
  program.Start();
  ASSERT_TRUE(program.Running());
  // Written after the first copy started, this file plays a tab that copy holds open; the refused
  // second start must leave it in place.
  dir.Write("SALE.NEW", common_test::CrLf({R"x("-1","TAB 4 OPENED...(JO)",0,0,3,0,0)x"}));

  forms::ScriptedDialogHost second_dialogs;
  forms::Application second_app{clock, second_dialogs, "orvex"};
  Till second_till{dir.data(), clock, TillServices{printers, spooler}};
  TillProgram second{second_app, second_till};
  second_dialogs.QueueAnswer(forms::vbOK);
  // The second program shares the clock, printers and data directory but has its own application,
  // dialogs and till. It is refused before any splash is made, shows its one message and leaves
  // the first copy running.
  second.Start();

  EXPECT_EQ(second_dialogs.Messages(), std::vector<std::string>{"Aplication is already running...."});
  EXPECT_FALSE(second.Running());
  EXPECT_EQ(second.splash(), nullptr);
  EXPECT_TRUE(dir.Exists("SALE.NEW"));  // the first copy's open tab stays
  EXPECT_TRUE(program.Running());
}

}  // namespace

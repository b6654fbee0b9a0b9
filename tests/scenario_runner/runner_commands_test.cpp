// The runner's commands and expectations on a tiny program: a scenario that
// uses them all runs green, and each expectation reports what it found.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/scenario_runner/runner_test_support.h"
#include "tools/orvex-scenario/read_back_obstacle.h"

namespace scenario_test {
namespace {

using RunnerCommandsTest = ScenarioRunnerTest;

// One scenario uses every command and each form of expect on the Tiny program. Its lines depend on
// the ones before them, such as the typed name, the scripted replies and the ticker's count, so
// moving a line can turn the run red.
TEST_F(RunnerCommandsTest, EveryCommandRunsGreenOnTheTinyProgram) {
  // Worked values: "ANN LEE" is 7 characters, so SelStart is 7 after Enter, and Home then
  // Shift+End selects 7. wait 3500 with a one-second ticker gives 3 ticks, and tick adds a fourth.
  // &HFFFF& and 65535 are the same colour written two ways. answer and input set the reply before
  // the click that raises the dialog. After Tiny.popup, the lines run while the modal form is up,
  // which is why Tiny.shown reads NO NAME until Modal.close.
  const Outcome outcome = Run(R"(# the whole command set, once
clock   2026-03-05 14:32:05
printer "KP1 Kitchen"                   # a second printer; the first stays the default
start                                   # shows the form Tiny
expect  caption Tiny "TINY"
expect  msg none

answer  OK                              # an empty name is refused
click   Tiny.greet
expect  msg "ENTER A NAME"

type    Tiny.entry "ANN LEE"
key     Tiny.entry Enter
expect  caption Tiny.shown "HELLO ANN LEE"
expect  text Tiny.entry "ANN LEE"
expect  property Tiny.entry SelStart 7
expect  focus Tiny.entry
key     Home Shift+End
expect  property Tiny.entry SelLength 7
expect  file NAMES.TXT exists
expect  file names.txt line 1 "ANN LEE"
expect  file NAMES.TXT
ANN LEE
end
expect  file OTHER.TXT missing
expect  printed count 1
expect  printed 1 line 2 "ANN LEE"
expect  printed 1 contains "HELLO"
expect  printed 1 printer "Receipt Printer"
expect  printed 1
HELLO
ANN LEE
end
expect  raw count 1
expect  raw 1 bytes 1B 70 00 19 FA
expect  raw 1 printer "Receipt Printer"
expect  raw 1 name drawer

expect  backcolor Tiny.greet &HFFFF&
expect  backcolor Tiny.greet 65535
expect  enabled Tiny.locked false
expect  visible Tiny.greet true

select  Tiny.choices 1
expect  caption Tiny.shown COFFEE
dblclick Tiny.choices 2
expect  caption Tiny.shown "PICKED JUICE"
expect  items Tiny.choices TEA COFFEE JUICE
expect  cell Tiny.grid 1 1 COKE
click   Tiny.grid 1 1
expect  caption Tiny.shown COKE

answer  Yes
input   BOB
click   Tiny.ask
expect  msg "SAVE?"
expect  caption Tiny.shown "SAVED BOB"
answer  yes
input   cancel
click   Tiny.ask
expect  msg "SAVE?"
expect  caption Tiny.shown "NO NAME"

wait    3500                            # the ticker fires each second
expect  caption Tiny.ticks 3
tick    Tiny.ticker
expect  caption Tiny.ticks 4

click   Tiny.popup                      # a modal form: the next lines work it
type    Modal.note "A NOTE"
expect  caption Tiny.shown "NO NAME"    # Show vbModal has not returned yet
click   Modal.close
expect  caption Tiny.shown "BACK A NOTE"
answer  OK                              # a prompt of two lines
click   Tiny.warn
expect  msg
PAPER LOW
CHANGE THE ROLL
end
expect  state sale_item_count 1
expect  folder C:\VELDO exists

answer  OK                              # a second copy is refused
second-copy
expect  msg "TINY IS RUNNING"
restart                                 # closed and started again
expect  caption Tiny.shown ""
expect  dialogs none-pending
)");
  // A green run reports one line only: the scenario file's path, test.scn in folder_, followed by
  // ": passed", with no failure lines before it.
  EXPECT_EQ(outcome.report, (folder_ / "test.scn").string() + ": passed\n");
  EXPECT_EQ(outcome.exit_code, scenario::kScenarioPassed);
}

// An offline printer: its drawn and raw jobs are refused and not kept,
// until it takes jobs again; only an installed printer can refuse.
TEST_F(RunnerCommandsTest, APrinterThatRefusesKeepsNoJobUntilItTakesJobsAgain) {
  // While Receipt Printer refuses, both the drawn count and the raw count stay at 0. Once it takes
  // jobs again, the next click brings each count to 1, not 2, so the refused job was not kept.
  // Refusing KP1 Kitchen leaves the count rising to 2, because Tiny.greet prints to Receipt
  // Printer.
  const Outcome outcome = Run(R"(printer "KP1 Kitchen"
printer "Receipt Printer" refuses
start
type    Tiny.entry ANN
click   Tiny.greet
expect  printed count 0
expect  raw count 0
printer "Receipt Printer" takes
click   Tiny.greet
expect  printed count 1
expect  raw count 1
printer "KP1 Kitchen" refuses
click   Tiny.greet
expect  printed count 2
)");
  EXPECT_EQ(outcome.report, (folder_ / "test.scn").string() + ": passed\n");
  const Outcome unknown = Run("printer Nowhere refuses\n");
  EXPECT_EQ(unknown.exit_code, scenario::kScenarioFailed);
  EXPECT_EQ(unknown.report, Line(1, "printer Nowhere refuses: the printer \"Nowhere\" is not installed") +
                                (folder_ / "test.scn").string() + ": 1 failure\n");
}

// read-back takes SALE.NEW and a folder, a link or a pipe, for an instant
// or to stay; anything else ends the run, naming what it wanted.
TEST_F(RunnerCommandsTest, ReadBackRefusesWhatItCannotPlant) {
  const struct {
    const char* line;
    const char* said;
  } cases[] = {
      {"read-back SALE.OLD folder instant", "read-back SALE.OLD folder instant: only SALE.NEW is read back, not \"SALE.OLD\""},
      {"read-back SALE.NEW rock instant",
       "read-back SALE.NEW rock instant: a folder, a link or a pipe stands at SALE.NEW, not \"rock\""},
      {"read-back SALE.NEW pipe ever", "read-back SALE.NEW pipe ever: it stands there for an instant or stays, not \"ever\""},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Run(std::string(c.line) + "\n");
    EXPECT_EQ(outcome.exit_code, scenario::kScenarioFailed) << c.line;
    EXPECT_EQ(outcome.report, Line(1, c.said) + (folder_ / "test.scn").string() + ": 1 failure\n") << c.line;
  }
  // The accepted form is the file, then the kind, then instant or stays; a link that stays passes.
  EXPECT_EQ(Run("read-back SALE.NEW link stays\n").exit_code, scenario::kScenarioPassed);
}

// The obstacle stands where the file was, which waits beside the data
// directory, and goes again with the file put back whole.
TEST_F(RunnerCommandsTest, ReadBackObstacleHoldsTheFileAsideAndPutsItBack) {
  namespace fs = std::filesystem;
  // SALE.NEW sits in the data folder under folder_. It is held aside in a separate held folder, so
  // the obstacle can take its name while the file waits.
  const fs::path sale = folder_ / "data" / "SALE.NEW";
  const fs::path held = folder_ / "held" / "SALE.NEW";
  const std::pair<scenario::ReadBackObstacle::Kind, fs::file_type> kinds[] = {
      {scenario::ReadBackObstacle::Kind::kFolder, fs::file_type::directory},
      {scenario::ReadBackObstacle::Kind::kLink, fs::file_type::symlink},
      {scenario::ReadBackObstacle::Kind::kPipe, fs::file_type::fifo},
  };
  // For each kind, a fresh one-line SALE.NEW is written and the obstacle is planted.
  // symlink_status checks the kind at SALE.NEW without following a link.
  for (const auto& [kind, type] : kinds) {
    fs::create_directories(sale.parent_path());
    { std::ofstream(sale) << "\"1\",\"ESPRESSO\",1,18,1,0,0\r\n"; }
    scenario::PlantReadBackObstacle({kind, true}, sale, held);
    EXPECT_EQ(fs::symlink_status(sale).type(), type);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(held)));
    // After clearing, the first line read back ends in \r, because getline splits on \n alone.
    // This shows the file's bytes came back unchanged.
    scenario::ClearReadBackObstacle(sale, held);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(sale)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(held)));
    std::ifstream back(sale);
    std::string line;
    std::getline(back, line);
    EXPECT_EQ(line, "\"1\",\"ESPRESSO\",1,18,1,0,0\r");
    // Removing the file lets the next kind start from a newly written SALE.NEW.
    fs::remove(sale);
  }
}

// Each expectation that does not hold names its line, what it looked at,
// what it wanted and what it found; the run goes on after it.
struct FailingCase {
  const char* expectation;
  const char* report;
};

class FailingExpectationTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(FailingExpectationTest, NamesTheLineAndBothValues) {
  const FailingCase& failing = GetParam();
  const Outcome outcome = Run(std::string("start\ntype Tiny.entry ANN\nkey Enter\n") + failing.expectation +
                              "\nexpect caption Tiny.shown \"HELLO ANN\"\n");
  EXPECT_EQ(outcome.exit_code, scenario::kScenarioFailed);
  EXPECT_EQ(outcome.report,
            Line(4, failing.report) + (folder_ / "test.scn").string() + ": 1 failure\n");
}

// After ANN is typed, SelStart is 3, the name's length. Printed text shows its newlines escaped as
// \n. True and False come quoted, while backcolor and focus come unquoted. The grid is 2 by 2, so
// row 5 is outside it. A list item keeps its full text, such as "ANNA | 120.00".
INSTANTIATE_TEST_SUITE_P(
    Expectations, FailingExpectationTest,
    ::testing::Values(
        FailingCase{"expect text Tiny.entry \"BOB\"", "expect text Tiny.entry: wanted \"BOB\", got \"ANN\""},
        FailingCase{"expect caption Tiny.shown \"HELLO\"",
                    "expect caption Tiny.shown: wanted \"HELLO\", got \"HELLO ANN\""},
        FailingCase{"expect visible Tiny.greet false", "expect visible Tiny.greet: wanted \"False\", got \"True\""},
        FailingCase{"expect enabled Tiny.locked true", "expect enabled Tiny.locked: wanted \"True\", got \"False\""},
        FailingCase{"expect backcolor Tiny.greet &HFF&", "expect backcolor Tiny.greet: wanted &HFF&, got &HFFFF&"},
        FailingCase{"expect property Tiny.entry SelStart 1",
                    "expect property Tiny.entry SelStart: wanted \"1\", got \"3\""},
        FailingCase{"expect focus Tiny.greet", "expect focus: wanted Tiny.greet, got Tiny.entry"},
        FailingCase{"expect cell Tiny.grid 1 1 PEPSI",
                    "expect cell Tiny.grid 1 1: wanted \"PEPSI\", got \"COKE\""},
        FailingCase{"expect cell Tiny.grid 5 0 X",
                    "expect cell Tiny.grid 5 0: there is no such cell: the grid has 2 rows and 2 columns"},
        FailingCase{"expect items Tiny.choices TEA COFFEE",
                    "expect items Tiny.choices: wanted \"TEA\" \"COFFEE\", got \"TEA\" \"COFFEE\" \"JUICE\""},
        FailingCase{"expect items Tiny.sales ANNA BEN",
                    "expect items Tiny.sales: wanted \"ANNA\" \"BEN\", got \"ANNA | 120.00\" \"BEN\""},
        FailingCase{"expect msg \"HELLO\"", "expect msg: no message box came (0 so far, all checked)"},
        FailingCase{"expect file NAMES.TXT line 1 \"BOB\"",
                    "expect file NAMES.TXT line 1: wanted \"BOB\", got \"ANN\""},
        FailingCase{"expect file NAMES.TXT line 2 \"BOB\"",
                    "expect file NAMES.TXT line 2: there is no such line: the file has 1 lines"},
        FailingCase{"expect file NAMES.TXT missing", "expect file NAMES.TXT: the file is there"},
        FailingCase{"expect file SALE.NEW line 1 \"x\"", "expect file SALE.NEW: there is no such file"},
        FailingCase{"expect printed count 2", "expect printed count: wanted 2, got 1"},
        FailingCase{"expect printed 1 line 1 \"GOODBYE\"",
                    "expect printed 1 line 1: wanted \"GOODBYE\", got \"HELLO\""},
        FailingCase{"expect printed 1 contains \"BOB\"",
                    "expect printed 1: wanted it to contain \"BOB\", got \"HELLO\\nANN\\n\""},
        FailingCase{"expect printed 2 contains \"ANN\"", "expect printed 2: there is no such document: 1 so far"},
        FailingCase{"expect raw 1 bytes 1B 70 00", "expect raw 1 bytes: wanted 1B 70 00, got 1B 70 00 19 FA"},
        FailingCase{"expect raw 1 printer Kitchen", "expect raw 1 printer: wanted \"Kitchen\", got \"Receipt Printer\""},
        FailingCase{"expect raw 1 name \"LABEL PRINTER\"", "expect raw 1 name: wanted \"LABEL PRINTER\", got \"drawer\""},
        FailingCase{"expect text Tiny.nothing \"x\"", "expect text Tiny.nothing: there is no form or control Tiny.nothing"},
        FailingCase{"expect db media.mdb media 1 VAT 14", "expect db media.mdb: there is no database file media.mdb"}));

}  // namespace
}  // namespace scenario_test

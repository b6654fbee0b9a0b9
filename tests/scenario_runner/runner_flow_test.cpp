// How a run goes: faulty lines stop it before it starts, a command that
// cannot be carried out ends it, an unexpected dialog names its line, and
// --keep leaves the data directory behind.
#include "tests/scenario_runner/runner_test_support.h"

namespace scenario_test {
namespace {

using RunnerFlowTest = ScenarioRunnerTest;

// Faults found while reading the file are all reported together, and kScenarioNotRun says no
// command was carried out.
TEST_F(RunnerFlowTest, FaultyLinesAreAllReportedAndNothingRuns) {
  const Outcome outcome = Run(
      "file NAMES.TXT\n"
      "ANN\n"
      "end\n"
      "clik Tiny.greet\n"
      "expect colour Tiny.greet 1\n"
      "select Tiny.choices\n"
      "type Tiny.entry \"ANN\n"
      "file LAST.TXT\n"
      "no end\n");
  EXPECT_EQ(outcome.exit_code, scenario::kScenarioNotRun);
  EXPECT_EQ(outcome.report, Line(7, "a quote is not closed") +
                                Line(8, "the lines of this block have no \"end\" line") +
                                Line(4, "unknown command \"clik\"") +
                                Line(5, "unknown command \"expect colour\"") +
                                Line(6, "usage: select LIST INDEX") + (folder_ / "test.scn").string() + ": not run\n");
}

TEST_F(RunnerFlowTest, AnUnexpectedDialogNamesItsLineAndEndsTheRun) {
  const Outcome outcome = Run(
      "start\n"
      "click Tiny.greet\n"
      "expect caption Tiny.shown \"never checked\"\n");
  EXPECT_EQ(outcome.exit_code, scenario::kScenarioFailed);
  EXPECT_EQ(outcome.report, Line(2, "click Tiny.greet: unexpected message box \"ENTER A NAME\" with no answer queued") +
                                (folder_ / "test.scn").string() + ": 1 failure\n");
}

TEST_F(RunnerFlowTest, AModalFormLeftOpenAtTheEndIsAFailureOfTheLineThatOpenedIt) {
  const Outcome outcome = Run("start\nclick Tiny.popup\ntype Modal.note X\n");
  EXPECT_EQ(outcome.exit_code, scenario::kScenarioFailed);
  EXPECT_EQ(outcome.report,
            Line(2, "click Tiny.popup: unexpected modal form \"Modal\" is open with nothing queued to work it") +
                (folder_ / "test.scn").string() + ": 1 failure\n");
}

TEST_F(RunnerFlowTest, ACommandThatCannotBeCarriedOutEndsTheRun) {
  struct Case {
    const char* command;
    const char* report;
  };
  const Case cases[] = {
      {"click Tiny.locked", "click Tiny.locked: Tiny.locked cannot take input now (hidden, disabled or under a modal form)"},
      {"click Tiny.nothing", "click Tiny.nothing: there is no control Tiny.nothing"},
      {"select Tiny.choices 3", "select Tiny.choices 3: there is no entry 3 in Tiny.choices, which has 3"},
      {"select Tiny.greet 0", "select Tiny.greet 0: Tiny.greet has no entries to select"},
      {"key Tiny.entry Fnord", "key Tiny.entry Fnord: there is no key \"Fnord\""},
      {"answer Maybe", "answer Maybe: there is no button \"Maybe\""},
      {"tick Tiny.greet", "tick Tiny.greet: Tiny.greet is not a timer"},
      {"wait soon", "wait soon: the wait must be a whole number, not \"soon\""},
      {"data fixtures/none", "data fixtures/none: data must come before file, db and start"},
      {"clock tomorrow", "clock tomorrow: wanted a date and time as 2026-03-05 14:32:05, not \"tomorrow\""},
      {"file ..\\outside.txt\nend", "file ..\\outside.txt: \"..\\outside.txt\" is no file of the data directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const Outcome outcome = Run(std::string("start\n") + c.command + "\nexpect caption Tiny.shown \"never\"\n");
    EXPECT_EQ(outcome.exit_code, scenario::kScenarioFailed);
    EXPECT_EQ(outcome.report, Line(2, c.report) + (folder_ / "test.scn").string() + ": 1 failure\n");
  }
}

TEST_F(RunnerFlowTest, StartWithoutAProgramIsAFailure) {
  Write("test.scn", "start\n");
  std::ostringstream report;
  EXPECT_EQ(scenario::RunScenarioFile(folder_ / "test.scn", nullptr, {}, report), scenario::kScenarioFailed);
  EXPECT_EQ(report.str(), Line(1, "start: this runner has no program to start") +
                              (folder_ / "test.scn").string() + ": 1 failure\n");
}

TEST_F(RunnerFlowTest, MessagesAreCheckedInTheOrderTheyCame) {
  const Outcome outcome = Run(
      "start\n"
      "answer OK\n"
      "click Tiny.greet\n"
      "answer No\n"
      "click Tiny.ask\n"
      "expect msg \"ENTER A NAME\"\n"
      "expect msg none\n"
      "expect msg \"SAVE?\"\n");
  EXPECT_EQ(outcome.report, Line(7, "expect msg: wanted no message box, got \"SAVE?\"") +
                                Line(8, "expect msg: no message box came (2 so far, all checked)") +
                                (folder_ / "test.scn").string() + ": 2 failures\n");
}

TEST_F(RunnerFlowTest, APromptOfSeveralLinesIsShownOnOneReportLine) {
  const Outcome outcome = Run(
      "start\n"
      "answer OK\n"
      "click Tiny.warn\n"
      "expect msg \"PAPER LOW\"\n"
      "answer OK\n"
      "click Tiny.warn\n"
      "expect msg\n"
      "PAPER LOW\n"
      "end\n");
  // The prompt holds two lines joined by CR LF. The quoted form compares the whole prompt and
  // shows the CR LF escaped. The block form compares line by line and reports the extra second
  // line.
  EXPECT_EQ(outcome.report,
            Line(4, "expect msg: wanted \"PAPER LOW\", got \"PAPER LOW\\r\\nCHANGE THE ROLL\"") +
                Line(7, "expect msg: wanted 1 lines, got 2 (line 2 is extra: \"CHANGE THE ROLL\")") +
                (folder_ / "test.scn").string() + ": 2 failures\n");
}

TEST_F(RunnerFlowTest, AnAnswerNobodyAskedForIsReportedOnRequest) {
  const Outcome outcome = Run("start\nanswer Yes\ninput BOB\nexpect dialogs none-pending\n");
  // Both answer Yes and input BOB stay queued with nothing asking for them, so the count is 2.
  EXPECT_EQ(outcome.report, Line(4, "expect dialogs none-pending: 2 queued answer(s) were never asked for") +
                                (folder_ / "test.scn").string() + ": 1 failure\n");
}

TEST_F(RunnerFlowTest, WaitFiresEachIntervalThatFallsDueAndMovesTheClock) {
  // The ticks caption counts timer firings. Waiting 999 brings none, 1 more brings the first, and
  // 10000 more brings ten, for 11; this fits one firing for each 1000 of wait.
  const Outcome outcome = Run(
      "clock 2026-03-05 14:32:05\n"
      "start\n"
      "wait 999\n"
      "expect caption Tiny.ticks \"\"\n"
      "wait 1\n"
      "expect caption Tiny.ticks 1\n"
      "wait 10000\n"
      "expect caption Tiny.ticks 11\n");
  EXPECT_EQ(outcome.report, (folder_ / "test.scn").string() + ": passed\n");
}

TEST_F(RunnerFlowTest, KeepLeavesTheDataDirectoryBehind) {
  const std::filesystem::path kept = folder_ / "kept";
  scenario::RunOptions options;
  // keep_directory names where the data directory is left. A block's lines are written ending in
  // CR LF, and NAMES.TXT is written by the click.
  options.keep_directory = kept;
  const Outcome outcome = Run("file CONFIG.INI\nLOGO=SHOP\nend\nstart\ntype Tiny.entry ANN\nclick Tiny.greet\n", options);
  EXPECT_EQ(outcome.exit_code, scenario::kScenarioPassed) << outcome.report;
  EXPECT_EQ(Read(kept / "CONFIG.INI"), "LOGO=SHOP\r\n");
  EXPECT_EQ(Read(kept / "NAMES.TXT"), "ANN\r\n");

  // A second run does not overwrite what the first one kept.
  const Outcome again = Run("start\n", options);
  // The kept directory is already there, so the second run is refused as not run and leaves the
  // first run's files alone.
  EXPECT_EQ(again.exit_code, scenario::kScenarioNotRun);
  EXPECT_EQ(Read(kept / "NAMES.TXT"), "ANN\r\n");
}

TEST_F(RunnerFlowTest, DataCopiesAFixtureFolderFromBesideTheScenario) {
  Write("fixtures/shop/CONFIG.INI", "LOGO=SHOP\r\n");
  Write("fixtures/shop/reports/curr_rcpt.txt", "12\r\n");
  const Outcome outcome = Run(
      "data fixtures/shop\n"
      "expect file config.ini line 1 LOGO=SHOP\n"
      "expect file REPORTS\\CURR_RCPT.TXT line 1 12\n"
      "expect file C:\\VELDO\\reports\\curr_rcpt.txt exists\n");
  EXPECT_EQ(outcome.report, (folder_ / "test.scn").string() + ": passed\n");
  // The fixture itself is left as it was.
  EXPECT_EQ(Read(folder_ / "fixtures/shop/CONFIG.INI"), "LOGO=SHOP\r\n");
}

TEST_F(RunnerFlowTest, AWholeFileMustEndEachLineInCrLf) {
  Write("fixtures/lf/NOTES.TXT", "ONE\nTWO\n");
  const Outcome outcome = Run(
      "data fixtures/lf\n"
      "expect file NOTES.TXT\n"
      "ONE\n"
      "TWO\n"
      "end\n"
      "expect file NOTES.TXT\n"
      "ONE\n"
      "THREE\n"
      "end\n"
      "expect file NOTES.TXT\n"
      "ONE\n"
      "end\n");
  EXPECT_EQ(outcome.report,
            Line(2, "expect file NOTES.TXT: the lines are right, but not written as UTF-8 lines each ending in CR LF") +
                Line(6, "expect file NOTES.TXT: line 2: wanted \"THREE\", got \"TWO\"") +
                Line(10, "expect file NOTES.TXT: wanted 1 lines, got 2 (line 2 is extra: \"TWO\")") +
                (folder_ / "test.scn").string() + ": 3 failures\n");
}

}  // namespace
}  // namespace scenario_test

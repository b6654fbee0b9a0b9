// Message boxes: checked by title and buttons as well as by prompt, and held
// up while the commands that follow look at the screen behind them.
#include "tests/scenario_runner/runner_test_support.h"

namespace scenario_test {
namespace {

using RunnerMessageTest = ScenarioRunnerTest;

TEST_F(RunnerMessageTest, ABoxIsCheckedByItsTitleAndButtons) {
  const Outcome outcome = Run(
      "start\n"
      "answer No\n"
      "click Tiny.ask\n"
      "expect msg \"SAVE?\" title orvex buttons yes,no\n"
      "answer No\n"
      "click Tiny.ask\n"
      "expect msg \"SAVE?\" buttons OK title Other\n");
  EXPECT_EQ(outcome.report, Line(7, "expect msg \"SAVE?\": buttons: wanted OK, got Yes,No") +
                                Line(7, "expect msg \"SAVE?\": title: wanted \"Other\", got \"orvex\"") +
                                (folder_ / "test.scn").string() + ": 2 failures\n");
}

TEST_F(RunnerMessageTest, AHeldBoxLetsTheScreenBehindItBeCheckedUntilItIsAnswered) {
  // answer hold leaves SAVE? up, so the caption and text behind it are checked while it waits.
  // answer No then closes it and the caption turns to NOT SAVED. expect msg none passes because
  // SAVE? was checked already.
  const Outcome outcome = Run(
      "start\n"
      "type Tiny.entry ANN\n"
      "answer hold\n"
      "click Tiny.ask\n"
      "expect msg \"SAVE?\"\n"
      "expect caption Tiny.shown \"\"\n"
      "expect text Tiny.entry ANN\n"
      "answer No\n"
      "expect caption Tiny.shown \"NOT SAVED\"\n"
      "expect msg none\n");
  EXPECT_EQ(outcome.exit_code, scenario::kScenarioPassed) << outcome.report;
}

TEST_F(RunnerMessageTest, AnswersQueuedWhileABoxIsHeldWaitForTheDialogsAfterIt) {
  // Both queued answers are used, since none-pending passes, and the caption takes BOB from the
  // input.
  const Outcome outcome = Run(
      "start\n"
      "answer hold\n"
      "click Tiny.ask\n"
      "input BOB\n"
      "answer Yes\n"
      "expect caption Tiny.shown \"SAVED BOB\"\n"
      "expect dialogs none-pending\n");
  EXPECT_EQ(outcome.exit_code, scenario::kScenarioPassed) << outcome.report;
}

TEST_F(RunnerMessageTest, NothingReachesTheProgramWhileABoxIsHeld) {
  struct Case {
    const char* commands;
    const char* report;
  };
  const Case cases[] = {
      {"answer hold\nclick Tiny.ask\nclick Tiny.greet\n",
       ":4: click Tiny.greet: a message box is up: answer it first"},
      {"answer hold\nclick Tiny.ask\nexpect msg \"SAVE?\"\n",
       ":3: click Tiny.ask: unexpected message box \"SAVE?\" is held up with nothing left to answer it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    // The report begins with the scenario's path, so it is searched for the case text, which
    // carries its own :line: mark.
    const Outcome outcome = Run(std::string("start\n") + c.commands);
    EXPECT_EQ(outcome.exit_code, scenario::kScenarioFailed);
    EXPECT_NE(outcome.report.find(c.report), std::string::npos) << outcome.report;
  }
}

}  // namespace
}  // namespace scenario_test

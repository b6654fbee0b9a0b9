// The program's own life: restart ends it as its user closes it and starts
// it again on the same data directory; a second copy on the data directory
// is refused while the first runs on undisturbed.
#include <algorithm>
#include <string_view>

#include "tests/scenario_runner/runner_test_support.h"

namespace scenario_test {
namespace {

using RunnerProgramTest = ScenarioRunnerTest;

TEST_F(RunnerProgramTest, RestartClosesTheProgramAndStartsAFreshOneOnTheSameData) {
  // LIFE.TXT records the program's life: LOAD, then QUERYUNLOAD 0 and UNLOAD for the closing, then
  // LOAD for the fresh copy. The fresh copy's forms and sale state start empty, while NAMES.TXT
  // and the printed count from the first copy remain.
  const Outcome outcome = Run(R"(start
type    Tiny.entry ANN
key     Enter
expect  state sale_item_count 1
restart
expect  msg none                    # the first copy let go of the data directory
expect  file LIFE.TXT
LOAD
QUERYUNLOAD 0
UNLOAD
LOAD
end
expect  text Tiny.entry ""          # a fresh program: its forms and its state
expect  caption Tiny.shown ""
expect  state sale_item_count 0
expect  file NAMES.TXT line 1 ANN   # the data directory and the printers stay
expect  printed count 1
type    Tiny.entry BOB
key     Enter
expect  caption Tiny.shown "HELLO BOB"
)");
  EXPECT_EQ(outcome.report, (folder_ / "test.scn").string() + ": passed\n");
}

TEST_F(RunnerProgramTest, AProgramThatCannotRestartEndsTheRun) {
  struct Case {
    const char* lines;
    const char* report;
  };
  const Case cases[] = {
      {"restart", "restart: the program has not started yet (start)"},
      {"start\ntype Tiny.entry STAY\nrestart",
       "restart: the program does not close: its main form cannot take input now (a modal form or a message is up) "
       "or its QueryUnload cancels"},
      {"second-copy", "second-copy: there is no running program for a second copy to meet (start)"},
      {"start\nsecond-copy", "second-copy: unexpected message box \"TINY IS RUNNING\" with no answer queued"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const Outcome outcome = Run(std::string(c.lines) + "\nexpect caption Tiny.shown \"never\"\n");
    const std::string_view lines = c.lines;
    const int line = static_cast<int>(std::count(lines.begin(), lines.end(), '\n')) + 1;
    EXPECT_EQ(outcome.exit_code, scenario::kScenarioFailed);
    EXPECT_EQ(outcome.report, Line(line, c.report) + (folder_ / "test.scn").string() + ": 1 failure\n");
  }
}

TEST_F(RunnerProgramTest, ASecondCopyIsRefusedAndTheFirstRunsOn) {
  // The answer OK is used up by the TINY IS RUNNING box that the second copy raises. The first
  // copy keeps its typed ANN, still greets on Enter, and LIFE.TXT shows only its own LOAD.
  const Outcome outcome = Run(R"(start
type    Tiny.entry ANN
answer  OK
second-copy
expect  msg "TINY IS RUNNING"
expect  text Tiny.entry ANN         # the first copy as it was
key     Enter
expect  caption Tiny.shown "HELLO ANN"
expect  file LIFE.TXT
LOAD
end
expect  dialogs none-pending
)");
  EXPECT_EQ(outcome.report, (folder_ / "test.scn").string() + ": passed\n");
}

TEST_F(RunnerProgramTest, ASecondCopyThatComesUpIsAFailureAndIsClosedAgain) {
  const Outcome outcome = Run(R"(file NOLOCK
end
start
second-copy
expect  msg none
expect  caption Tiny "TINY"
expect  file LIFE.TXT
LOAD
LOAD
QUERYUNLOAD 0
UNLOAD
end
)");
  EXPECT_EQ(outcome.report, Line(4, "second-copy: the second copy was not refused: it started, and was closed again") +
                                (folder_ / "test.scn").string() + ": 1 failure\n");
}

TEST_F(RunnerProgramTest, FoldersAreFoundWithoutRegardToCase) {
  const Outcome outcome = Run(R"(file JNL\5032026.TXT
end
expect  folder jnl exists
expect  folder C:\VELDO\JNL\ exists
expect  folder RECEIPT missing
expect  folder JNL missing
expect  folder JNL\5032026.TXT exists
expect  folder LOG exists
expect  folder ..\OTHER exists
expect  folder JNL there
)");
  EXPECT_EQ(outcome.report, Line(6, "expect folder JNL: the folder is there") +
                                Line(7, "expect folder JNL\\5032026.TXT: there is a file of that name, no folder") +
                                Line(8, "expect folder LOG: there is no such folder") +
                                Line(9, "expect folder ..\\OTHER: \"..\\OTHER\" is no folder of the data directory") +
                                Line(10, "expect folder JNL: usage: expect folder PATH exists|missing") +
                                (folder_ / "test.scn").string() + ": 5 failures\n");
}

}  // namespace
}  // namespace scenario_test

// program, start, restart, second-copy, show: the program's own life, as the machine it
// runs on would start and end it.
#include <string>

#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/scenario_run.h"
#include "tools/orvex-scenario/second_copy.h"

namespace scenario {

void RunProgram(ScenarioRun& run, const Command& command) { run.PickProgram(command.words[1].text); }

void RunStart(ScenarioRun& run, const Command&) { run.StartProgram(); }

void RunRestart(ScenarioRun& run, const Command&) { run.RestartProgram(); }

// The scenario says a second copy is refused; one that comes up is a
// failure of this line, and the run goes on with the first copy.
void RunSecondCopy(ScenarioRun& run, const Command& command) {
  Harness& harness = run.harness();
  if (harness.program() == nullptr || !harness.program()->Running()) {
    throw CommandError("there is no running program for a second copy to meet (start)");
  }
  if (StartSecondCopy(harness, run.MakeProgram()) == SecondCopyOutcome::kStarted) {
    run.Fail(command, 1, "the second copy was not refused: it started, and was closed again");
  }
  run.Pump();
}

// The form opens modally over the running program, for the logged-on
// clerk; the commands after this one are its user until it closes.
void RunShow(ScenarioRun& run, const Command& command) {
  ScenarioProgram* program = run.harness().program();
  if (program == nullptr || !program->Running()) throw CommandError("there is no running program to show a form in (start)");
  if (!program->ShowForm(command.words[1].text)) {
    throw CommandError("the program cannot show the form " + Quoted(command.words[1].text));
  }
  run.Pump();
}

}  // namespace scenario

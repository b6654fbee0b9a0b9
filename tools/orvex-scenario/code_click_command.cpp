// code-click: a control's Click run as the program's own code runs it (VB's
// `Command7.Value = True`), also on a key that is disabled or hidden, for a
// handler that no user can reach by a key.
#include "tools/orvex-scenario/command_args.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {

void RunCodeClick(ScenarioRun& run, const Command& command) {
  forms::Control& control = ControlArg(run, command.words[1]);
  control.Click.Raise();
  run.Pump();
}

}  // namespace scenario

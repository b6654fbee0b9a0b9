// The maintenance program as the scenario's program (`program fenmar`): its
// real start on the harness's data directory, clock and dialogs.
#pragma once

#include <memory>

#include "tools/orvex-scenario/scenario_program.h"

namespace scenario {

// `start` takes the data directory and shows the window, whose load makes
// the daily copies. A database another program holds fails at once instead
// of after the two seconds the program waits for it.
std::unique_ptr<ScenarioProgram> MakeFenmarProgram();

}  // namespace scenario

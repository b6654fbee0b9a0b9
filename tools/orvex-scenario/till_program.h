// The till itself as the scenario's program: the real start-up on the
// harness's data directory, clock, dialogs, printers and spooler.
#pragma once

#include <memory>

#include "tools/orvex-scenario/scenario_program.h"

namespace scenario {

// `start` runs the splash (its timer ticked when it waits), answers the
// agreement "I AGREE", and leaves the sale screen up.
std::unique_ptr<ScenarioProgram> MakeTillProgram();

}  // namespace scenario

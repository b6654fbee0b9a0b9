// A second copy of the program started on the data directory the first one
// runs on, as a second process on the same machine would be: an Application
// of its own on the same clock, with its own forms. Its message and input
// boxes are answered from the scenario's queue and recorded with the first
// copy's, in the order they come up, so `answer` and `expect msg` work on
// them as on the first copy's. The first copy is not touched.
#pragma once

#include <memory>

#include "tools/orvex-scenario/harness.h"
#include "tools/orvex-scenario/scenario_program.h"

namespace scenario {

enum class SecondCopyOutcome {
  kRefused,  // it ended at its start, leaving the first copy alone
  kStarted,  // it came up; it has been closed again
};

// Runs `program`'s start-up as the second copy, and closes it again when it
// came up. Errors in the program and dialogs nobody answered propagate, as
// the first copy's do.
SecondCopyOutcome StartSecondCopy(Harness& harness, std::unique_ptr<ScenarioProgram> program);

}  // namespace scenario

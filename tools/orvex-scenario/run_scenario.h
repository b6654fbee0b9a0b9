// Running a scenario file from start to end, as the orvex-scenario command
// and the runner's own tests do.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "tools/orvex-scenario/scenario_program.h"

namespace scenario {

struct RunOptions {
  // When set, the data directory is copied here after the run (the folder
  // must not exist or be empty), so a later run or another tool can look at it.
  std::filesystem::path keep_directory;
  // Programs a scenario may pick by name (`program NAME`) instead of the
  // one the run was given.
  std::map<std::string, ProgramFactory> programs;
};

// Exit codes of a run.
inline constexpr int kScenarioPassed = 0;
inline constexpr int kScenarioFailed = 1;      // an expectation or command failed
inline constexpr int kScenarioNotRun = 2;      // the file cannot be read or has faulty lines

// Reads the file, checks every line, and runs it with the program the
// factory makes. Each failure goes to `report` as one line naming the file
// and line; a last line says how the run went.
int RunScenarioFile(const std::filesystem::path& file, const ProgramFactory& program, const RunOptions& options,
                    std::ostream& report);

}  // namespace scenario

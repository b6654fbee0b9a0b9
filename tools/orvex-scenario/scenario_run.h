// One run of a scenario: the harness, the commands in order, and the
// failures found. Expectations that do not hold are reported and the run goes
// on; a command that cannot be carried out (a control that is not there or
// cannot be reached, a dialog nobody expected, an error in the program)
// is reported and ends the run, since what follows would test nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "tools/orvex-scenario/harness.h"
#include "tools/orvex-scenario/scenario_file.h"
#include "tools/orvex-scenario/scenario_program.h"

namespace scenario {

// A command that cannot be carried out as written; the message says why.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScenarioRun {
 public:
  ScenarioRun(const Scenario& scenario, ProgramFactory program, std::ostream& report);
  ScenarioRun(const ScenarioRun&) = delete;
  ScenarioRun& operator=(const ScenarioRun&) = delete;

  // Runs the commands in order; the number of failures.
  int Run();

  Harness& harness() { return harness_; }
  const Scenario& scenario() const { return scenario_; }

  // An expectation that does not hold: "<file>:<line>: <first words>: <message>".
  void Fail(const Command& command, std::size_t subject_words, const std::string& message);

  // A path of the scenario (a fixture folder), taken from the scenario's folder.
  std::filesystem::path ScenarioPath(const std::string& path) const;

  // Starts the program (the `start` command).
  void StartProgram();
  // Ends the running program as its user closes it and starts it again on
  // the same data directory and clock (the `restart` command).
  void RestartProgram();
  // A fresh program object from the runner's factory, not started yet (a
  // second copy); CommandError when the runner has none.
  std::unique_ptr<ScenarioProgram> MakeProgram() const;
  // The programs `program NAME` may pick, and the pick (before `start`).
  void SetNamedPrograms(std::map<std::string, ProgramFactory> programs) { named_programs_ = std::move(programs); }
  void PickProgram(const std::string& name);

  // The data directory may be replaced by a fixture (`data`) only before
  // anything has been written into it or the program has started.
  bool data_touched() const { return data_touched_; }
  void TouchData() { data_touched_ = true; }

  // Message boxes checked so far by `expect msg`, which checks the next one.
  std::size_t& messages_checked() { return messages_checked_; }

  // Turns program events into what happened since: runs the queued work and
  // due timers, as the message loop would after user input.
  void Pump();

 private:
  struct StopRun {};

  // The next command, when there is one and the run goes on; the modal
  // driver calls this while a modal form waits for the user.
  bool RunNextCommand();
  void Execute(const Command& command);
  void Report(const Command& command, const std::string& subject, const std::string& message);
  [[noreturn]] void Stop();

  const Scenario& scenario_;
  ProgramFactory program_;
  std::map<std::string, ProgramFactory> named_programs_;
  std::ostream& report_;
  Harness harness_;
  std::size_t next_ = 0;
  int failures_ = 0;
  bool stopped_ = false;
  bool data_touched_ = false;
  std::size_t messages_checked_ = 0;
};

}  // namespace scenario

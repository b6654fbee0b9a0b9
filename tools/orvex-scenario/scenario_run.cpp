/*
 * Runs one scenario. Run takes commands in order through RunNextCommand, and the harness's modal
 * and message drivers call the same RunNextCommand while a modal form or held message box waits.
 * So commands nest inside the program's own calls. Execute looks up each command's spec, runs its
 * handler and sorts what it throws. A failed expectation is reported and the run goes on. Any
 * other failure is reported, and Stop throws StopRun, which unwinds through the program back to
 * Run. Report counts each failure and writes it as file:line: subject: message.
 */
#include "tools/orvex-scenario/scenario_run.h"

#include <typeinfo>
#include <utility>

#include "platform/forms/errors.h"
#include "platform/forms/scripted_dialog_host.h"
#include "tools/orvex-scenario/command_table.h"

namespace scenario {
namespace {

// How many words name what an expectation looks at ("expect text Form1.info").
constexpr std::size_t kExpectationSubject = 3;

std::string DefaultSubject(const Command& command, const CommandSpec& spec) {
  // For `expect text Form1.info "x"`, the subject is `expect text Form1.info`. Any other command
  // is named by all its words.
  return JoinWords(command.words, spec.is_expectation() ? kExpectationSubject : command.words.size());
}

// Nothing reaches the program while a held message box is up: only
// expectations look behind it, and answers are queued (one closes it).
void RefuseBehindHeldBox(ScenarioRun& run, const Command& command, const CommandSpec& spec) {
  if (!run.harness().dialogs().MessageBoxHeld() || spec.is_expectation()) return;
  // `answer` and `input` pass, since they queue replies. Any other command throws CommandError
  // here, and Execute reports it and stops the run.
  if (command.words[0].Is("answer") || command.words[0].Is("input")) return;
  throw CommandError("a message box is up: answer it first");
}

}  // namespace

ScenarioRun::ScenarioRun(const Scenario& scenario, ProgramFactory program, std::ostream& report)
    : scenario_(scenario), program_(std::move(program)), report_(report) {}

int ScenarioRun::Run() {
  // While a modal form waits for the user, the next commands are the user.
  harness_.dialogs().SetModalDriver([this](forms::Form&) { return RunNextCommand(); });
  // While a held message box is up, the next commands look at the screen behind it.
  harness_.dialogs().SetMessageDriver([this] { return RunNextCommand(); });
  // StopRun lands here whether it was thrown at the top level or from inside a driver call nested
  // in the program.
  try {
    while (RunNextCommand()) {
    }
  } catch (const StopRun&) {
  }
  // The drivers are cleared so that dialogs coming up after the run do not call back into it.
  harness_.dialogs().SetModalDriver(nullptr);
  harness_.dialogs().SetMessageDriver(nullptr);
  return failures_;
}

bool ScenarioRun::RunNextCommand() {
  // Once stopped, nested driver calls get false too, so a waiting modal form receives no more
  // commands.
  if (stopped_ || next_ >= scenario_.commands.size()) return false;
  // next_ moves on before the handler runs, so a nested call from a driver takes the following
  // command instead of repeating this one.
  Execute(scenario_.commands[next_++]);
  return true;
}

void ScenarioRun::Execute(const Command& command) {
  const CommandSpec& spec = *FindCommand(command.words);  // checked before the run
  const std::string subject = DefaultSubject(command, spec);
  try {
    RefuseBehindHeldBox(*this, command, spec);
    spec.handler(*this, command);
    return;
  } catch (const StopRun&) {
    throw;
  } catch (const CommandError& error) {
    Report(command, subject, error.what());
    // Only a CommandError from an expectation lets the run go on. Every other outcome reaches
    // Stop.
    if (spec.is_expectation()) return;
  } catch (const forms::UnexpectedDialog& error) {
    Report(command, subject, std::string("unexpected ") + error.what());
  } catch (const forms::RuntimeError& error) {
    Report(command, subject, "run-time error " + std::to_string(error.number()) + " in the program: " + error.what());
  } catch (const std::exception& error) {
    Report(command, subject, std::string("error in the program: ") + error.what());
  }
  Stop();
}

void ScenarioRun::Fail(const Command& command, std::size_t subject_words, const std::string& message) {
  Report(command, JoinWords(command.words, subject_words), message);
}

void ScenarioRun::Report(const Command& command, const std::string& subject, const std::string& message) {
  // Once the run has stopped, what unwinds through the program is no news.
  if (stopped_) return;
  ++failures_;
  // For example: "sale.scn:12: expect text Form1.info: <message>".
  report_ << scenario_.file_name << ':' << command.line << ": " << subject << ": " << message << '\n';
}

void ScenarioRun::Stop() {
  // stopped_ is set before throwing, so Report stays silent while the stack unwinds, and
  // RunNextCommand returns false.
  stopped_ = true;
  throw StopRun{};
}

std::filesystem::path ScenarioRun::ScenarioPath(const std::string& path) const {
  const std::filesystem::path given(path);
  // Absolute paths are used as given. Relative ones are joined to the scenario file's folder.
  return given.is_absolute() ? given : scenario_.folder / given;
}

void ScenarioRun::StartProgram() {
  if (harness_.started()) throw CommandError("the program has started already");
  // The program is made before TouchData, so a runner without a factory fails without marking the
  // data directory touched.
  std::unique_ptr<ScenarioProgram> program = MakeProgram();
  TouchData();
  harness_.Start(std::move(program));
  // Runs the work queued by start-up, as the message loop would.
  Pump();
}

void ScenarioRun::RestartProgram() {
  if (!harness_.started()) throw CommandError("the program has not started yet (start)");
  // The new program is made before the old one ends, so a runner without a factory leaves the
  // running program as it was.
  std::unique_ptr<ScenarioProgram> program = MakeProgram();
  if (!harness_.EndProgram()) {
    throw CommandError("the program does not close: its main form cannot take input now (a modal form or a "
                       "message is up) or its QueryUnload cancels");
  }
  harness_.Start(std::move(program));
  Pump();
}

std::unique_ptr<ScenarioProgram> ScenarioRun::MakeProgram() const {
  // An empty factory means neither the constructor nor a `program` pick supplied one.
  if (!program_) throw CommandError("this runner has no program to start");
  return program_();
}

void ScenarioRun::PickProgram(const std::string& name) {
  // A pick after `start` would not change the program already running.
  if (harness_.started()) throw CommandError("program must come before start");
  const auto found = named_programs_.find(name);
  if (found == named_programs_.end()) throw CommandError("this runner knows no program " + Quoted(name));
  program_ = found->second;
}

void ScenarioRun::Pump() { harness_.app().DoEvents(); }

}  // namespace scenario

#include "tools/orvex-scenario/second_copy.h"

#include <optional>
#include <utility>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/dialog_host.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_dialog_host.h"

namespace scenario {
namespace {

// The second copy's dialogs, answered and recorded by the scenario's script.
class SecondCopyDialogs : public forms::DialogHost {
 public:
  explicit SecondCopyDialogs(forms::ScriptedDialogHost& script) : script_(script) {}

  int ShowMessageBox(const forms::MessageBoxRequest& request) override { return script_.ShowMessageBox(request); }
  std::optional<std::string> ShowInputBox(const forms::InputBoxRequest& request) override {
    return script_.ShowInputBox(request);
  }
  // The scenario's commands work the first copy's forms, so nothing could
  // work a modal form of the second.
  void RunModal(forms::Form& form) override {
    throw forms::UnexpectedDialog("modal form \"" + form.Name() +
                                  "\" of the second copy: a scenario works only the first copy's forms");
  }
  void Beep(int frequency, int duration_ms) override { script_.Beep(frequency, duration_ms); }

 private:
  forms::ScriptedDialogHost& script_;
};

}  // namespace

SecondCopyOutcome StartSecondCopy(Harness& harness, std::unique_ptr<ScenarioProgram> program) {
  SecondCopyDialogs dialogs(harness.dialogs());
  forms::Application app(harness.clock(), dialogs, program->title());
  // Made after the Application, so its forms go before it however this ends.
  const std::unique_ptr<ScenarioProgram> copy = std::move(program);
  copy->Start(harness, app);
  app.DoEvents();
  if (!copy->Running()) return SecondCopyOutcome::kRefused;
  (void)copy->Close();
  return SecondCopyOutcome::kStarted;
}

}  // namespace scenario

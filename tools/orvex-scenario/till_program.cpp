#include "tools/orvex-scenario/till_program.h"

#include <optional>

#include "app/startup.h"
#include "app/till.h"
#include "platform/forms/user_input.h"
#include "tools/orvex-scenario/harness.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {
namespace {

class TillScenarioProgram : public ScenarioProgram {
 public:
  void Start(Harness& harness) override {
    till_.emplace(harness.data(), harness.clock(), TillServices{harness.printers(), harness.spooler()});
    till_->site = harness.SerialPortSettings();
    program_.emplace(harness.app(), *till_);
    program_->Start();
    harness.app().DoEvents();
    // The splash waits its three seconds only when it has a picture to show.
    if (frmSplash* splash = program_->splash(); splash != nullptr && splash->IsLoaded()) {
      forms::FireTimer(splash->Timer10);
      harness.app().DoEvents();
    }
    if (!program_->AcceptAgreement()) throw CommandError("the user agreement is not up to be answered \"I AGREE\"");
    harness.app().DoEvents();
  }

 private:
  // The program goes before the till it works on.
  std::optional<Till> till_;
  std::optional<TillProgram> program_;
};

}  // namespace

std::unique_ptr<ScenarioProgram> MakeTillProgram() { return std::make_unique<TillScenarioProgram>(); }

}  // namespace scenario

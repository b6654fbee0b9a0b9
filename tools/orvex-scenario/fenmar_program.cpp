/*
 * Adapts the maintenance program to the scenario harness. Start builds a Maintenance on the
 * harness's data directory and clock, then builds the FenmarProgram on top of it, starts it and
 * lets the application handle pending events. Running and Close report on the program and close
 * its window. Both optionals stay empty until Start, and the program is declared after the
 * Maintenance it refers to.
 */
#include "tools/orvex-scenario/fenmar_program.h"

#include <optional>

#include "fenmar/fenmar_program.h"
#include "fenmar/maintenance.h"
#include "platform/forms/application.h"
#include "platform/forms/user_input.h"
#include "tools/orvex-scenario/harness.h"

namespace scenario {
namespace {

class FenmarScenarioProgram : public ScenarioProgram {
 public:
  void Start(Harness& harness, forms::Application& app) override {
    maintenance_.emplace(harness.data(), harness.clock());
    maintenance_->busy_timeout_ms = 0;
    program_.emplace(app, *maintenance_);
    program_->Start();
    // Queued events run before Start returns, so the start's effects are in place for the
    // scenario's next command.
    app.DoEvents();
  }

  // False before Start as well as after the program has ended.
  bool Running() const override { return program_ && program_->Running(); }

  // The window's close box, which ends the program as Exit does.
  bool Close() override {
    dbutils* window = program_ ? program_->window() : nullptr;
    // False when the program never started, has no window, or its form does not close.
    return window != nullptr && forms::CloseForm(*window);
  }

  std::string title() const override { return "fenmar"; }

 private:
  // The program goes before what it works on.
  std::optional<Maintenance> maintenance_;
  std::optional<FenmarProgram> program_;
};

}  // namespace

std::unique_ptr<ScenarioProgram> MakeFenmarProgram() { return std::make_unique<FenmarScenarioProgram>(); }

}  // namespace scenario

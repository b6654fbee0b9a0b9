#include "tools/orvex-scenario/till_program.h"

#include <optional>

#include "app/startup.h"
#include "app/till.h"
#include "platform/forms/application.h"
#include "platform/forms/user_input.h"
#include "menus/back_office_forms.h"
#include "tender/sale_close.h"
#include "tools/orvex-scenario/harness.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {
namespace {

// The till's sale screen, which puts the scenario's obstacle at SALE.NEW
// as a key reads the file back, and takes an instant's away when the till
// looks a second time.
class WatchedSaleScreen : public Form1 {
 public:
  WatchedSaleScreen(forms::Application& app, Till& till, Harness& harness) : Form1(app, till), harness_(harness) {}

 private:
  void AfterCloseStep(CloseStep step) override {
    const std::filesystem::path sale_file = harness_.data().root() / "SALE.NEW";
    std::optional<ReadBackObstacle>& armed = harness_.read_back_obstacle();
    if (step == CloseStep::kReadingBack && armed) {
      PlantReadBackObstacle(*armed, sale_file, harness_.HeldSaleFile());
      instant_planted_ = armed->instant;
      armed.reset();
    } else if (step == CloseStep::kNotReadBack && instant_planted_) {
      ClearReadBackObstacle(sale_file, harness_.HeldSaleFile());
      instant_planted_ = false;
    }
  }

  Harness& harness_;
  bool instant_planted_ = false;
};

class TillScenarioProgram : public ScenarioProgram {
 public:
  void Start(Harness& harness, forms::Application& app) override {
    app_ = &app;
    till_.emplace(harness.data(), harness.clock(), TillServices{harness.printers(), harness.spooler(), &harness.pinger()});
    till_->site = harness.SerialPortSettings();
    program_.emplace(app, *till_);
    program_->MakeSaleScreenWith([&harness](forms::Application& screen_app, Till& till) -> std::unique_ptr<Form1> {
      return std::make_unique<WatchedSaleScreen>(screen_app, till, harness);
    });
    program_->Start();
    app.DoEvents();
    // A copy refused because another runs on the data directory ends here.
    if (!Running()) return;
    // The splash waits its three seconds only when it has a picture to show.
    if (frmSplash* splash = program_->splash(); splash != nullptr && splash->IsLoaded()) {
      forms::FireTimer(splash->Timer10);
      app.DoEvents();
    }
    if (!program_->AcceptAgreement()) throw CommandError("the user agreement is not up to be answered \"I AGREE\"");
    app.DoEvents();
  }

  // As the till at the counter counts it: it ends when its sale screen,
  // once shown, is closed.
  bool Running() const override {
    if (!program_) return false;
    const Form1* sale_screen = program_->sale_screen();
    return program_->Running() && (sale_screen == nullptr || sale_screen->IsLoaded());
  }

  // The sale screen's close box; before the sale screen is up, the close
  // box of the form on top.
  bool Close() override {
    forms::Form* main_form = program_ ? program_->sale_screen() : nullptr;
    if (main_form == nullptr && app_ != nullptr) main_form = app_->ActiveForm();
    return main_form != nullptr && forms::CloseForm(*main_form);
  }

  // The back-office forms that the sale screen's keys open, and the label
  // printer choice, which no key opens.
  bool ShowForm(std::string_view name) override {
    if (!Running() || app_ == nullptr) return false;
    return ShowBackOfficeForm(*app_, *till_, name);
  }

  const SaleState* sale_state() const override { return till_ ? &till_->state : nullptr; }
  const print::Printer* printer() const override { return till_ ? &till_->printer : nullptr; }
  // Also after the sale screen closed: the till keeps its files until it goes.
  db::Database* databases() override { return till_ && till_->databases ? &*till_->databases : nullptr; }

 private:
  forms::Application* app_ = nullptr;
  // The program goes before the till it works on.
  std::optional<Till> till_;
  std::optional<TillProgram> program_;
};

}  // namespace

std::unique_ptr<ScenarioProgram> MakeTillProgram() { return std::make_unique<TillScenarioProgram>(); }

}  // namespace scenario

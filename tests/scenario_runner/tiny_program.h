// A tiny program for the scenario runner's own tests: one form with a text
// box, a few keys, a list, a grid and a timer, and a modal form, a lock on
// the data directory and a sale state, so every command and expectation of
// the runner has something to work on without the till's own start-up.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/sale_state.h"
#include "platform/files/directories.h"
#include "platform/files/instance_lock.h"
#include "platform/files/text_file.h"
#include "platform/forms/forms.h"
#include "platform/forms/user_input.h"
#include "platform/print/printer.h"
#include "platform/print/raw_print_job.h"
#include "tools/orvex-scenario/harness.h"
#include "tools/orvex-scenario/scenario_program.h"

namespace scenario_test {

// A modal form with a note box and a close key.
class TinyModal : public forms::Form {
 public:
  explicit TinyModal(forms::Application& app) : Form(app, "Modal") {
    close.SetCaption("CLOSE");
    close.Click = [this] { Hide(); };
  }

  forms::TextBox note{*this, "note"};
  forms::CommandButton close{*this, "close"};
};

class TinyForm : public forms::Form {
 public:
  TinyForm(forms::Application& app, scenario::Harness& harness, SaleState& state)
      : Form(app, "Tiny"), harness_(harness), state_(state), printer_(harness.printers()), modal_(app) {
    SetCaption("TINY");
    greet.SetCaption("GREET");
    greet.SetBackColor(forms::vbYellow);
    choices.AddItem("TEA");
    choices.AddItem("COFFEE");
    choices.AddItem("JUICE");
    sales.AddColumn("CLERK", 2000);
    sales.AddColumn("SALES", 1500);
    sales.AddItem("ANNA");
    sales.SetSubItem(1, 1, "120.00");
    sales.AddItem("BEN");
    grid.SetCols(2);
    grid.SetRows(2);
    grid.SetFixedRows(1);
    grid.SetTextMatrix(0, 0, "CODE");
    grid.SetTextMatrix(0, 1, "ITEM");
    grid.SetTextMatrix(1, 0, "1");
    grid.SetTextMatrix(1, 1, "COKE");
    ticker.SetInterval(1000);
    locked.SetEnabled(false);

    greet.Click = [this] { greet_Click(); };
    ask.Click = [this] { ask_Click(); };
    popup.Click = [this] { popup_Click(); };
    warn.Click = [this] { MsgBox("PAPER LOW\r\nCHANGE THE ROLL"); };
    choices.Click = [this] { shown.SetCaption(choices.List(choices.ListIndex())); };
    choices.DblClick = [this] { shown.SetCaption("PICKED " + choices.List(choices.ListIndex())); };
    grid.Click = [this] { shown.SetCaption(grid.Text()); };
    entry.KeyPress = [this](int& key_ascii) {
      if (key_ascii == 13) {
        key_ascii = 0;
        greet_Click();
      }
    };
    ticker.Tick = [this] { ticks.SetCaption(std::to_string(++tick_count_)); };
  }

  forms::TextBox entry{*this, "entry"};
  forms::Label shown{*this, "shown"};
  forms::Label ticks{*this, "ticks"};
  forms::CommandButton greet{*this, "greet"};
  forms::CommandButton ask{*this, "ask"};
  forms::CommandButton popup{*this, "popup"};
  forms::CommandButton locked{*this, "locked"};
  forms::CommandButton warn{*this, "warn"};
  forms::ListBox choices{*this, "choices"};
  forms::ListView sales{*this, "sales"};
  forms::FlexGrid grid{*this, "grid"};
  forms::Timer ticker{*this, "ticker"};

 protected:
  // Its life goes into LIFE.TXT, so a scenario sees how it ended; "STAY" in
  // the entry box makes it refuse to close.
  void Form_Load() override { Log("LOAD"); }
  void Form_QueryUnload(int& cancel, int unload_mode) override {
    Log("QUERYUNLOAD " + std::to_string(unload_mode));
    if (entry.Text() == "STAY") cancel = 1;
  }
  void Form_Unload(int&) override { Log("UNLOAD"); }

 private:
  void Log(const std::string& line) { (void)files::AppendLine(harness_.data().Resolve("LIFE.TXT"), line); }

  // Greets the name typed: on the screen, in NAMES.TXT, on the printer, and
  // with a drawer kick.
  void greet_Click() {
    const std::string name = entry.Text();
    if (name.empty()) {
      MsgBox("ENTER A NAME");
      return;
    }
    shown.SetCaption("HELLO " + name);
    state_.sale_active = true;
    state_.balance_due = state_.balance_due + basic::Currency::FromRaw(125000);
    ++state_.sale_item_count;
    state_.qty_multiplier = 0.5F;
    state_.receipt_printer_name = name;
    const files::DataDirectory& data = harness_.data();
    if (!files::AppendLine(data.Resolve("NAMES.TXT"), name)) MsgBox("NAMES.TXT NOT WRITTEN");
    printer_.Print("HELLO");
    printer_.Print(name);
    (void)printer_.EndDoc();
    (void)print::RawPrintJob(harness_.spooler(), "Receipt Printer", "drawer", std::string("\x1B\x70\x00\x19\xFA", 5));
  }

  void ask_Click() {
    if (MsgBox("SAVE?", forms::vbYesNo) != forms::vbYes) {
      shown.SetCaption("NOT SAVED");
      return;
    }
    const std::string name = InputBox("NAME?");
    shown.SetCaption(name.empty() ? "NO NAME" : "SAVED " + name);
  }

  void popup_Click() {
    modal_.Show(forms::vbModal);
    shown.SetCaption("BACK " + modal_.note.Text());
  }

  scenario::Harness& harness_;
  SaleState& state_;
  print::Printer printer_;
  TinyModal modal_;
  int tick_count_ = 0;
};

// One copy a data directory, as the till: a second copy says so and ends.
// A file NOLOCK in the data directory makes it forget its lock, as a faulty
// program would.
class TinyProgram : public scenario::ScenarioProgram {
 public:
  void Start(scenario::Harness& harness, forms::Application& app) override {
    const bool locking = !std::filesystem::exists(harness.data().Resolve("NOLOCK"));
    if (locking && lock_.Acquire(harness.data().root() / "tiny.lock") != files::InstanceLock::Outcome::kAcquired) {
      app.MsgBox("TINY IS RUNNING");
      return;
    }
    form_ = std::make_unique<TinyForm>(app, harness, state_);
    form_->Show();
  }
  bool Running() const override { return form_ != nullptr && form_->IsLoaded(); }
  bool Close() override { return forms::CloseForm(*form_); }
  const SaleState* sale_state() const override { return &state_; }

 private:
  files::InstanceLock lock_;
  SaleState state_;
  std::unique_ptr<TinyForm> form_;
};

inline std::unique_ptr<scenario::ScenarioProgram> MakeTinyProgram() { return std::make_unique<TinyProgram>(); }

}  // namespace scenario_test

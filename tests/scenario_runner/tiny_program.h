// A tiny program for the scenario runner's own tests: one form with a text
// box, a few keys, a list, a grid and a timer, and a modal form, so every
// command and expectation of the runner has something to work on without
// the till's own start-up.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/files/directories.h"
#include "platform/files/text_file.h"
#include "platform/forms/forms.h"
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
  TinyForm(forms::Application& app, scenario::Harness& harness)
      : Form(app, "Tiny"), harness_(harness), printer_(harness.printers()), modal_(app) {
    SetCaption("TINY");
    greet.SetCaption("GREET");
    greet.SetBackColor(forms::vbYellow);
    choices.AddItem("TEA");
    choices.AddItem("COFFEE");
    choices.AddItem("JUICE");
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
  forms::FlexGrid grid{*this, "grid"};
  forms::Timer ticker{*this, "ticker"};

 private:
  // Greets the name typed: on the screen, in NAMES.TXT, on the printer, and
  // with a drawer kick.
  void greet_Click() {
    const std::string name = entry.Text();
    if (name.empty()) {
      MsgBox("ENTER A NAME");
      return;
    }
    shown.SetCaption("HELLO " + name);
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
  print::Printer printer_;
  TinyModal modal_;
  int tick_count_ = 0;
};

class TinyProgram : public scenario::ScenarioProgram {
 public:
  void Start(scenario::Harness& harness) override {
    form_ = std::make_unique<TinyForm>(harness.app(), harness);
    form_->Show();
  }

 private:
  std::unique_ptr<TinyForm> form_;
};

inline std::unique_ptr<scenario::ScenarioProgram> MakeTinyProgram() { return std::make_unique<TinyProgram>(); }

}  // namespace scenario_test

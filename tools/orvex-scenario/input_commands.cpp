// type, key, click, dblclick, close, select, answer, input, tick, wait: what
// the user does, delivered as real input is, each followed by the events it
// sets off (the queue and the timers that fell due).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control.h"
#include "platform/forms/dialog_host.h"
#include "platform/forms/errors.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_utf8.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_input.h"
#include "tools/orvex-scenario/command_args.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {
namespace {

// The most timer events one `wait` may run, so a program that keeps a timer
// due for ever ends the run instead of hanging it.
constexpr int kMostTimerRounds = 100000;

void Unreachable(const forms::Control& control) {
  throw CommandError(control.GetForm().Name() + "." + control.FullName() +
                     " cannot take input now (hidden, disabled or under a modal form)");
}

// A control path names a form, a dot and a control ("Form1.info"); a key
// name never has a dot between two other characters.
bool NamesControl(const Word& word) {
  const std::size_t dot = word.text.find('.');
  return !word.quoted && dot != std::string::npos && dot > 0 && dot + 1 < word.text.size();
}

// "Shift+F1" -> "+{F1}", "Enter" -> "{ENTER}": SendKeys' own spelling, so key
// names and modifiers are read by the one parser of the forms layer.
forms::KeyStroke KeyOfWord(const Word& word) {
  std::string_view rest = word.text;
  std::string keys;
  const std::pair<std::string_view, char> modifiers[] = {{"shift+", '+'}, {"ctrl+", '^'}, {"alt+", '%'}};
  for (bool found = true; found;) {
    found = false;
    for (const auto& [name, symbol] : modifiers) {
      if (rest.size() > name.size() && forms::EqualsIgnoringCase(rest.substr(0, name.size()), name)) {
        keys += symbol;
        rest.remove_prefix(name.size());
        found = true;
      }
    }
  }
  keys += "{" + std::string(rest) + "}";
  try {
    const std::vector<forms::KeyStroke> strokes = forms::ParseSendKeys(keys);
    if (strokes.size() == 1) return strokes.front();
  } catch (const forms::RuntimeError&) {
  }
  throw CommandError("there is no key " + Quoted(word.text));
}

void FocusForTyping(forms::Control& control) {
  if (!forms::TypeInto(control, "")) Unreachable(control);
}

forms::Application& App(ScenarioRun& run) { return run.harness().app(); }

}  // namespace

void RunType(ScenarioRun& run, const Command& command) {
  const bool to_control = command.words.size() == 3;
  if (to_control) FocusForTyping(ControlArg(run, command.words[1]));
  if (!forms::TypeText(App(run), command.words.back().text)) {
    throw CommandError("no form takes key strokes now");
  }
  run.Pump();
}

void RunKey(ScenarioRun& run, const Command& command) {
  std::size_t first_key = 1;
  if (NamesControl(command.words[1])) {
    if (command.words.size() < 3) throw CommandError("usage: key [CONTROL] KEY ...");
    FocusForTyping(ControlArg(run, command.words[1]));
    first_key = 2;
  }
  std::vector<forms::KeyStroke> strokes;
  for (std::size_t i = first_key; i < command.words.size(); ++i) strokes.push_back(KeyOfWord(command.words[i]));
  for (const forms::KeyStroke& stroke : strokes) {
    if (!forms::PressKey(App(run), stroke)) throw CommandError("no form takes key strokes now");
    run.Pump();
  }
}

void RunClick(ScenarioRun& run, const Command& command) {
  forms::Control& control = ControlArg(run, command.words[1]);
  bool delivered = false;
  if (command.words.size() == 4) {
    auto& grid = ControlOfKind<forms::FlexGrid>(run, command.words[1], "a grid");
    const int row = IntegerArg(command.words[2], "the row");
    const int col = IntegerArg(command.words[3], "the column");
    if (row < 0 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) {
      throw CommandError("there is no cell " + std::to_string(row) + ", " + std::to_string(col));
    }
    delivered = forms::ClickGridCell(grid, row, col);
  } else if (command.words.size() == 2) {
    delivered = forms::ClickControl(control);
  } else {
    throw CommandError("usage: click CONTROL [ROW COL]");
  }
  if (!delivered) Unreachable(control);
  run.Pump();
}

// A click on an entry of a list, combo box or list view, as lists count
// their entries (lists and combo boxes from 0, list views from 1).
void ClickEntry(ScenarioRun& run, const Word& list_word, const Word& index_word, bool double_click) {
  forms::Control& control = ControlArg(run, list_word);
  const int index = IntegerArg(index_word, "the entry");
  std::optional<bool> delivered;
  int count = 0;
  if (auto* list = dynamic_cast<forms::ListBox*>(&control)) {
    count = list->ListCount();
    if (index >= 0 && index < count) delivered = forms::ClickListItem(*list, index, double_click);
  } else if (auto* combo = dynamic_cast<forms::ComboBox*>(&control); combo && !double_click) {
    count = combo->ListCount();
    if (index >= 0 && index < count) delivered = forms::ClickComboItem(*combo, index);
  } else if (auto* view = dynamic_cast<forms::ListView*>(&control)) {
    count = view->ItemCount();
    if (index >= 1 && index <= count) delivered = forms::ClickListViewItem(*view, index, double_click);
  } else {
    throw CommandError(list_word.text + " has no entries to " + (double_click ? "double-click" : "select"));
  }
  if (!delivered) {
    throw CommandError("there is no entry " + index_word.text + " in " + list_word.text + ", which has " +
                       std::to_string(count));
  }
  if (!*delivered) Unreachable(control);
  run.Pump();
}

void RunDblClick(ScenarioRun& run, const Command& command) {
  if (command.words.size() == 3) {
    ClickEntry(run, command.words[1], command.words[2], true);
    return;
  }
  forms::Control& control = ControlArg(run, command.words[1]);
  if (!forms::DblClickControl(control)) Unreachable(control);
  run.Pump();
}

// The window's close box (Alt+F4): refused for a form without one.
void RunClose(ScenarioRun& run, const Command& command) {
  forms::Form* form = run.harness().app().FindForm(command.words[1].text);
  if (form == nullptr) throw CommandError("there is no form " + command.words[1].text);
  if (!form->ControlBox()) throw CommandError(command.words[1].text + " has no close box");
  forms::CloseForm(*form);
  run.Pump();
}

void RunSelect(ScenarioRun& run, const Command& command) {
  ClickEntry(run, command.words[1], command.words[2], false);
}

void RunAnswer(ScenarioRun& run, const Command& command) {
  forms::ScriptedDialogHost& dialogs = run.harness().dialogs();
  if (command.words[1].Is("hold")) {
    dialogs.QueueHold();
    return;
  }
  const std::optional<int> answer = forms::AnswerByName(command.words[1].text);
  if (!answer) throw CommandError("there is no button " + Quoted(command.words[1].text));
  dialogs.QueueAnswer(*answer);
}

void RunInput(ScenarioRun& run, const Command& command) {
  if (command.words[1].Is("cancel")) {
    run.harness().dialogs().QueueInputCancel();
  } else {
    run.harness().dialogs().QueueInput(command.words[1].text);
  }
}

void RunTick(ScenarioRun& run, const Command& command) {
  auto& timer = ControlOfKind<forms::Timer>(run, command.words[1], "a timer");
  if (!forms::FireTimer(timer)) {
    throw CommandError(command.words[1].text + " does not run (Enabled False, Interval 0 or its form unloaded)");
  }
  run.Pump();
}

void RunWait(ScenarioRun& run, const Command& command) {
  const int ms = IntegerArg(command.words[1], "the wait");
  if (ms < 0) throw CommandError("the wait must not be negative");
  basic::TestClock& clock = run.harness().clock();
  const std::int64_t until = clock.MonotonicMs() + ms;
  // Timer by timer, so a timer due several times in the wait fires each time.
  for (int round = 0; round < kMostTimerRounds; ++round) {
    const std::optional<std::int64_t> due = App(run).NextTimerDue();
    if (!due || *due > until) {
      clock.Advance(until - clock.MonotonicMs());
      run.Pump();
      return;
    }
    clock.Advance(std::max<std::int64_t>(0, *due - clock.MonotonicMs()));
    run.Pump();
  }
  throw CommandError("timers keep falling due without time passing");
}

}  // namespace scenario

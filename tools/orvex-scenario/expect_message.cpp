// Expectations on message boxes: each box's prompt in the order they came
// up, and with it, when asked, its title and its buttons.
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/text_file.h"
#include "platform/forms/dialog_constants.h"
#include "platform/forms/scripted_dialog_host.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/expectations.h"

namespace scenario {
namespace {

// The button sets of a message box by the names of their buttons.
constexpr std::array<std::string_view, 6> kButtonSets = {
    "OK", "OK,Cancel", "Abort,Retry,Ignore", "Yes,No,Cancel", "Yes,No", "Retry,Cancel"};

// Only the low three bits choose the set. So 4 and 36 (4 | 32) both give "Yes,No", while 6 or 7
// lie past the table and come back as the number itself, "6" or "7".
std::string ButtonSetName(int buttons) {
  const int set = buttons & 7;
  return set < static_cast<int>(kButtonSets.size()) ? std::string(kButtonSets[set]) : std::to_string(set);
}

// Letters are compared without regard to case, and lengths must match. So "yes,no" matches
// "Yes,No", but "Yes, No" with a space does not.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

using Record = forms::ScriptedDialogHost::Record;

std::vector<const Record*> MessageBoxes(ScenarioRun& run) {
  // Message boxes are kept in the order the dialog host recorded them, and other dialog kinds are
  // skipped, so box numbering ignores them.
  std::vector<const Record*> boxes;
  for (const Record& record : run.harness().dialogs().Dialogs()) {
    if (record.kind == Record::Kind::Message) boxes.push_back(&record);
  }
  return boxes;
}

// "title TITLE" and "buttons BUTTONS" after the prompt, in either order.
void ExpectTitleAndButtons(ScenarioRun& run, const Command& command, const Record& box) {
  // Words are read in pairs from word 3 on; with 7 words, the pairs are 3/4 and 5/6. Every failure
  // here points at word 3.
  for (std::size_t i = 3; i + 1 < command.words.size(); i += 2) {
    const Word& what = command.words[i];
    const std::string& wanted = command.words[i + 1].text;
    if (what.Is("title")) {
      if (wanted != box.title) {
        run.Fail(command, 3, "title: wanted " + Quoted(wanted) + ", got " + Quoted(box.title));
      }
    } else if (what.Is("buttons")) {
      const std::string got = ButtonSetName(box.buttons);
      if (!SameLetters(wanted, got)) run.Fail(command, 3, "buttons: wanted " + wanted + ", got " + got);
    } else {
      throw CommandError("after the prompt come \"title TITLE\" and \"buttons BUTTONS\", not " + Quoted(what.text));
    }
  }
}

}  // namespace

void ExpectMsg(ScenarioRun& run, const Command& command) {
  const std::vector<const Record*> boxes = MessageBoxes(run);
  // The count of boxes already checked persists across commands in the run. Each "expect msg"
  // consumes the next box in order.
  std::size_t& checked = run.messages_checked();
  if (command.words.size() == 3 && command.words[2].Is("none")) {
    // On failure, every box is marked as checked, so the same unexpected boxes are not reported
    // again by later commands.
    if (checked < boxes.size()) {
      run.Fail(command, 2, "wanted no message box, got " + Quoted(boxes[checked]->prompt));
      checked = boxes.size();
    }
    return;
  }
  // Without a block, the words must be odd in number: "expect msg TEXT" plus whole pairs. A 4-word
  // command is refused.
  if (!command.has_block && command.words.size() % 2 == 0) {
    throw CommandError("usage: expect msg TEXT [title TITLE] [buttons BUTTONS]");
  }
  if (checked >= boxes.size()) {
    run.Fail(command, 2, "no message box came (" + std::to_string(boxes.size()) + " so far, all checked)");
    return;
  }
  // The box is consumed even if its prompt turns out wrong, so the next command checks the box
  // after it.
  const Record& box = *boxes[checked++];
  if (command.has_block) {
    // In the block form the prompt is compared line by line, and title and buttons are not
    // checked.
    ExpectEqualLines(run, command, 2, command.block, files::SplitLines(box.prompt));
    return;
  }
  ExpectEqual(run, command, 2, command.words[2].text, box.prompt);
  ExpectTitleAndButtons(run, command, box);
}

void ExpectDialogs(ScenarioRun& run, const Command& command) {
  if (!command.words[2].Is("none-pending")) throw CommandError("usage: expect dialogs none-pending");
  // Answers queued for dialogs that no dialog ever took.
  const std::size_t unused = run.harness().dialogs().Unused();
  if (unused > 0) {
    run.Fail(command, 3, std::to_string(unused) + " queued answer(s) were never asked for");
  }
}

}  // namespace scenario

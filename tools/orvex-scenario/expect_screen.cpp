// Expectations on what the user sees: the properties of forms and controls,
// the focus, grid cells and list entries.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "tools/orvex-scenario/command_args.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/expectations.h"

namespace scenario {
namespace {

constexpr std::size_t kSubject = 3;  // expect KIND CONTROL

// ElementArg resolves the element word. A property it does not report is a scenario error, not a
// failed expectation.
std::string PropertyOf(ScenarioRun& run, const Word& element_word, std::string_view property) {
  const std::optional<std::string> text = ElementArg(run, element_word).PropertyText(property);
  if (!text) throw CommandError(element_word.text + " has no property " + std::string(property));
  return *text;
}

void ExpectPropertyText(ScenarioRun& run, const Command& command, std::string_view property,
                        const std::string& wanted) {
  ExpectEqual(run, command, kSubject, wanted, PropertyOf(run, command.words[2], property));
}

void ExpectFlag(ScenarioRun& run, const Command& command, std::string_view property) {
  // The wanted flag is compared as text, in the form the forms layer writes booleans.
  const bool wanted = BoolArg(command.words[3]);
  ExpectPropertyText(run, command, property, forms::BoolText(wanted));
}

// A colour as a number: decimal, or VB's &HBBGGRR (with or without the
// trailing &), as the forms keep it (system colours are &H80000000 and up).
std::optional<std::uint32_t> ColourOfText(std::string text) {
  // The trailing & is dropped first, so "&HFF&" parses as hex "FF" with used = 2 + 2 = 4, the
  // whole text, giving 255.
  if (!text.empty() && text.back() == '&') text.pop_back();
  try {
    std::size_t used = 0;
    long long number = 0;
    if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
      number = std::stoll(text.substr(2), &used, 16);
      used += 2;
    } else {
      number = std::stoll(text, &used, 10);
    }
    // Leftover characters ("12ab") make the text no colour. The range allows -1, which becomes
    // FFFFFFFF, as well as system colours such as &H80000005.
    if (used != text.size() || number < INT32_MIN || number > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(number);
  } catch (const std::exception&) {
    // std::stoll throws when there are no digits or the number is out of range; both make the text
    // no colour.
    return std::nullopt;
  }
}

std::string ColourText(std::uint32_t colour) {
  char text[16];
  // Uppercase hex with no padding: 255 gives "&HFF&".
  std::snprintf(text, sizeof text, "&H%X&", static_cast<unsigned>(colour));
  return text;
}

std::string ControlPath(const forms::Control& control) {
  return control.GetForm().Name() + "." + control.FullName();
}

// A list view's row with every column: its text, then each sub-item after
// " | ", the empty ones at the end left out ("COKE | 12.50", "CHIPS").
std::string ListViewRow(const forms::ListView& view, int item) {
  std::vector<std::string> columns = {view.ItemText(item)};
  // Sub-items run from column 1 to ColumnCount - 1. Trailing empties are dropped, but the item
  // text stays even when empty.
  for (int sub_item = 1; sub_item < view.ColumnCount(); ++sub_item) columns.push_back(view.SubItem(item, sub_item));
  while (columns.size() > 1 && columns.back().empty()) columns.pop_back();
  std::string row = columns.front();
  for (std::size_t i = 1; i < columns.size(); ++i) row += " | " + columns[i];
  return row;
}

std::vector<std::string> EntriesOf(ScenarioRun& run, const Word& list_word) {
  forms::Control& control = ControlArg(run, list_word);
  std::vector<std::string> entries;
  if (const auto* list = dynamic_cast<forms::ListBox*>(&control)) {
    // List and combo boxes are read from index 0, list views from item 1. Any other control kind
    // is a scenario error.
    for (int i = 0; i < list->ListCount(); ++i) entries.push_back(list->List(i));
  } else if (const auto* combo = dynamic_cast<forms::ComboBox*>(&control)) {
    for (int i = 0; i < combo->ListCount(); ++i) entries.push_back(combo->List(i));
  } else if (const auto* view = dynamic_cast<forms::ListView*>(&control)) {
    for (int i = 1; i <= view->ItemCount(); ++i) entries.push_back(ListViewRow(*view, i));
  } else {
    throw CommandError(list_word.text + " has no entries");
  }
  return entries;
}

}  // namespace

void ExpectText(ScenarioRun& run, const Command& command) {
  // An exact comparison with the Text property as the element reports it.
  ExpectPropertyText(run, command, "Text", command.words[3].text);
}

void ExpectCaption(ScenarioRun& run, const Command& command) {
  ExpectPropertyText(run, command, "Caption", command.words[3].text);
}

void ExpectVisible(ScenarioRun& run, const Command& command) { ExpectFlag(run, command, "Visible"); }

void ExpectEnabled(ScenarioRun& run, const Command& command) { ExpectFlag(run, command, "Enabled"); }

void ExpectBackColor(ScenarioRun& run, const Command& command) {
  const std::optional<std::uint32_t> wanted = ColourOfText(command.words[3].text);
  if (!wanted) throw CommandError("wanted a colour as &HBBGGRR& or a number, not " + Quoted(command.words[3].text));
  // Both sides are compared as numbers, so "&HFF&", "&hff" and "255" all match. A property text
  // that does not parse shows as "none".
  const std::optional<std::uint32_t> got = ColourOfText(PropertyOf(run, command.words[2], "BackColor"));
  if (got != wanted) {
    run.Fail(command, kSubject, "wanted " + ColourText(*wanted) + ", got " + (got ? ColourText(*got) : "none"));
  }
}

void ExpectProperty(ScenarioRun& run, const Command& command) {
  const std::string& property = command.words[3].text;
  ExpectEqual(run, command, 4, command.words[4].text, PropertyOf(run, command.words[2], property));
}

void ExpectFocus(ScenarioRun& run, const Command& command) {
  const forms::Control* focused = run.harness().app().ActiveControl();
  const std::string got = focused ? ControlPath(*focused) : "none";
  // The word "none" stands for no focused control rather than naming one.
  if (command.words[2].Is("none")) {
    if (focused != nullptr) run.Fail(command, 2, "wanted no control with the focus, got " + got);
    return;
  }
  const forms::Control& wanted = ControlArg(run, command.words[2]);
  // Controls are compared by identity, not by name.
  if (focused != &wanted) run.Fail(command, 2, "wanted " + ControlPath(wanted) + ", got " + got);
}

void ExpectCell(ScenarioRun& run, const Command& command) {
  const auto& grid = ControlOfKind<forms::FlexGrid>(run, command.words[2], "a grid");
  const int row = IntegerArg(command.words[3], "the row");
  const int col = IntegerArg(command.words[4], "the column");
  // Row and column count from 0 and are checked before TextMatrix is read.
  if (row < 0 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) {
    run.Fail(command, 5,
             "there is no such cell: the grid has " + std::to_string(grid.Rows()) + " rows and " +
                 std::to_string(grid.Cols()) + " columns");
    return;
  }
  ExpectEqual(run, command, 5, command.words[5].text, grid.TextMatrix(row, col));
}

// A cell's own back colour; 0 when it has none and shows the grid's.
void ExpectCellColor(ScenarioRun& run, const Command& command) {
  const auto& grid = ControlOfKind<forms::FlexGrid>(run, command.words[2], "a grid");
  const int row = IntegerArg(command.words[3], "the row");
  const int col = IntegerArg(command.words[4], "the column");
  // The colour is parsed before the bounds check, so a bad colour word throws even for a missing
  // cell.
  const std::optional<std::uint32_t> wanted = ColourOfText(command.words[5].text);
  if (!wanted) throw CommandError("wanted a colour as &HBBGGRR& or a number, not " + Quoted(command.words[5].text));
  if (row < 0 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) {
    run.Fail(command, 5,
             "there is no such cell: the grid has " + std::to_string(grid.Rows()) + " rows and " +
                 std::to_string(grid.Cols()) + " columns");
    return;
  }
  const std::uint32_t got = static_cast<std::uint32_t>(grid.CellBackColorAt(row, col));
  if (got != *wanted) run.Fail(command, 5, "wanted " + ColourText(*wanted) + ", got " + ColourText(got));
}

void ExpectItems(ScenarioRun& run, const Command& command) {
  std::vector<std::string> wanted;
  // Each word from 3 on is one entry. Count and order must match exactly, and with no such words
  // an empty list is wanted.
  for (std::size_t i = 3; i < command.words.size(); ++i) wanted.push_back(command.words[i].text);
  const std::vector<std::string> got = EntriesOf(run, command.words[2]);
  if (wanted != got) run.Fail(command, kSubject, "wanted " + QuotedList(wanted) + ", got " + QuotedList(got));
}

}  // namespace scenario

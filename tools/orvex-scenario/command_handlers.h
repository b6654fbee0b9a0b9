// The functions that carry out each command, by topic: fixtures (files
// and database rows put in place), the program's start and end, user input,
// and the expectations on the screen, on files and databases, on the sale
// state, and on printed output.
#pragma once

#include "tools/orvex-scenario/scenario_file.h"

namespace scenario {

// This forward declaration lets the handlers take ScenarioRun& without this header pulling in
// scenario_run.h.
class ScenarioRun;

// fixture_commands.cpp
void RunData(ScenarioRun& run, const Command& command);
// The table gives "demo" no arguments: exactly one word.
void RunDemo(ScenarioRun& run, const Command& command);
void RunClock(ScenarioRun& run, const Command& command);
// Takes "file PATH [escaped]", followed by a block of lines up to "end".
void RunFile(ScenarioRun& run, const Command& command);
void RunTouch(ScenarioRun& run, const Command& command);
// Takes "cut PATH BYTES", exactly three words.
void RunCut(ScenarioRun& run, const Command& command);
void RunFolder(ScenarioRun& run, const Command& command);
void RunRemove(ScenarioRun& run, const Command& command);
// Takes "read-back SALE.NEW", then folder, link or pipe, then instant or stays.
void RunReadBack(ScenarioRun& run, const Command& command);
// Takes "till ADDRESS", optionally followed by on, off or unmounted.
void RunTill(ScenarioRun& run, const Command& command);
// Each "db" handler has the kind word (set, add or fail) as words[1], so its own arguments start
// at words[2].
void RunDbSet(ScenarioRun& run, const Command& command);
void RunDbAdd(ScenarioRun& run, const Command& command);
// Takes "db fail DB TABLE", then add, change or delete.
void RunDbFail(ScenarioRun& run, const Command& command);
void RunPrinter(ScenarioRun& run, const Command& command);

// access_command.cpp
void RunAccess(ScenarioRun& run, const Command& command);

// code_click_command.cpp
void RunCodeClick(ScenarioRun& run, const Command& command);

// program_commands.cpp
void RunProgram(ScenarioRun& run, const Command& command);
void RunStart(ScenarioRun& run, const Command& command);
void RunRestart(ScenarioRun& run, const Command& command);
// Like start and restart, second-copy takes no further words.
void RunSecondCopy(ScenarioRun& run, const Command& command);
void RunShow(ScenarioRun& run, const Command& command);

// hold_commands.cpp
void RunHold(ScenarioRun& run, const Command& command);
// Takes either the literal data-directory or a DB name, like RunHold.
void RunRelease(ScenarioRun& run, const Command& command);

// input_commands.cpp
void RunType(ScenarioRun& run, const Command& command);
// Takes "key [CONTROL] KEY ..." with no upper word limit.
void RunKey(ScenarioRun& run, const Command& command);
void RunClick(ScenarioRun& run, const Command& command);
void RunDblClick(ScenarioRun& run, const Command& command);
void RunClose(ScenarioRun& run, const Command& command);
void RunSelect(ScenarioRun& run, const Command& command);
// Takes a button, or the word hold.
void RunAnswer(ScenarioRun& run, const Command& command);
void RunInput(ScenarioRun& run, const Command& command);
void RunTick(ScenarioRun& run, const Command& command);
void RunWait(ScenarioRun& run, const Command& command);

// expect_message.cpp
void ExpectMsg(ScenarioRun& run, const Command& command);
// Takes exactly the words "expect dialogs none-pending".
void ExpectDialogs(ScenarioRun& run, const Command& command);

// expect_screen.cpp
void ExpectText(ScenarioRun& run, const Command& command);
void ExpectCaption(ScenarioRun& run, const Command& command);
void ExpectVisible(ScenarioRun& run, const Command& command);
void ExpectEnabled(ScenarioRun& run, const Command& command);
void ExpectBackColor(ScenarioRun& run, const Command& command);
void ExpectProperty(ScenarioRun& run, const Command& command);
void ExpectFocus(ScenarioRun& run, const Command& command);
// Takes "expect cell GRID ROW COL TEXT", six words.
void ExpectCell(ScenarioRun& run, const Command& command);
void ExpectCellColor(ScenarioRun& run, const Command& command);
void ExpectItems(ScenarioRun& run, const Command& command);

// expect_data.cpp
void ExpectFile(ScenarioRun& run, const Command& command);
void ExpectFolder(ScenarioRun& run, const Command& command);
// Takes 6 to 8 words: a field value, a field that "hashes TEXT", or "rows N".
void ExpectDb(ScenarioRun& run, const Command& command);

// expect_state.cpp
void ExpectState(ScenarioRun& run, const Command& command);

// expect_printed.cpp
void ExpectPrinted(ScenarioRun& run, const Command& command);
// Takes "expect raw" with no upper word limit, as the bytes form lists any number of HH words.
void ExpectRaw(ScenarioRun& run, const Command& command);

}  // namespace scenario

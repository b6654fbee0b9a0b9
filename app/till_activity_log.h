// The activity log as the till's handlers write it: the day code of the
// sale state is renewed first, so a run that passes midnight logs into the
// new day's file and names the new day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/till.h"

// Sets `day_code` to today's JournalDayCode, then appends the event text and
// the time to log\<day_code>.txt. False when the line could not be written.
bool AppendActivityLog(Till& till, std::string_view event_text);

// The same; nothing when the line is on the disk, else what the clerk is
// told: "The activity log could not be written (log\5032026.txt: a folder
// stands at its name)".
std::optional<std::string> AppendActivityLogOrWhyNot(Till& till, std::string_view event_text);

// A line the start logs before the work earlier runs kept is done: behind
// the lines that work still owes the log (Till::LogBehindKeptWork), so a
// Z's kept line is never taken for written since. Where no databases are
// open to tell (a tool run without them), it is written at once.
void AppendStartLogLine(Till& till, std::string_view event_text);

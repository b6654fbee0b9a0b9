// The activity log: log\<JournalDayCode>.txt in the data directory, one line
// per event (start-up, logons, reports...). Only ever appended; nothing in
// the system reads it back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/basic/date.h"
#include "platform/files/data_directory.h"

// The log file of the day of `now`, and its name in the till's form
// ("log\5032026.txt").
std::filesystem::path ActivityLogPath(const files::DataDirectory& data, basic::Date now);
std::string ActivityLogName(basic::Date now);

// The line of an event: its text without line breaks, then the time of day.
std::string ActivityLogLine(basic::Date now, std::string_view event_text);

// Appends the event text immediately followed by the time of day
// ("POWER UP  5032026 14:32:05") to the log of the day of `now`, creating
// the log folder and file when missing. The line is on the disk when the
// call returns. Line breaks in the text are dropped, so one event stays one
// line. False when the line could not be written, with the reason in *error
// when given.
bool AppendActivityLog(const files::DataDirectory& data, basic::Date now, std::string_view event_text,
                       std::error_code* error = nullptr);

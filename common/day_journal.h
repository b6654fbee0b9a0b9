// The day journal JNL\<JournalDayCode>.TXT: every closed or cancelled
// transaction of the day, in SaleRecord lines.
#pragma once

#include <filesystem>

#include "platform/basic/date.h"
#include "platform/files/data_directory.h"

// The journal of the day of `now`.
std::filesystem::path DayJournalPath(const files::DataDirectory& data, basic::Date now);

// Makes sure the journal of the day of `now` exists (empty when new; an
// existing one is left as it is), creating the JNL folder when missing.
// False when it could not be created.
bool EnsureDayJournal(const files::DataDirectory& data, basic::Date now);

// The two codes that name day files. They differ and must stay apart:
// existing journals, logs and report files carry these names.
#pragma once

#include <string>

#include "platform/basic/date.h"

// Names the day journal JNL\<code>.TXT, the tab day journal TAB\<code>.TXT and
// the activity log log\<code>.txt: dd, mm and yyyy joined and read as a
// number, so the day loses its leading zero and the month keeps it
// (5 March 2026 -> "5032026", 15 March 2026 -> "15032026").
std::string JournalDayCode(basic::Date today);

// Names the pay-out file, the Z report files and the daily database copies:
// day, month and year with no leading zeros at all (5 March 2026 ->
// "532026"). Two dates can share a code (1 November and 11 January).
std::string ReportDayCode(basic::Date today);

// The Z report file reports\zfin<ReportDayCode>.txt: the Z report's figures
// as plain text lines in fixed English words, only ever appended to (every
// Z report of the same date adds its lines after the earlier ones). The
// day's close records its lines inside its commit (common/pending_work.h).
#pragma once

#include <string>

#include "platform/basic/date.h"

// The file's name in the till's form, "reports\zfin532026.txt".
std::string ZReportFileName(basic::Date today);

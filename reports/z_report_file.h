// The Z report files reports\zfin<ReportDayCode>.txt and zplu<...>.txt: a Z
// report's figures as plain text lines in fixed English words, only ever
// appended to (every Z report of the same date adds its lines after the
// earlier ones). The Z report and the Z PLU report record their lines
// inside the commit of their roll (common/pending_work.h).
#pragma once

#include <string>

#include "platform/basic/date.h"

// The files' names in the till's form, "reports\zfin532026.txt" and
// "reports\zplu532026.txt".
std::string ZReportFileName(basic::Date today);
std::string ZPluFileName(basic::Date today);

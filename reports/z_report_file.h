// The Z report files reports\zfin<ReportDayCode>.txt and zplu<...>.txt: a Z
// report's figures as plain text lines in fixed English words, only ever
// appended to (every Z report of the same date adds its lines after the
// earlier ones). The day's close records its lines inside its commit
// (common/pending_work.h).
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "platform/basic/date.h"

// The financial file's name in the till's form, "reports\zfin532026.txt".
std::string ZReportFileName(basic::Date today);

// Appends the lines (reports folder made when missing); false when they
// could not be written.
bool AppendZReportLines(const std::filesystem::path& file, std::span<const std::string> lines);

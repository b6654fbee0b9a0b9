// The Z report file reports\zfin<ReportDayCode>.txt: the Z report's figures
// as plain text lines in fixed English words, only ever appended to (every
// Z report of the same date adds its lines after the earlier ones).
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "platform/basic/date.h"
#include "platform/files/data_directory.h"

std::filesystem::path ZReportFilePath(const files::DataDirectory& data, basic::Date today);

// Appends the lines (reports folder made when missing); false when they
// could not be written.
bool AppendZReportLines(const std::filesystem::path& file, std::span<const std::string> lines);

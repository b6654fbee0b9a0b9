#include "reports/z_report_file.h"

#include "common/day_codes.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

std::string ZReportFileName(basic::Date today) { return "reports\\zfin" + ReportDayCode(today) + ".txt"; }

bool AppendZReportLines(const std::filesystem::path& file, std::span<const std::string> lines) {
  return files::EnsureDirectory(file.parent_path()) && files::AppendLines(file, lines);
}

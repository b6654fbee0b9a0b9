#include "reports/z_report_file.h"

#include "common/day_codes.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

std::filesystem::path ZReportFilePath(const files::DataDirectory& data, basic::Date today) {
  return data.Resolve("reports\\zfin" + ReportDayCode(today) + ".txt");
}

bool AppendZReportLines(const std::filesystem::path& file, std::span<const std::string> lines) {
  return files::EnsureDirectory(file.parent_path()) && files::AppendLines(file, lines);
}

/*
 * Builds and appends lines of the day's activity log. The path is the day code under the log
 * folder of the data directory. Each line is the event text with carriage returns and line feeds
 * dropped, followed directly by the time of day, and the folder is created before each append.
 */
#include "common/activity_log.h"

#include <string>

#include "common/day_codes.h"
#include "platform/basic/date_format.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

std::string ActivityLogName(basic::Date now) { return "log\\" + JournalDayCode(now) + ".txt"; }

std::filesystem::path ActivityLogPath(const files::DataDirectory& data, basic::Date now) {
  return data.Resolve(ActivityLogName(now));
}

std::string ActivityLogLine(basic::Date now, std::string_view event_text) {
  std::string line;
  // The eight extra bytes hold the "hh:nn:ss" time.
  line.reserve(event_text.size() + 8);
  for (char c : event_text) {
    if (c != '\r' && c != '\n') line.push_back(c);
  }
  return line + basic::FormatDate(now, "hh:nn:ss");
}

bool AppendActivityLog(const files::DataDirectory& data, basic::Date now, std::string_view event_text,
                       std::error_code* error) {
  if (!files::EnsureDirectory(data.Resolve("log"), error)) return false;
  return files::AppendLine(ActivityLogPath(data, now), ActivityLogLine(now, event_text), error);
}

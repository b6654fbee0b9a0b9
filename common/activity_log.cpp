#include "common/activity_log.h"

#include <string>

#include "common/day_codes.h"
#include "platform/basic/date_format.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

std::filesystem::path ActivityLogPath(const files::DataDirectory& data, basic::Date now) {
  return data.Resolve("log\\" + JournalDayCode(now) + ".txt");
}

bool AppendActivityLog(const files::DataDirectory& data, basic::Date now,
                       std::string_view event_text) {
  if (!files::EnsureDirectory(data.Resolve("log"))) return false;
  std::string line;
  line.reserve(event_text.size() + 8);
  for (char c : event_text) {
    if (c != '\r' && c != '\n') line.push_back(c);
  }
  line += basic::FormatDate(now, "hh:nn:ss");
  return files::AppendLine(ActivityLogPath(data, now), line);
}

#include "common/day_journal.h"

#include <string>
#include <vector>

#include "common/day_codes.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

std::filesystem::path DayJournalPath(const files::DataDirectory& data, basic::Date now) {
  return data.Resolve("JNL\\" + JournalDayCode(now) + ".TXT");
}

bool EnsureDayJournal(const files::DataDirectory& data, basic::Date now) {
  if (!files::EnsureDirectory(data.Resolve("JNL"))) return false;
  // Appending nothing creates a missing file and leaves an existing one be.
  return files::AppendLines(DayJournalPath(data, now), std::vector<std::string>{});
}

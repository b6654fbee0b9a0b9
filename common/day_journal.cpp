#include "common/day_journal.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/day_codes.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

std::filesystem::path DayJournalPath(const files::DataDirectory& data, basic::Date now) {
  return data.Resolve("JNL\\" + JournalDayCode(now) + ".TXT");
}

bool EnsureDayJournal(const files::DataDirectory& data, basic::Date now) {
  const std::filesystem::path journal = DayJournalPath(data, now);
  // The day's journal found in place, reached without a link: its folder
  // stands, and there is nothing to make.
  if (files::OwnEntryAt(*data.Folder(), journal) == files::OwnEntry::kFile) return true;
  if (!files::EnsureDirectory(data.Resolve("JNL"))) return false;
  // An existing journal is left untouched: flushing it again at every sale
  // would protect nothing. A new one is made (and flushed) once a day.
  if (files::OwnEntryAt(journal) != files::OwnEntry::kNone) return true;
  return files::AppendLines(journal, std::vector<std::string>{});
}

// The daily backup the Z report makes after the day's close: C:\BACKUP\ holds
// one folder per weekday (SUNDAY .. SATURDAY) with a copy of the TAB folder
// and of both databases. The day's new copy is made in full, on the disk,
// beside the copy of a week ago, and the two swap names in one step before
// the old one is removed: a failure or a crash at any moment leaves the day
// a whole copy, the old or the new.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/date.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// A backup cut short (a kill, a power cut) leaves its copies under the
// program's temporary names (".THURSDAY.orvex-tmp-new"); the start removes
// them, whether or not the close that made it is done again (a database
// put back from a copy forgets it): the old copy set aside where the day
// has none goes back first. Returns the folders that could not be removed.
std::vector<std::string> RemoveBackupsCutShort(const files::DataDirectory& data);

// The English name of the weekday in capitals ("THURSDAY").
std::string WeekdayFolderName(basic::Date date);

// The steps of the backup; a test can stop it after any of them.
enum class BackupStep {
  kNewCopyMade,     // the new copy whole on the disk, under a temporary name
  kNewCopyInPlace,  // under the day's name, the old one under the temporary name
};
using BackupStepHook = std::function<void(BackupStep)>;

// Makes the backup of `today` from the till's open connection (veldo.mdb
// with media.mdb attached), which must hold no open transaction. When
// C:\BACKUP is missing it is made with all seven weekday folders. Returns
// an empty text when done, else what failed (the old copy then stays,
// unless the failure came after the new one took its place).

std::string MakeWeekdayBackup(const files::DataDirectory& data, db::Database& databases, basic::Date today,
                              const BackupStepHook& after_step = {});

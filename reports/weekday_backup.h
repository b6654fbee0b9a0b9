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

// A folder of C:\BACKUP that could not be cleared (last week's copy, or
// one a backup cut short left), moved aside under a name of its own.
struct BackupFolderKept {
  std::string was;                 // "the copy of a week ago", "a copy cut short"
  std::string kept_as;             // "backup\THURSDAY.20260305"
  std::vector<std::string> holds;  // what stood in the way in it: "media.mdb (a link)"
};

// What a backup made, and what it left.
struct WeekdayBackup {
  std::string day;                  // "THURSDAY"
  std::string failure;              // why the day has no new copy; "" once it has one
  std::vector<std::string> left_out;  // what the copy lacks: "TAB\TAB3.NEW (a link)"
  std::vector<BackupFolderKept> kept;
  std::string unflushed;            // why the new copy may not be on the disk yet
  bool made() const { return failure.empty(); }
  // What the box says, "" for a whole copy with nothing left: what was
  // made, what was left out and what was kept aside.
  std::string Message() const;
};

// Makes the backup of `today` from the till's open connection (veldo.mdb
// with media.mdb attached), which must hold no open transaction. When
// C:\BACKUP is missing it is made with all seven weekday folders. Both
// databases are always copied; an entry of TAB that is not the till's own
// (a link, a pipe, what the till may not read) is left out and named; a
// folder that cannot be cleared is moved aside as DAY.yyyymmdd ("-2", ...
// when taken). On failure the old copy stays, unless the failure came after
// the new one took its place.
WeekdayBackup MakeWeekdayBackup(const files::DataDirectory& data, db::Database& databases, basic::Date today,
                                const BackupStepHook& after_step = {});

// The daily backup the Z report makes after the day's close: C:\BACKUP\ holds
// one folder per weekday (SUNDAY .. SATURDAY) with a copy of the TAB folder
// and of both databases. The day's new copy is made in full before the copy
// of a week ago is removed, so a failure never leaves the day without one.
#pragma once

#include <string>

#include "platform/basic/date.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// The English name of the weekday in capitals ("THURSDAY").
std::string WeekdayFolderName(basic::Date date);

// Makes the backup of `today` from the till's open connection (veldo.mdb
// with media.mdb attached), which must hold no open transaction. When
// C:\BACKUP is missing it is made with all seven weekday folders. Returns
// an empty text when done, else what failed (the old copy then stays).
std::string MakeWeekdayBackup(const files::DataDirectory& data, db::Database& databases, basic::Date today);

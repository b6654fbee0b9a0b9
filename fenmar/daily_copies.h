// One copy a day of each database, in C:\VELDO\BACK\REPAIR\, named
// MEDIA<ReportDayCode>.MDB and VELDO<ReportDayCode>.MDB. Today's copy is
// never overwritten, so it holds the database as it was at the first start
// of the day, before any repair.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/date.h"
#include "platform/files/data_directory.h"

// The folder of the daily copies.
std::filesystem::path DailyCopyFolder(const files::DataDirectory& data);

// Today's copy of the database `file_name` ("media.mdb"): the folder, the
// file name's stem in capitals, the ReportDayCode and ".MDB".
std::filesystem::path DailyCopyPath(const files::DataDirectory& data, std::string_view file_name,
                                    basic::Date today);

// A database whose copy of today was not made.
struct DailyCopyFailure {
  std::string name;      // "MEDIA.MDB"
  bool damaged = false;  // it failed its check, so no copy was made of it
  std::string reason;    // what stood in the way, for the operator
};

// Makes the missing copies of today for media.mdb, then veldo.mdb, creating
// the folder when needed. A copy counts as today's only when it was written
// today: two dates can share a ReportDayCode, and the older copy of that
// name is then replaced. Only a database that passes a full check is
// copied: a copy of a damaged one would stand as the day's copy and keep
// the sound one, made after its repair, out. A copy is written under a
// temporary name and renamed when complete, so a half-written copy never
// counts. A database that is not there has nothing to copy. Returns the
// databases whose copy was not made, for the operator to be told.
std::vector<DailyCopyFailure> MakeDailyCopies(const files::DataDirectory& data, basic::Date now, int busy_timeout_ms);

// A file's modification time read and set as a date of the program's clock,
// in local time: day files whose names two dates can share (ReportDayCode)
// are told apart by the date they were written on.
#pragma once

#include <filesystem>

#include "platform/basic/date.h"

namespace files {

class OwnFolder;

// Whether `file` is a regular file last written on the date of `day`.
bool WrittenOn(const std::filesystem::path& file, basic::Date day);
// The same, `file` reached from `from` (the data directory held open) where
// it lies below it.
bool WrittenOn(const OwnFolder& from, const std::filesystem::path& file, basic::Date day);

// Sets the file's modification time to `moment` (to the second). False when
// it could not be set.
bool SetWrittenAt(const std::filesystem::path& file, basic::Date moment);

}  // namespace files

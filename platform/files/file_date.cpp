/*
 * Reads a file's modification time as a local calendar day and sets that time from a basic::Date,
 * reaching the file through the own-files helpers.
 */
#include "platform/files/file_date.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "platform/files/own_files.h"

namespace files {

namespace {

std::time_t SecondsOf(basic::Date moment) {
  std::tm local{};
  local.tm_year = basic::Year(moment) - 1900;
  local.tm_mon = basic::Month(moment) - 1;
  local.tm_mday = basic::Day(moment);
  local.tm_hour = basic::Hour(moment);
  local.tm_min = basic::Minute(moment);
  local.tm_sec = basic::Second(moment);
  // -1 lets mktime decide daylight saving for that date, so the local wall time maps to seconds
  // across a change.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace

bool WrittenOn(const std::filesystem::path& file, basic::Date day) { return WrittenOn(OwnFolder(), file, day); }

bool WrittenOn(const OwnFolder& from, const std::filesystem::path& file, basic::Date day) {
  OwnFolder opened;
  // The status is asked of the folder FolderOf gives, by the bare file name; no status answers
  // false.
  const std::optional<struct stat> status = FolderOf(from, file, opened).FileStatus(file.filename().string());
  if (!status) return false;
  const std::time_t seconds = status->st_mtim.tv_sec;
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return false;
  return local.tm_year + 1900 == basic::Year(day) && local.tm_mon + 1 == basic::Month(day) &&
         local.tm_mday == basic::Day(day);
}

bool SetWrittenAt(const std::filesystem::path& file, basic::Date moment) {
  const FileDescriptor fd = OpenOwnFile(file, O_RDONLY);
  if (!fd.valid()) return false;
  // UTIME_OMIT leaves the access time as it is; only the modification time is set, in whole
  // seconds.
  const timespec times[2] = {{0, UTIME_OMIT}, {SecondsOf(moment), 0}};
  return ::futimens(fd.get(), times) == 0;
}

}  // namespace files

#include "platform/files/file_date.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace files {

namespace {

std::filesystem::file_time_type FileTimeOf(basic::Date moment) {
  std::tm local{};
  local.tm_year = basic::Year(moment) - 1900;
  local.tm_mon = basic::Month(moment) - 1;
  local.tm_mday = basic::Day(moment);
  local.tm_hour = basic::Hour(moment);
  local.tm_min = basic::Minute(moment);
  local.tm_sec = basic::Second(moment);
  local.tm_isdst = -1;
  const auto system_time = std::chrono::system_clock::from_time_t(std::mktime(&local));
  return std::chrono::file_clock::from_sys(system_time);
}

}  // namespace

bool WrittenOn(const std::filesystem::path& file, basic::Date day) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return false;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written)));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return false;
  return local.tm_year + 1900 == basic::Year(day) && local.tm_mon + 1 == basic::Month(day) &&
         local.tm_mday == basic::Day(day);
}

bool SetWrittenAt(const std::filesystem::path& file, basic::Date moment) {
  std::error_code error;
  std::filesystem::last_write_time(file, FileTimeOf(moment), error);
  return !error;
}

}  // namespace files

#include "fenmar/daily_copies.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "common/database_files.h"
#include "common/day_codes.h"
#include "platform/basic/text_compare.h"
#include "platform/db/database_files.h"
#include "platform/db/db_error.h"
#include "platform/files/directories.h"
#include "platform/files/posix_file.h"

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

bool WrittenOn(const std::filesystem::path& file, basic::Date day) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return false;
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written)));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return false;
  return local.tm_year + 1900 == basic::Year(day) && local.tm_mon + 1 == basic::Month(day) &&
         local.tm_mday == basic::Day(day);
}

std::string StemInCapitals(std::string_view file_name) {
  return basic::UCase(std::filesystem::path(file_name).stem().string());
}

// A damaged database, found when it is opened or by its check.
class DamagedDatabase : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::unique_ptr<db::HeldDatabaseFile> HoldSoundDatabase(const std::filesystem::path& database, int busy_timeout_ms) {
  try {
    auto held = std::make_unique<db::HeldDatabaseFile>(database, busy_timeout_ms);
    if (!held->IntegrityProblems().empty()) throw DamagedDatabase(database.string() + " is damaged");
    return held;
  } catch (const db::DbError& error) {
    if (error.code() == db::error_code::kCorrupt) throw DamagedDatabase(error.what());
    throw;
  }
}

// Written beside the copy under a name no day's copy has, then renamed.
void WriteCopy(const std::filesystem::path& database, const std::filesystem::path& copy, basic::Date now,
               int busy_timeout_ms) {
  const std::filesystem::path partial = copy.parent_path() / ("." + copy.filename().string() + ".part");
  std::error_code ignored;
  std::filesystem::remove(partial, ignored);
  try {
    HoldSoundDatabase(database, busy_timeout_ms)->BackupInto(partial);
    // The copy's time is the day it holds, as the program's clock tells it.
    std::filesystem::last_write_time(partial, FileTimeOf(now));
    std::filesystem::rename(partial, copy);
  } catch (...) {
    std::filesystem::remove(partial, ignored);
    throw;
  }
  (void)files::SyncFolder(copy.parent_path());
}

}  // namespace

std::filesystem::path DailyCopyFolder(const files::DataDirectory& data) {
  return data.Resolve("C:\\VELDO\\BACK\\REPAIR");
}

std::filesystem::path DailyCopyPath(const files::DataDirectory& data, std::string_view file_name,
                                    basic::Date today) {
  return data.Resolve("C:\\VELDO\\BACK\\REPAIR\\" + StemInCapitals(file_name) + ReportDayCode(today) + ".MDB");
}

std::vector<DailyCopyFailure> MakeDailyCopies(const files::DataDirectory& data, basic::Date now, int busy_timeout_ms) {
  std::vector<DailyCopyFailure> failed;
  const bool have_folder = files::EnsureDirectory(DailyCopyFolder(data));
  const std::filesystem::path databases[] = {MediaDatabasePath(data), VeldoDatabasePath(data)};
  for (const std::filesystem::path& database : databases) {
    std::error_code error;
    if (!std::filesystem::exists(database, error)) continue;
    const std::string name = basic::UCase(database.filename().string());
    const std::filesystem::path copy = DailyCopyPath(data, database.filename().string(), now);
    if (WrittenOn(copy, now)) continue;
    try {
      if (!have_folder) throw std::runtime_error("no folder for the daily copies");
      WriteCopy(database, copy, now, busy_timeout_ms);
    } catch (const DamagedDatabase&) {
      failed.push_back({name, true});
    } catch (const std::exception&) {
      failed.push_back({name, false});
    }
  }
  return failed;
}

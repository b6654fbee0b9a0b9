#include "common/vat_rate_cache.h"

#include <filesystem>

#include "common/database_files.h"
#include "platform/db/db_error.h"

basic::Currency ReadMediaVatRate(db::Database& databases) {
  db::Recordset media = databases.OpenRecordset("media");
  if (media.Eof()) return basic::Currency();
  const basic::Variant rate = media.Field("VAT");
  return rate.IsNull() ? basic::Currency() : rate.ToCurrency();
}

// Another program's commit writes the file, so a settled file with the stamp
// it had at the read, on this same opening with no write of its own since,
// still holds the rate read. Asking SQLite instead takes the file's lock,
// a fifth of an item's work.
bool VatRateCache::UnchangedOnDisk(db::Database& databases) const {
  if (!file_ || !stamp_) return false;
  const db::DataStamp own = databases.OwnStamp();
  if (own.connection != stamp_->connection || own.own_changes != stamp_->own_changes) return false;
  try {
    return files::StampOfFile(databases.FilePath(kMediaAlias)) == file_;
  } catch (const db::DbError&) {
    return false;
  }
}

// Nothing while the file is recent, or has a write-ahead log beside it:
// commits then go to the log and leave the file as it was.
std::optional<files::FileStamp> VatRateCache::SettledFileStamp(db::Database& databases) const {
  try {
    const std::filesystem::path file = databases.FilePath(kMediaAlias);
    const std::optional<files::FileStamp> stamp = files::StampOfFile(file);
    if (!stamp || !files::Settled(*stamp, settle_)) return std::nullopt;
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code error;
    if (std::filesystem::exists(log, error) || error) return std::nullopt;
    return stamp;
  } catch (const db::DbError&) {
    return std::nullopt;
  }
}

basic::Currency VatRateCache::Rate(db::Database& databases) {
  if (UnchangedOnDisk(databases)) return rate_;
  // Taken before the read: a write in between shows at the next question.
  std::optional<files::FileStamp> file = SettledFileStamp(databases);
  std::optional<db::DataStamp> stamp;
  try {
    stamp = databases.Stamp(kMediaAlias);
  } catch (const db::DbError&) {
    // media.mdb not attached under its alias: nothing tells a change, so read.
  }
  if (stamp && stamp == stamp_) {
    file_ = file;
    return rate_;
  }
  stamp_.reset();
  file_.reset();
  rate_ = ReadMediaVatRate(databases);
  stamp_ = stamp;
  if (stamp) file_ = file;
  return rate_;
}

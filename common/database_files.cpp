#include "common/database_files.h"

std::filesystem::path VeldoDatabasePath(const files::DataDirectory& data) {
  return data.Resolve(kVeldoFileName);
}

std::filesystem::path MediaDatabasePath(const files::DataDirectory& data) {
  return data.Resolve(kMediaFileName);
}

db::Database OpenTillDatabases(const files::DataDirectory& data, const db::OpenOptions& options) {
  db::Database database = db::Database::Open(VeldoDatabasePath(data), options);
  database.Attach(MediaDatabasePath(data), kMediaAlias);
  return database;
}

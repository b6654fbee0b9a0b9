// A connection's messages begin with its main file's name ("veldo.mdb: "); a
// write that failed in an attached file names that file instead.
#pragma once

#include <filesystem>
#include <string>

#include "platform/db/db_error.h"

namespace db {

// `error` said of the file at `file` rather than of the main file at `main`.
inline DbError ErrorOfFile(const DbError& error, const std::filesystem::path& main_path,
                           const std::filesystem::path& file_path) {
  const std::string main = main_path.filename().string();
  const std::string file = file_path.filename().string();
  std::string message = error.what();
  if (!main.empty() && message.rfind(main, 0) == 0) message = file + message.substr(main.size());
  return DbError(error.code(), message);
}

}  // namespace db

// A connection's messages begin with its main file's path; a write that
// failed in an attached file names that file instead.
#pragma once

#include <string>

#include "platform/db/db_error.h"

namespace db {

// `error` said of the file at `file` rather than of the main file at `main`.
inline DbError ErrorOfFile(const DbError& error, const std::string& main, const std::string& file) {
  std::string message = error.what();
  if (!main.empty() && message.rfind(main, 0) == 0) message = file + message.substr(main.size());
  return DbError(error.code(), message);
}

}  // namespace db

// CONFIG.INI as last read, read again only when the file has changed, so a
// routine that asks for a setting at every item does not read the file from
// disk each time, and a hand edit still counts from the next question on.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/config_file.h"
#include "platform/files/data_directory.h"
#include "platform/files/file_stamp.h"

class ConfigCache {
 public:
  // A file changed within `settle` of a question is read again at every
  // question until it is older (files::Settled).
  explicit ConfigCache(std::chrono::nanoseconds settle = std::chrono::seconds(2)) : settle_(settle) {}

  // What ReadConfigValue gives: the value of the first line whose key
  // equals `key`, the empty text when the file or the key is missing. A key
  // running under a hold (DataDirectory::KeyHold) looks at the file once:
  // its settings hold for the whole key, an edit counts from the next.
  std::string Value(const files::DataDirectory& data, std::string_view key);

 private:
  // Reads the file again when its stamp is not the one kept.
  void Refresh(const files::DataDirectory& data);

  std::chrono::nanoseconds settle_;
  std::optional<files::FileStamp> stamp_;  // of the entries below, when they may be kept
  unsigned long long key_checked_ = 0;     // the key that found the stamp unchanged (DataDirectory::KeyRunning)
  std::vector<ConfigEntry> entries_;
};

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

class ConfigCache {
 public:
  // A file changed within `settle` of a question is read again at every
  // question until it is older: two edits in one tick of the file system's
  // clock can leave the same size and times behind.
  explicit ConfigCache(std::chrono::nanoseconds settle = std::chrono::seconds(2)) : settle_(settle) {}

  // What ReadConfigValue gives: the value of the first line whose key
  // equals `key`, the empty text when the file or the key is missing.
  std::string Value(const files::DataDirectory& data, std::string_view key);

 private:
  // What tells one version of the file from another without reading it.
  struct Stamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified_ns = 0;
    long long changed_ns = 0;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> StampOf(const files::DataDirectory& data);
  bool Settled(const Stamp& stamp) const;

  std::chrono::nanoseconds settle_;
  std::optional<Stamp> stamp_;  // of the entries below, when they may be kept
  std::vector<ConfigEntry> entries_;
};

/*
 * Keeps CONFIG.INI's entries with the stamp they were read under. Value checks the stamp again
 * unless the same held key already found it unchanged, and Refresh rereads only when the stamp
 * differs from the kept one.
 */
#include "common/config_cache.h"

std::string ConfigCache::Value(const files::DataDirectory& data, std::string_view key) {
  const unsigned long long key_running = data.KeyRunning();
  if (!stamp_ || key_running == 0 || key_running != key_checked_) Refresh(data);
  // Key 0 is never recorded, so outside a hold every question checks the stamp.
  key_checked_ = stamp_ ? key_running : 0;
  for (const ConfigEntry& entry : entries_) {
    if (entry.key == key) return entry.value;
  }
  return {};
}

void ConfigCache::Refresh(const files::DataDirectory& data) {
  const std::filesystem::path file = ConfigFilePath(data);
  const std::shared_ptr<const files::OwnFolder> folder = data.Folder();
  const std::optional<files::FileStamp> stamp = files::StampOfFile(*folder, file);
  if (!stamp || stamp != stamp_) {
    // Dropped before reading, so a failed or unsettled read leaves nothing kept and the next
    // question reads again.
    stamp_.reset();
    std::optional<std::vector<ConfigEntry>> entries = ReadConfigEntries(data);
    entries_ = entries ? std::move(*entries) : std::vector<ConfigEntry>{};
    // Kept only when the file did not change while it was read.
    if (entries && stamp && files::Settled(*stamp, settle_) && files::StampOfFile(*folder, file) == stamp) stamp_ = stamp;
  }
}

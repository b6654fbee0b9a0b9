#include "common/config_cache.h"

#include <sys/stat.h>
#include <time.h>

namespace {

long long Nanoseconds(const timespec& time) { return time.tv_sec * 1'000'000'000LL + time.tv_nsec; }

long long NowNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

}  // namespace

std::optional<ConfigCache::Stamp> ConfigCache::StampOf(const files::DataDirectory& data) {
  struct stat status {};
  if (::stat(ConfigFilePath(data).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return Stamp{.device = status.st_dev,
               .inode = status.st_ino,
               .size = status.st_size,
               .modified_ns = Nanoseconds(status.st_mtim),
               .changed_ns = Nanoseconds(status.st_ctim)};
}

// The change time cannot be set back by hand, so it bounds the last write.
bool ConfigCache::Settled(const Stamp& stamp) const {
  return NowNanoseconds() - stamp.changed_ns >= settle_.count();
}

std::string ConfigCache::Value(const files::DataDirectory& data, std::string_view key) {
  const std::optional<Stamp> stamp = StampOf(data);
  if (!stamp || stamp != stamp_) {
    stamp_.reset();
    std::optional<std::vector<ConfigEntry>> entries = ReadConfigEntries(data);
    entries_ = entries ? std::move(*entries) : std::vector<ConfigEntry>{};
    // Kept only when the file did not change while it was read.
    if (entries && stamp && Settled(*stamp) && StampOf(data) == stamp) stamp_ = stamp;
  }
  for (const ConfigEntry& entry : entries_) {
    if (entry.key == key) return entry.value;
  }
  return {};
}

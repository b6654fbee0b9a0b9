// CONFIG.INI of any content: the readers never fail, the first line of a key
// answers ReadConfigValue, and the default blocks are appended only once.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/config_file.h"
#include "tests/fuzz/fuzz_temp_dir.h"

namespace {

std::string FirstValue(const std::vector<ConfigEntry>& entries, std::string_view key) {
  for (const ConfigEntry& entry : entries) {
    if (entry.key == key) return entry.value;
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const files::DataDirectory& dir = FuzzDataDirectory();
  WriteFuzzFile(ConfigFilePath(dir), std::string_view(reinterpret_cast<const char*>(data), size));

  std::optional<std::vector<ConfigEntry>> entries = ReadConfigEntries(dir);
  if (!entries) std::abort();
  std::vector<std::string> keys = {"FOREIGN_LANGUAGE", "POSUPDATE", "LOGO", "", "PRICE_SHIFT_FOR_SINGLE_SALE"};
  if (!entries->empty()) keys.push_back(entries->back().key);
  for (const std::string& key : keys) {
    if (ReadConfigValue(dir, key) != FirstValue(*entries, key)) std::abort();
  }

  // The upkeep syncs each block to the disk; run it on a share of the inputs.
  if (size % 8 == 0) {
    if (!AppendMissingConfigBlocks(dir)) std::abort();
    std::optional<std::vector<ConfigEntry>> once = ReadConfigEntries(dir);
    if (!AppendMissingConfigBlocks(dir)) std::abort();
    if (ReadConfigEntries(dir)->size() != once->size()) std::abort();
  }
  return 0;
}

#include "common/config_file.h"

#include <algorithm>

#include "common/config_defaults.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

std::filesystem::path ConfigFilePath(const files::DataDirectory& data) {
  // Looked up under its exact name, as the readers always have.
  return data.root() / "CONFIG.INI";
}

bool IsConfigComment(std::string_view line) {
  return !line.empty() && (line.front() == '[' || line.front() == ';');
}

ConfigEntry SplitConfigLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  return ConfigEntry{.key = std::string(line.substr(0, equals)),
                     .value = std::string(line.substr(equals + 1))};
}

namespace {

std::optional<std::vector<std::string>> ReadConfigLines(const files::DataDirectory& data) {
  const std::filesystem::path path = ConfigFilePath(data);
  if (!files::IsOwnFile(path)) return std::nullopt;
  return files::ReadLines(path);
}

bool AnyLineContains(const std::vector<std::string>& lines, std::string_view marker) {
  return std::any_of(lines.begin(), lines.end(), [marker](const std::string& line) {
    return line.find(marker) != std::string::npos;
  });
}

// The block after one empty line, written and synced in one go, so a power
// cut leaves either the whole block or none of it past the last full line.
bool AppendBlock(const std::filesystem::path& path, const ConfigBlock& block) {
  std::vector<std::string> lines;
  lines.reserve(block.lines.size() + 1);
  lines.emplace_back();
  for (std::string_view line : block.lines) lines.emplace_back(line);
  return files::AppendLines(path, lines);
}

}  // namespace

std::optional<std::vector<ConfigEntry>> ReadConfigEntries(const files::DataDirectory& data) {
  std::optional<std::vector<std::string>> lines = ReadConfigLines(data);
  if (!lines) return std::nullopt;
  std::vector<ConfigEntry> entries;
  for (const std::string& line : *lines) {
    if (!IsConfigComment(line)) entries.push_back(SplitConfigLine(line));
  }
  return entries;
}

std::string ReadConfigValue(const files::DataDirectory& data, std::string_view key) {
  std::optional<std::vector<std::string>> lines = ReadConfigLines(data);
  if (!lines) return {};
  for (const std::string& line : *lines) {
    if (IsConfigComment(line)) continue;
    ConfigEntry entry = SplitConfigLine(line);
    if (entry.key == key) return entry.value;
  }
  return {};
}

bool AppendMissingConfigBlocks(const files::DataDirectory& data) {
  const std::filesystem::path path = ConfigFilePath(data);
  if (files::OwnEntryAt(path) == files::OwnEntry::kNone) {
    // A missing file is started empty, so the shop gets every default.
    if (!files::WriteFileAtomically(path, "")) return false;
  }
  for (const ConfigBlock& block : DefaultConfigBlocks()) {
    // Each block is tested against the file as the blocks before it left it.
    std::optional<std::vector<std::string>> lines = files::ReadLines(path);
    if (!lines) return false;
    if (AnyLineContains(*lines, block.marker)) continue;
    if (!AppendBlock(path, block)) return false;
  }
  return true;
}

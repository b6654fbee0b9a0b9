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

// The block's lines as they are appended: one empty line, then the block.
void AddBlockLines(const ConfigBlock& block, std::vector<std::string>& lines) {
  lines.emplace_back();
  for (std::string_view line : block.lines) lines.emplace_back(line);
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

bool AppendMissingConfigBlocks(const files::DataDirectory& data, std::error_code* error) {
  const std::filesystem::path path = ConfigFilePath(data);
  const bool missing = files::OwnEntryAt(path) == files::OwnEntry::kNone;
  std::vector<std::string> lines;
  if (!missing) {
    std::optional<std::vector<std::string>> read = files::ReadLines(path, error);
    if (!read) return false;
    lines = std::move(*read);
  }
  // Each block is tested against the file as the blocks before it leave it;
  // all that is missing is then written in one go, so a power cut leaves
  // all of it or none of it past the last full line.
  std::vector<std::string> appended;
  for (const ConfigBlock& block : DefaultConfigBlocks()) {
    if (AnyLineContains(lines, block.marker) || AnyLineContains(appended, block.marker)) continue;
    AddBlockLines(block, appended);
  }
  // A missing file is made whole with every default.
  if (missing) return files::WriteFileAtomically(path, files::TextOfLines(appended), error);
  return appended.empty() || files::AppendLines(path, appended, error);
}

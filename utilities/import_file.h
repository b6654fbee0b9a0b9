// Reading a file an import takes in whole: it is held in memory while every
// line is checked, so a file far larger than any shop's catalogue is refused
// rather than read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

inline constexpr std::uintmax_t kImportFileSizeLimit = 64ull * 1024 * 1024;

struct ImportFile {
  std::optional<std::string> content;  // the bytes, when read
  std::string problem;                 // else why not, for a message
};

ImportFile ReadImportFile(const std::filesystem::path& file);

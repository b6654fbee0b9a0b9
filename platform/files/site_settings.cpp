/*
 * Parses SITE.INI into a map keyed in upper case. Load resolves the file in the data directory,
 * LoadFile reads at most its first MiB through ReadHead, and FromText splits the text into lines,
 * skips overlong ones and decodes the rest before ReadLine parses each. ReadLine stores values in
 * values_ and records each key as written in key_order_. Every getter goes through Get, which
 * upper-cases the asked key the same way, and PrinterAliases walks key_order_ to keep file order.
 */
#include "platform/files/site_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/basic/text_compare.h"
#include "platform/files/data_directory.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace files {

namespace {

// An overlong line is skipped whole, never cut.
constexpr size_t kLongestLine = 4096;
constexpr size_t kMostBytesRead = 1 << 20;

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// At most kMostBytesRead bytes of the file, ending after a whole line when the
// file is longer, so no value is taken cut short; empty when it cannot be read.
std::string ReadHead(const std::filesystem::path& file) {
  std::string content;
  FileDescriptor fd = OpenOwnFile(file, O_RDONLY);
  if (!fd.valid()) return content;
  char buffer[65536];
  while (content.size() < kMostBytesRead) {
    size_t wanted = std::min(sizeof buffer, kMostBytesRead - content.size());
    ssize_t count = ::read(fd.get(), buffer, wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    content.append(buffer, static_cast<size_t>(count));
  }
  // The cap was reached, or the file is exactly that long, so everything after the last CR or LF
  // is cut: a read that stops inside "COM1=/dev/tt" drops that fragment, and a capped head with no
  // line end at all gives nothing.
  if (content.size() == kMostBytesRead) {
    size_t last_end = content.find_last_of("\r\n");
    content.resize(last_end == std::string::npos ? 0 : last_end + 1);
  }
  return content;
}

}  // namespace

SiteSettings SiteSettings::Load(const DataDirectory& data) {
  return LoadFile(data.Resolve("SITE.INI"));
}

SiteSettings SiteSettings::LoadFile(const std::filesystem::path& file) {
  return FromText(ReadHead(file));
}

SiteSettings SiteSettings::FromText(std::string_view text) {
  SiteSettings settings;
  for (const std::string& line : SplitLines(text)) {
    // The length is checked in bytes before decoding, since the Windows-1252 conversion can make a
    // line longer.
    if (line.size() <= kLongestLine) settings.ReadLine(DecodeTextLine(line));
  }
  return settings;
}

void SiteSettings::ReadLine(std::string_view line) {
  line = Trimmed(line);
  if (line.empty() || line.front() == ';' || line.front() == '[') return;
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view key = Trimmed(line.substr(0, equals));
  std::string_view value = Trimmed(line.substr(equals + 1));
  if (key.empty()) return;
  // Every key line is recorded, repeats and empty values included; PrinterAliases drops the
  // repeats.
  key_order_.emplace_back(key);
  // "COM1=/dev/x" followed by "COM1=" removes the earlier value, so ComDevice(1) falls back to its
  // default.
  if (value.empty()) {
    values_.erase(basic::UCase(key));
  } else {
    values_[basic::UCase(key)] = std::string(value);
  }
}

std::string SiteSettings::Get(std::string_view key, std::string_view fallback) const {
  // The asked key is trimmed and upper-cased, as stored keys are.
  auto found = values_.find(basic::UCase(Trimmed(key)));
  return found == values_.end() ? std::string(fallback) : found->second;
}

std::string SiteSettings::ComDevice(int n) const {
  if (n < 1) return {};
  // Ports count from 1 and devices from 0, so ComDevice(2) without a key gives /dev/ttyS1.
  return Get("COM" + std::to_string(n), "/dev/ttyS" + std::to_string(n - 1));
}

std::filesystem::path SiteSettings::TillsRoot() const {
  return std::filesystem::path(Get("TILLS_ROOT", "/mnt/tills"));
}

std::string SiteSettings::PrinterAlias(std::string_view windows_name) const {
  // The fallback is the name as passed, untrimmed.
  return Get("PRINTER." + std::string(Trimmed(windows_name)), windows_name);
}

std::vector<std::pair<std::string, std::string>> SiteSettings::PrinterAliases() const {
  constexpr std::string_view kPrefix = "PRINTER.";
  std::vector<std::pair<std::string, std::string>> aliases;
  std::map<std::string, bool> seen;
  for (const std::string& key : key_order_) {
    std::string upper = basic::UCase(key);
    // Only keys longer than the prefix count, so a bare "PRINTER." is skipped. Upper-casing makes
    // the prefix match regardless of case.
    if (upper.size() <= kPrefix.size() || upper.compare(0, kPrefix.size(), kPrefix) != 0) continue;
    auto value = values_.find(upper);
    // A key whose last line had an empty value is gone from values_ and is skipped. "PRINTER.A=x"
    // then "printer.a=y" gives one pair ("A", "y"): the first spelling with the later value.
    if (value == values_.end() || seen[upper]) continue;
    seen[upper] = true;
    aliases.emplace_back(key.substr(kPrefix.size()), value->second);
  }
  return aliases;
}

std::string SiteSettings::ShortDateFormat() const { return Get("SHORT_DATE", "yyyy/mm/dd"); }

}  // namespace files

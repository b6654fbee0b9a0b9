#include "platform/files/windows_path.h"

#include <system_error>

#include "platform/basic/text_compare.h"

namespace files {

std::optional<std::vector<std::string>> SplitWindowsPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == ".." || part.find('\0') != std::string_view::npos) return std::nullopt;
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

namespace {

// A name with this many letters or fewer is looked for by trying each of its
// spellings (at most 16) rather than by reading the folder: a folder the till
// fills day after day (RECEIPT, JNL) then costs the same to search at its
// thousandth file as at its first.
constexpr std::size_t kMostLettersTried = 4;

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where the name's letters are, when it is plain ASCII with few enough of
// them; only ASCII letters change its case then (ASCII and Latin-1 letters
// are the ones that fold), so its spellings are all the ways of writing them.
std::optional<std::vector<std::size_t>> FewAsciiLetters(std::string_view name) {
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (static_cast<unsigned char>(name[i]) >= 0x80) return std::nullopt;
    if (IsAsciiLetter(name[i])) letters.push_back(i);
  }
  if (letters.size() > kMostLettersTried) return std::nullopt;
  return letters;
}

// The first in name order of the spellings that exist.
std::optional<std::string> FirstSpellingThere(const std::filesystem::path& folder, std::string_view name,
                                              const std::vector<std::size_t>& letters) {
  std::optional<std::string> best;
  for (std::size_t mask = 0; mask < (std::size_t{1} << letters.size()); ++mask) {
    std::string spelling(name);
    for (std::size_t bit = 0; bit < letters.size(); ++bit) {
      char& c = spelling[letters[bit]];
      const bool upper = (mask >> bit) & 1;
      c = static_cast<char>(upper ? (c >= 'a' ? c - 32 : c) : (c <= 'Z' ? c + 32 : c));
    }
    if ((!best || spelling < *best) && Exists(folder / spelling)) best = std::move(spelling);
  }
  return best;
}

}  // namespace

std::optional<std::string> FindEntryIgnoringCase(const std::filesystem::path& folder,
                                                 std::string_view name) {
  if (Exists(folder / name)) return std::string(name);
  if (const std::optional<std::vector<std::size_t>> letters = FewAsciiLetters(name)) {
    return FirstSpellingThere(folder, name, *letters);
  }
  std::error_code error;
  std::optional<std::string> best;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return std::nullopt;
  for (const auto& entry : entries) {
    std::string candidate = entry.path().filename().string();
    // Several spellings of one name can exist on Linux; take the first in name
    // order so the choice does not depend on the order of the folder.
    if (basic::EqualsIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  return best;
}

std::filesystem::path ResolveBelow(const std::filesystem::path& base, std::string_view relative) {
  std::optional<std::vector<std::string>> parts = SplitWindowsPath(relative);
  if (!parts) return {};
  std::filesystem::path result = base;
  bool still_existing = true;
  for (const std::string& part : *parts) {
    std::optional<std::string> found;
    if (still_existing) found = FindEntryIgnoringCase(result, part);
    still_existing = found.has_value();
    result /= found ? *found : part;
  }
  return result;
}

}  // namespace files

#include "platform/files/windows_path.h"

#include <system_error>

#include "platform/basic/text_compare.h"
#include "platform/files/own_folder.h"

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

bool Exists(const OwnFolder& folder, std::string_view name) { return folder.EntryAt(name) != OwnEntry::kNone; }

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
std::optional<std::string> FirstSpellingThere(const OwnFolder& folder, std::string_view name,
                                              const std::vector<std::size_t>& letters) {
  std::optional<std::string> best;
  for (std::size_t mask = 0; mask < (std::size_t{1} << letters.size()); ++mask) {
    std::string spelling(name);
    for (std::size_t bit = 0; bit < letters.size(); ++bit) {
      char& c = spelling[letters[bit]];
      const bool upper = (mask >> bit) & 1;
      c = static_cast<char>(upper ? (c >= 'a' ? c - 32 : c) : (c <= 'Z' ? c + 32 : c));
    }
    if ((!best || spelling < *best) && Exists(folder, spelling)) best = std::move(spelling);
  }
  return best;
}

// The entry of the open folder that matches `name`, as FindEntryIgnoringCase.
std::optional<std::string> FindIn(const OwnFolder& open, std::string_view name) {
  if (!open.valid() || !IsOnePart(name)) return std::nullopt;
  if (Exists(open, name)) return std::string(name);
  if (const std::optional<std::vector<std::size_t>> letters = FewAsciiLetters(name)) {
    return FirstSpellingThere(open, name, *letters);
  }
  std::error_code error;
  std::optional<std::string> best;
  const std::vector<FolderEntry> entries = open.List(&error);
  if (error) return std::nullopt;
  for (const FolderEntry& entry : entries) {
    const std::string& candidate = entry.name;
    // Several spellings of one name can exist on Linux; take the first in name
    // order so the choice does not depend on the order of the folder.
    if (basic::EqualsIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  return best;
}

}  // namespace

std::optional<std::string> FindEntryIgnoringCase(const std::filesystem::path& folder,
                                                 std::string_view name) {
  // A folder that is a link, or lies past one, holds nothing to find.
  return FindIn(OwnFolder::Open(folder), name);
}

namespace {

// Each folder is opened from the one before it, never through a link; past
// the first part that matches nothing, or is no real folder, the given
// spelling is kept.
std::filesystem::path ResolveParts(const std::filesystem::path& base, const OwnFolder& base_folder,
                                   const std::vector<std::string>& parts) {
  std::filesystem::path result = base;
  const OwnFolder* at = &base_folder;  // nothing once a part is missing
  OwnFolder folder;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const std::optional<std::string> found = at ? FindIn(*at, part) : std::nullopt;
    result /= found ? *found : part;
    if (!found || i + 1 == parts.size()) {
      at = nullptr;
      continue;
    }
    folder = at->OpenFolder(*found);
    at = &folder;
  }
  return result;
}

}  // namespace

std::filesystem::path ResolveBelow(const std::filesystem::path& base, std::string_view relative) {
  const std::optional<std::vector<std::string>> parts = SplitWindowsPath(relative);
  if (!parts) return {};
  return ResolveParts(base, parts->empty() ? OwnFolder() : OwnFolder::Open(base), *parts);
}

std::filesystem::path ResolveBelow(const OwnFolder& base, std::string_view relative) {
  const std::optional<std::vector<std::string>> parts = SplitWindowsPath(relative);
  if (!parts) return {};
  return ResolveParts(base.path(), base, *parts);
}

}  // namespace files

/*
 * Checks that a name from outside input is one plain file name, then finds the entry of that name
 * in a folder regardless of case. Both resolvers run the same check first and share EntryInside;
 * they differ only in whether the folder's names are searched afresh or taken from a FolderNames
 * read once.
 */
#include "platform/files/plain_file_name.h"

#include <algorithm>
#include <system_error>

#include "platform/files/own_files.h"
#include "platform/files/windows_path.h"

namespace files {

namespace {

constexpr size_t kLongestFileName = 255;

// The cast keeps bytes above 0x7F, such as UTF-8 letters, from turning negative and being refused;
// below 0x20 covers NUL and every other control character.
bool IsRefusedCharacter(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':';
}

// `found`: the entry's name as it is spelt in `folder`, if there is one. A
// link under the name leads nowhere (own_files.h): the file counts as missing.
std::optional<std::filesystem::path> EntryInside(const std::filesystem::path& folder, std::string_view name,
                                                 const std::optional<std::string>& found) {
  // With no match, the caller's own spelling names a file still to be made; with a match, its
  // spelling on disk is used, so "logo.png" can resolve to "Logo.PNG".
  if (!found) return folder / name;
  std::filesystem::path path = folder / *found;
  if (OwnEntryAt(path) == OwnEntry::kOther) return std::nullopt;
  return path;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kLongestFileName) return false;
  return std::none_of(name.begin(), name.end(), IsRefusedCharacter);
}

std::optional<std::filesystem::path> ResolvePlainFileName(const std::filesystem::path& folder,
                                                          std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  return EntryInside(folder, name, FindEntryIgnoringCase(folder, name));
}

std::optional<std::filesystem::path> ResolvePlainFileName(const FolderNames& folder, std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  return EntryInside(folder.folder(), name, folder.FindIgnoringCase(name));
}

}  // namespace files

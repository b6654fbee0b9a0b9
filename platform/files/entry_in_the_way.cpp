/*
 * Turns what the disk shows at a file's path, or at its folder's name, into the words a till
 * message uses. Where nothing on disk is in the way, the words come from the error instead.
 */
#include "platform/files/entry_in_the_way.h"

#include <cerrno>

#include "platform/files/own_files.h"

namespace files {

std::optional<std::string> EntryInTheWay(const std::filesystem::path& file) {
  // The folder first: a name below a link or a file shows as no file too.
  const OwnEntry folder = OwnEntryAt(file.parent_path());
  // An entry at the folder's name that is a file or other hides every name below it, so it is
  // named first.
  if (folder == OwnEntry::kFile || folder == OwnEntry::kOther) {
    return "a link or a file stands at its folder's name";
  }
  switch (OwnEntryAt(file)) {
    case OwnEntry::kFolder:
      return "a folder stands at its name";
    case OwnEntry::kOther:
      return "a link or another entry that is no file stands at its name";
    // Any other answer, a regular file or nothing, leaves the way clear.
    default:
      return std::nullopt;
  }
}

std::string CauseWords(const std::error_code& error) {
  if (error == std::errc::no_space_on_device || error.value() == EDQUOT) return "the disk is full";
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) return "permission denied";
  return error.message();
}

std::optional<std::string> WhatStandsInTheWay(std::string_view name, const std::filesystem::path& file,
                                              const std::error_code& error) {
  // An entry in the way takes precedence over the error; with neither, nothing is returned.
  std::optional<std::string> cause = EntryInTheWay(file);
  if (!cause && error) cause = CauseWords(error);
  if (!cause) return std::nullopt;
  return std::string(name) + ": " + *cause;
}

}  // namespace files

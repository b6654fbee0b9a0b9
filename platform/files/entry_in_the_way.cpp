#include "platform/files/entry_in_the_way.h"

#include "platform/files/own_files.h"

namespace files {

std::optional<std::string> EntryInTheWay(const std::filesystem::path& file) {
  // The folder first: a name below a link or a file shows as no file too.
  const OwnEntry folder = OwnEntryAt(file.parent_path());
  if (folder == OwnEntry::kFile || folder == OwnEntry::kOther) {
    return "a link or a file stands at its folder's name";
  }
  switch (OwnEntryAt(file)) {
    case OwnEntry::kFolder:
      return "a folder stands at its name";
    case OwnEntry::kOther:
      return "a link or another entry that is no file stands at its name";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> WhatStandsInTheWay(std::string_view name, const std::filesystem::path& file,
                                              const std::error_code& error) {
  std::optional<std::string> cause = EntryInTheWay(file);
  if (!cause && error) cause = error.message();
  if (!cause) return std::nullopt;
  return std::string(name) + ": " + *cause;
}

}  // namespace files

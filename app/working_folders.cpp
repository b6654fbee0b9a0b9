#include "app/working_folders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "common/database_files.h"
#include "platform/basic/text_compare.h"
#include "platform/files/directories.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/temporary_names.h"
#include "platform/files/text_file.h"

namespace {

// In the order a reader of the data directory meets them; other tills'
// transfer folders are NEW\POS2 to NEW\POS8, one per till the master feeds.
constexpr std::string_view kWorkingFolders[] = {
    "JNL", "TAB", "log", "OUT", "reports", "RECEIPT", "STORAGE", "IN",
    "NEW\\POS2", "NEW\\POS3", "NEW\\POS4", "NEW\\POS5", "NEW\\POS6", "NEW\\POS7", "NEW\\POS8",
};

// A temporary file of the till's own atomic writes (WriteFileAtomically).
bool IsAtomicWriteLeftover(std::string_view name) {
  return files::IsTemporaryFileName(name, files::kAtomicWriteLetters);
}

// An empty super-journal SQLite made beside one of the two databases for a
// commit over both: "veldo.mdb-mj" (or media's) and nine hexadecimal
// digits. One that holds names may still be read by the rollback of a
// journal.
bool IsEmptySuperJournal(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const std::size_t mark = name.rfind("-mj");
  if (mark == std::string::npos || name.size() - mark != 12) return false;
  const std::string database = name.substr(0, mark);
  if (!basic::EqualsIgnoringCase(database, kVeldoFileName) && !basic::EqualsIgnoringCase(database, kMediaFileName)) {
    return false;
  }
  const std::string_view digits = std::string_view(name).substr(mark + 3);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
    return false;
  }
  return files::OwnFileSize(file) == 0u;
}

// A delivery's temporary name (devices::UniqueTemporaryName). Only in the
// master's own staging folders is one surely this till's.
bool IsDeliveryLeftover(std::string_view name) { return files::IsTemporaryFileName(name, files::kDeliveryLetters); }

// Which leftovers a folder may hold.
struct LeftoverKinds {
  bool super_journals = false;  // the data directory itself, beside the databases
  bool deliveries = false;      // NEW\POS<k>
};

// The leftovers in one folder; `into` the folders below it when wanted.
void RemoveLeftoversIn(const std::filesystem::path& folder, std::vector<std::filesystem::path>* into,
                       std::vector<std::string>& failures, LeftoverKinds kinds = {}) {
  const files::OwnFolder open = files::OwnFolder::Open(folder);
  for (const files::FolderEntry& entry : open.List()) {
    if (entry.kind == files::OwnEntry::kFolder) {
      if (into) into->push_back(folder / entry.name);
      continue;
    }
    if (entry.kind != files::OwnEntry::kFile) continue;
    const std::string& name = entry.name;
    const bool leftover = IsAtomicWriteLeftover(name) ||
                          (kinds.super_journals && IsEmptySuperJournal(folder / name)) ||
                          (kinds.deliveries && IsDeliveryLeftover(name));
    if (!leftover) continue;
    const std::error_code removed = open.RemoveFile(name);
    if (removed && removed != std::errc::no_such_file_or_directory) {
      failures.push_back((folder / name).string() + ": " + removed.message());
    }
  }
}

}  // namespace

std::vector<std::string> EnsureWorkingFolders(const files::DataDirectory& data) {
  std::vector<std::string> failures;
  for (std::string_view folder : kWorkingFolders) {
    std::error_code error;
    if (!files::EnsureDirectory(data.Resolve(folder), &error)) {
      failures.push_back(std::string(folder) + "\\: " +
                         (error ? error.message() : std::string("a file of that name is in the way")));
    }
  }
  return failures;
}

bool EnsureReceiptNumberFile(const files::DataDirectory& data, std::string* why_not) {
  constexpr std::string_view kName = "reports\\curr_rcpt.txt";
  const std::filesystem::path file = data.Resolve("reports") / "curr_rcpt.txt";
  // Anything but the till's own file under the name, or on its way, is no
  // receipt number file, and is left alone.
  const files::OwnEntry entry = files::OwnEntryAt(file);
  if (entry == files::OwnEntry::kFile) return true;
  std::error_code error;
  if (entry == files::OwnEntry::kNone && files::WriteFileAtomically(file, "0\r\n", &error)) return true;
  if (why_not) *why_not = files::WhatStandsInTheWay(kName, file, error).value_or(std::string(kName));
  return false;
}

std::vector<std::string> RemoveLeftoverFiles(const files::DataDirectory& data) {
  std::vector<std::string> failures;
  std::vector<std::filesystem::path> folders;
  RemoveLeftoversIn(data.root(), &folders, failures, {.super_journals = true});
  for (const std::filesystem::path& folder : folders) {
    std::vector<std::filesystem::path> inner;
    RemoveLeftoversIn(folder, &inner, failures);
    // NEW\POS<k>: the staging folders of the master.
    if (basic::EqualsIgnoringCase(folder.filename().string(), "NEW")) {
      for (const std::filesystem::path& staging : inner) RemoveLeftoversIn(staging, nullptr, failures, {.deliveries = true});
    }
  }
  return failures;
}

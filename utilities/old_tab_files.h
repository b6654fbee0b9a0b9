// The previous version's open tab files, C:\UPGRADE\TAB\TAB1.NEW to
// TAB50.NEW, read and brought into the sale-line layout of this version
// (the previous one's six values and a seventh, the flag 0), all in memory,
// so nothing is written before every file has been read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

inline constexpr int kOldTabFileCount = 50;

struct OldTabFile {
  int number = 0;       // n of TAB<n>.NEW
  std::string content;  // in the current layout, lines ending CR LF
  bool converted = false;
};

struct OldTabFiles {
  std::vector<OldTabFile> files;       // by number
  std::vector<std::string> old_names;  // the TAB*.OLD files found, by name
  std::string problem;                 // "TAB3.NEW line 2: ..."; then no files
};

// Reads `folder` (C:\UPGRADE\TAB\, which may be missing). Only names spelt
// exactly TAB<n>.NEW count. When the first line of the lowest such file holds
// exactly 6 commas, every file is taken as in the current layout already.
OldTabFiles ReadOldTabFiles(const std::filesystem::path& folder);

// Sales recalled from this till's own copy while the storage till did not
// answer. The storage till still holds its file of each: the first time it
// answers again, that file is moved aside, so the sale is never sold twice.
//
// The record is the file STORAGE.LCL in the data directory, one line a
// sale: its name, the storage till it waits on and the mark of its lines
// (SaleFileMark), "341,10.0.0.77,120:ab12...". It lives beside the sale's
// files, not in media.mdb, so putting a database back from a copy never
// takes it away. It is outside input: only a file that holds exactly the
// marked lines under the sale's name on this till's storage till is ever
// moved aside, never removed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/data_directory.h"

struct OwnCopyRecall {
  std::string name;    // the parked sale's name
  std::string host;    // the storage till that still holds its file
  std::string parked;  // the mark of the lines recalled
};

std::filesystem::path OwnCopyRecallsPath(const files::DataDirectory& data);

// The record's lines; a line that is none of them is left out.
std::vector<OwnCopyRecall> ParseOwnCopyRecalls(std::string_view text);
std::string FormatOwnCopyRecalls(const std::vector<OwnCopyRecall>& recalls);

// Whether both name one sale recalled.
bool SameOwnCopyRecall(const OwnCopyRecall& a, const OwnCopyRecall& b);

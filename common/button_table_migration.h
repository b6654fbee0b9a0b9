// Brings a BUTTONS.INF of an older layout up to the current 55 records. Run
// once at each start, before the sale screen reads the file.
#pragma once

#include "platform/files/data_directory.h"

// The stages, in order, each on the file as the one before left it:
//   0. a first line without five values is the old four-value layout: its
//      first 19 records are kept with no password, record 20 is added;
//   1. 20 lines, or line 21 without "21": records 1-20 kept, 21 added;
//   2. 21 lines, or line 22 without "22": records 1-21 kept, 22-49 added;
//   3. 49 lines, or line 50 without "50": records 1-49 kept, 50-54 added;
//   4. 54 lines, or line 55 without "55": records 1-54 kept, 55 added.
// Values are counted outside quotes, so a caption holding a comma does not
// make a current file look old. Records are found by their numbers, not by
// their lines: a kept record is the file's record of that number, and an
// added one takes the label and password flag of the record of its number
// that the file held (label 0 and no password when it held none), so a shop
// keeps its words and guarded keys on the right keys even when a record is
// missing from the middle of the file. A missing or short file is
// completed with the default records. A current file is not written at all;
// otherwise the new file replaces the old one in one step. False when the
// file could not be written.
bool MigrateButtonTable(const files::DataDirectory& data);

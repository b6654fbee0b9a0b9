// A record, beside the two database files, of how they stood when the till
// last closed them at a sound end. A start that finds both files still so
// leaves out the quick check of every page: nothing has written them since,
// and that check takes over a second at a million products. Any write
// after the record, a crash before it, or files put back by hand make the
// start check them again.
#pragma once

#include <string_view>

#include "platform/files/data_directory.h"

inline constexpr std::string_view kDatabaseCloseRecordName = "DBCLOSED.DAT";

// Writes the record of both files as they stand now; call once the till's
// connection is closed. False when a file is missing or the record cannot
// be written (the next start then checks the files).
bool RecordDatabasesClosed(const files::DataDirectory& data);

// Whether a record is there and both files are still as it says. The record
// is removed either way, so a run that does not end soundly leaves none.
bool DatabasesAsLastClosed(const files::DataDirectory& data);

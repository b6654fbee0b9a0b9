// The till's files it writes at its keys and closes that its user may not
// open: another user's, or with its rights taken away (mode 0000). Found at
// the start, before a sale is rung, so the owner gives them back before a
// key fails on one of them. Only the named files are looked at: a few calls.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/basic/date.h"
#include "platform/files/data_directory.h"

struct FileRefused {
  std::string name;  // the till's name of it: "media.mdb-mark", "JNL\5032026.TXT"
  uid_t owner = 0;
  mode_t mode = 0;   // the rights alone: 0644
};

// Both databases and their -wal, -shm, -journal and -mark, SALE.NEW, the
// day's journal of `now`, CONFIG.INI and BUTTONS.INF: each that is there,
// a regular file, and that the till's user may not both read and write.
std::vector<FileRefused> FilesTheTillMayNotOpen(const files::DataDirectory& data, basic::Date now);

// The box: each file with its owner and mode, and how to give it back.
std::string FilesRefusedMessage(const std::vector<FileRefused>& refused);

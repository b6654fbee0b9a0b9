// The folders and the receipt-number file the till works in, made when they
// are missing so that no close, report or transfer fails for want of them.
#pragma once

#include <string>
#include <vector>

#include "platform/files/data_directory.h"

// Creates each working folder of the data directory that is missing: JNL,
// TAB, log, OUT, reports, RECEIPT, STORAGE, IN and NEW\POS2 .. NEW\POS8. A
// folder that exists in other letter case is the same folder. Returns the
// folders that could not be made (a file of that name in the way, no
// permission), with the reason; empty when all are there.
std::vector<std::string> EnsureWorkingFolders(const files::DataDirectory& data);

// reports\curr_rcpt.txt holding the number 0 (the character 0 and CR LF),
// made only when no file of exactly that name exists; a file that exists
// keeps its number. False when it had to be made and could not be, with
// what stands in its way in *why_not when given ("reports\curr_rcpt.txt: a
// folder stands at its name").
bool EnsureReceiptNumberFile(const files::DataDirectory& data, std::string* why_not = nullptr);

// Removes what writes cut short by a crash left in the data directory (its
// own folders, one level deep, and NEW\POS<k>), known by the mark only this
// program writes in its temporary names (files::TemporaryFileName): the
// temporary files of its atomic writes, and in NEW\POS<k>, where only this
// till writes, the temporary names of its copies; and, beside the databases,
// the empty super-journals SQLite made for a commit over both
// ("veldo.mdb-mj..."). No other file is touched, whatever its name looks
// like: a user's ".notes.backup", the master's deliveries elsewhere, the
// files the intake holds (".PLU.TXT.intake") and its marks, and the unmarked
// temporaries of an older build. Call it while holding the data directory's
// lock. What could not be removed, one text each; empty when all went.
std::vector<std::string> RemoveLeftoverFiles(const files::DataDirectory& data);

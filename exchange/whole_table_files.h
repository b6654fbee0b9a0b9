// The whole-table transfer set of the master till in NEW\POS1\: every row of
// a table as the transfer lines the other tills take in, each file written
// anew (and whole, or not at all) by the communications form's GENERATE.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/till.h"

// The folder of the whole-table set: C:\VELDO\NEW\POS1\.
std::filesystem::path WholeTableFolder(const files::DataDirectory& data);

// PLU.TXT: every product with change code 0.
bool WritePluTable(Till& till, std::string* error);
// GROUP.TXT, GROUPB.TXT and PREP.TXT: the main groups, the sub groups and
// the preparation sets.
bool WriteGroupTables(Till& till, std::string* error);
// CLERK.TXT: every clerk, passwords as their hashes.
bool WriteClerkTable(Till& till, std::string* error);

// The files each SEND option carries, and the one whose arrival counts.
inline const std::vector<std::string_view> kPluFiles = {"PLU.TXT"};
inline const std::vector<std::string_view> kGroupFiles = {"GROUP.TXT", "GROUPB.TXT", "PREP.TXT"};
inline const std::vector<std::string_view> kClerkFiles = {"CLERK.TXT"};

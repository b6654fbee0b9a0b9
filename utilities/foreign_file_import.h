// The data utilities' import of the foreign product file: C:\VELDO\plus.old
// (under exactly that name), LegacyPluRecord lines, each adding a product or
// overwriting the catalogue fields of the product with its number. The whole
// file goes in one transaction: a line that cannot be read refuses the file
// whole, naming the line, and nothing is changed; so is a file that holds no
// record at all (no byte, blank lines, a byte order mark). The file stays in
// place.
#pragma once

#include <string>

#include "app/till.h"

struct ForeignImportResult {
  bool imported = false;
  // What the utilities show afterwards; empty when the file is not there.
  std::string message;
};

// The import itself, once the utilities have asked for the confirmation and
// the administrator code.
ForeignImportResult ImportForeignProductFile(Till& till);

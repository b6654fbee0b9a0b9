// The JXF product file import: plu.jxf in the data directory into the
// Products and Group tables, in one transaction. A file with a line that
// cannot be read is refused whole, naming the line; nothing is changed.
#pragma once

#include <string>

#include "app/till.h"
#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "utilities/jxf_file.h"

// Stores what the file holds; empty when stored, else what the database
// refused ("line 7: ...") and nothing was stored.
std::string StoreJxfContents(db::Database& veldo, const JxfContents& contents);

// The utilities' "Import JXF file": the confirmation and the administrator
// code, then the import of plu.jxf (exactly that name). A No, a wrong code or
// a missing file end it without a word; a refused file is told.
void RunJxfImport(forms::Form& form, Till& till);

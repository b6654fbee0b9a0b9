// Until the JXF product file import is built, its handler says so.
#include "utilities/util_form.h"

void Util::Command7_Click() { MsgBox("Import JXF file is not available yet."); }

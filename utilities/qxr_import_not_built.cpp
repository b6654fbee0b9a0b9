// Until the foreign product file import is built, its key says so.
#include "utilities/util_form.h"

void Util::Command6_Click() { MsgBox("Import QXR file is not available yet."); }

// Until the tab totals import is built, its key says so.
#include "utilities/util_form.h"

void Util::Command9_Click() { MsgBox("Import Tab Totals is not available yet."); }

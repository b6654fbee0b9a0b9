// The utilities' "Import Tab Totals from previous software version": the tab
// accounts of the previous version's till (its media.mdb and TAB folder,
// copied into the upgrade folder by hand) taken over into this till's Tabs
// table and TAB folder.
//
// Everything is read and checked first; the Tabs rows change in one
// transaction that also records the file work left to do (the converted
// old tab files, the copies into TAB\, the old files deleted), done right
// after the commit or, after a failure, at the next start. A file that
// cannot be read is refused with its name (and line); nothing is changed.
#pragma once

#include <string>
#include <vector>

#include "app/till.h"
#include "platform/forms/form.h"
#include "utilities/old_tab_files.h"
#include "utilities/tab_csv.h"

// Writes the records into the Tabs rows of the same ID (rows without one are
// passed over) and records the file work, in one transaction. Empty when
// committed, else what the database refused; then nothing changed.
std::string StoreTabTotals(Till& till, const std::vector<TabCsvRecord>& records, const OldTabFiles& tab_files);

void RunTabTotalsImport(forms::Form& form, Till& till);

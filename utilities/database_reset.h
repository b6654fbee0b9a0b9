// The database reset ("Delete DataBase"): the catalogue, the group and clerk
// totals and the first 50 tabs back to the state of a fresh installation.
// Settings, media totals, clerks' names, rights and tips, and every file
// outside TAB stay as they are.
#pragma once

#include "app/till.h"

// In one transaction over both databases: the catalogue reduced to PLU 1
// "Open Department", preparation sets Prep1..Prep20 with every choice
// "NONE", main groups Group1..Group100, sub groups "Sales", group totals and
// clerk takings 0, tabs 1..50 free; the emptying of TAB is recorded in the
// same commit (pending work) and done by FinishPendingWork. Throws
// db::DbError; nothing is changed then.
void ResetDatabaseToDefaults(Till& till);

// Builds the demo shop's data directory from the till's own fresh databases.
#pragma once

#include "platform/files/data_directory.h"

namespace demo {

// Makes the data directory (and the folder when missing) with new databases
// holding the demo shop: its name, its receipt printer (the demo queue), tabs
// switched on, its clerks and their passwords (stored hashed), five groups
// and forty products on the first key page (stock items with their stock
// and cost), the LARGE and EXTRA SHOT modifier keys with their variants of
// the coffees (items that keep no stock), a CONFIG.INI naming the shop, and a BUTTONS.INF guarding VOID
// and REFUND and switching STORAGE on. Refuses, changing nothing, when the
// folder already holds a database: a real shop's data is never overwritten.
// Throws std::runtime_error (or a db::DbError) saying what failed.
void MakeDemoDataDirectory(const files::DataDirectory& data);

}  // namespace demo

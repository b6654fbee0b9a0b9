// The start-up upgrade of veldo.mdb and media.mdb: run each time the till
// starts (the agreement form's load), it brings files from any earlier
// version up to the layout the system reads and writes. It is the only place
// that changes a table's design.
//
// In order:
//   1. Group_B seeded when it has no rows (SALES, SUB GROUP 2 .. 200).
//   2. The seven field blocks, each run when its first field is missing
//      (exact letter case): clerk totals, media tips, Products serial_num,
//      media PLU totals, media storage hosts, Products sub group, Group_B
//      counters (Group_Total removed first).
//   3. The Tabs table extended by accounts 81 to 100 when no row has ID 100.
// Then, for files older than any of those steps: tables that are missing are
// created with the fixed rows of a new file (see fixed_rows.h), fields that
// are missing are added with their types and defaults, and indexes are made.
// Rows are never added to a table that exists beyond what steps 1 and 3 add:
// clerks, groups, products or scale prefixes a shop deleted stay deleted.
// Then passwords found in the clear are hashed (see password_upgrade.h).
// Last, a media.mdb whose version (kMediaFileVersion) is older gets what its
// build did without a record recorded as this build records it (`carry`),
// and the version, in the same commit: so nothing open across the upgrade
// is booked twice.
//
// Safe to run again: once a file is up to date it writes nothing into it.
// Each file is upgraded in one transaction: a failure leaves it as it was.
// Data is never lost to it: a block's values are written only into fields it
// added itself, so a field that exists in other letter case keeps its values;
// Tabs rows in use keep their names and balances.
//
// Setting clerk_number to 999 and the agreement title, which the same load
// does, belong to the program's state, not to the files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/fixed_rows.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

struct UpgradeReport {
  std::vector<std::string> changes;  // "media.mdb: field clerk.tip_z2 added", ...
  bool Changed() const { return !changes.empty(); }
};

// What an older version of media.mdb holds without a record, recorded by
// this build's rules inside the upgrade's transaction of the file; what it
// recorded, for the report (the till's start gives the open sale's voids
// and refunds, tender/open_sale_bookings.h). Throws db::DbError.
using CarryOlderState = std::function<std::vector<std::string>(db::Database& media)>;

// Throws db::DbError (naming the file) when a file is missing, not a
// database, damaged or locked, or a step fails; nothing is then changed.
UpgradeReport UpgradeDatabases(db::Database& veldo, db::Database& media, const NewDatabaseSettings& settings = {},
                               const CarryOlderState& carry = {});
UpgradeReport UpgradeDatabases(const files::DataDirectory& data, const NewDatabaseSettings& settings = {},
                               const CarryOlderState& carry = {});

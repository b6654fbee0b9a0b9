// The tables of veldo.mdb, the product database: every field that the system
// reads or writes, with its Jet type, and the indexes its look-ups use.
#pragma once

#include <string_view>
#include <vector>

#include "platform/db/database.h"

inline constexpr std::string_view kProductsTable = "Products";
inline constexpr std::string_view kGroupTable = "Group";
inline constexpr std::string_view kGroupBTable = "Group_B";
inline constexpr std::string_view kModifierTable = "Modifier";
inline constexpr std::string_view kPrepTable = "Prep";
// One row: the last sale whose close posted its part in this file
// (tender/close_record.h).
inline constexpr std::string_view kPostedCloseTable = "posted_close";

const db::TableDef& ProductsTable();
const db::TableDef& GroupTable();    // main groups 1..100
const db::TableDef& GroupBTable();   // sub groups 1..200
const db::TableDef& ModifierTable(); // one row: the five modifier key captions
const db::TableDef& PrepTable();     // food-preparation sets 1..20
const db::TableDef& PostedCloseTable();

// All of them, in the order a new file creates them.
const std::vector<const db::TableDef*>& VeldoTables();

// The tables of veldo.mdb, the product database: every field that the system
// reads or writes, with its Jet type, and the indexes its look-ups use.
#pragma once

#include <array>
#include <string>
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
// One row: how many day closes (Z reports) have rolled their group totals
// in this file, and the mark of the last (reports/day_close.h).
inline constexpr std::string_view kRolledDaysTable = "rolled_days";
// One row: how many Z PLU day rolls and Z2 PLU period clears have done
// their part in the products of this file, and the mark of the last of each
// (reports/plu_day_roll.h).
inline constexpr std::string_view kPluClosesDoneTable = "plu_closes_done";

// A product's counters of the day, those of its Z2 period, and its sales
// history (the amounts of the six days before).
inline constexpr std::array<const char*, 6> kProductDayCounters = {"sales_today", "sales_today_p2", "price_or",
                                                                   "qty_sold_P1", "qty_sold_P2", "price_or_qty"};
inline constexpr std::array<const char*, 6> kProductPeriodAccumulators = {"z2sales_p1", "z2sales_p2", "z2qtyP1",
                                                                          "z2qtyP2",    "z2sales_or", "z2qty_or"};
std::vector<std::string> ProductHistoryFields();  // day2_sales .. day7_sales, then their _p2 amounts

const db::TableDef& ProductsTable();
// The products the day's roll deals with: a day counter or a history amount
// other than 0 (a partial index of Products).
const db::IndexDef& ProductsWithDayActivity();
// The products the day's PLU reports list from: a day counter other than 0.
// Narrower than the roll's, so a week's history costs a report nothing.
const db::IndexDef& ProductsSoldToday();
// The products the Z2 period's PLU reports and its clear deal with: a Z2
// accumulator other than 0.
const db::IndexDef& ProductsWithPeriodActivity();
const db::TableDef& GroupTable();    // main groups 1..100
const db::TableDef& GroupBTable();   // sub groups 1..200
const db::TableDef& ModifierTable(); // one row: the five modifier key captions
const db::TableDef& PrepTable();     // food-preparation sets 1..20
const db::TableDef& PostedCloseTable();
const db::TableDef& RolledDaysTable();
const db::TableDef& PluClosesDoneTable();

// All of them, in the order a new file creates them.
const std::vector<const db::TableDef*>& VeldoTables();

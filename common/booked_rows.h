// The record media.mdb keeps of the rows of an open sale that are booked
// already (a part payment and its STILL DUE, a tip and its SUBTOTAL): each
// record holds where those rows end in SALE.NEW and their bytes. A SALE.NEW
// that holds such rows carries money the totals hold, so it must go through
// the till (finished or cancelled), never be thrown away.
#pragma once

#include <string_view>

#include "platform/db/database.h"

// True when `sale_content` (SALE.NEW as read) holds rows a record of
// booked_rows stands for: the record's bytes end exactly where it says. A
// database without the table has booked none. Throws db::DbError when the
// table cannot be read.
bool HoldsBookedRows(db::Database& media, std::string_view sale_content);

// Combo and linked stock: a product sold as a combo takes up to six other
// products (its components) from stock, each in a fixed quantity per unit,
// and a component that is itself a combo takes its own components one level
// further down.
#pragma once

#include "platform/db/recordset.h"
#include "tender/stock_moves.h"

// Deducts component `slot` (1..6) of the sold product `sold` (its Products
// row) for `quantity` units sold, and that component's own components. A
// component that does not exist is skipped; every deduction is saved and
// reported as a stock move at once.
void DeductComboStock(const StockPosting& posting, const db::Recordset& sold, int slot, float quantity);

// The level a sale file the last run left was held at, for a close that
// run cut short: its close posts at that level, as it would have.
#pragma once

#include <filesystem>
#include <vector>

#include "common/sale_record.h"
#include "sale/sale_level.h"
#include "sale/sale_so_far.h"

// Whether the sale is posted at level 2: its record's level where the record
// is this sale's, else what the lines tell.
bool SaleFileHeldAtLevel2(const SaleLevelKeeper& keeper, const std::filesystem::path& record,
                          const std::vector<SaleRecord>& records, const SaleLineRules& rules);

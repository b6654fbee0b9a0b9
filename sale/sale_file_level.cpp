/*
 * Gives false for an empty line list; otherwise the kept record's price-2 flag where Restore
 * accepts it, else the lines' take-away level.
 */
#include "sale/sale_file_level.h"

bool SaleFileHeldAtLevel2(const SaleLevelKeeper& keeper, const std::filesystem::path& record,
                          const std::vector<SaleRecord>& records, const SaleLineRules& rules) {
  if (records.empty()) return false;
  if (const std::optional<SaleLevel> kept = keeper.Restore(record, records)) return kept->price2_in_effect;
  return ReadSaleSoFar(records, rules).take_away_level;
}

// Stores the records of a checked PLU.CSV in the Products table, all in one
// transaction: either every record that is not left out is stored, or, when
// the database refuses one, none is and nothing has changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "utilities/plu_csv_file.h"

struct PluCsvImportHooks {
  // Before each record, with the count of records handled so far, this one
  // included (1, 2, 3 ...); records left out count too.
  std::function<void(std::int64_t count)> progress;
  // A record left out for its number or name, with the text that says why.
  std::function<void(const std::string& message)> left_out;
};

struct PluCsvImportOptions {
  int columns = 6;                  // 6 or 16
  bool amounts_have_point = false;  // else the money columns hold cents
};

// Empty when every record was handled; else what the database refused
// ("line 7: ..."), and nothing was stored.
std::string StorePluCsvRecords(db::Database& veldo, const std::vector<PluCsvRecord>& records,
                               const PluCsvImportOptions& options, const PluCsvImportHooks& hooks);

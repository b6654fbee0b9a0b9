// PLU.CSV, the product file an operator prepares for the import: one product
// a line, in 6 or 16 comma-separated columns, the layout chosen by the commas
// of line 1. The whole file is read and checked before anything is stored, so
// a file with one bad line is refused whole, naming the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/currency.h"

struct PluCsvRecord {
  std::size_t line = 0;  // in the file, from 1
  double plu_number = 0;
  std::string name;
  double group_number = 0;
  basic::Currency cost;
  basic::Currency price1;
  basic::Currency price2;
  // The 16-column layout only; a 6-column record keeps these defaults' places
  // unused (the import writes the layout's own defaults).
  int kp = 0;
  bool preset_item = false;
  bool stock_item = false;
  bool vat = false;
  bool price_embedded = false;
  bool scale_item = false;
  bool serial_num = false;
  int barcode_type = 0;
  int colour = 0;
  int groupb_num = 0;
};

enum class PluCsvLayoutCheck { kSixColumns, kSixteenColumns, kEmptyFile, kWrongLayout };

// The layout that line 1 of `content` chooses: 5 commas six columns, 15
// sixteen; every comma counts, one inside quotes too.
PluCsvLayoutCheck CheckPluCsvLayout(std::string_view content);

struct PluCsvContents {
  std::vector<PluCsvRecord> records;  // in file order
  // Set when a line cannot be read: "line 7: ..." naming the first such line.
  std::string problem;
};

// Every record of `content` in the layout of `columns` (6 or 16). With
// `skip_heading` the first line is thrown away unread. Blank lines carry no
// record and are passed over.
PluCsvContents ReadPluCsv(std::string_view content, int columns, bool skip_heading);

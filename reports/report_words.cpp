/*
 * Builds the report words from the English defaults, replacing each one with a label read from
 * BUTTONS.INF when the site asks for its own language. A table pairs each word with a record
 * number and a pointer to its member, plus a character limit for each paper width. One loop reads
 * each pair and fetches its record through a bounds-checked lookup. It cuts the label to the limit
 * of the current layout and writes it through the member pointer. The same lookup answers whether
 * record 18 marks a site with tables.
 */
#include "reports/report_words.h"

#include <array>
#include <cstddef>
#include <optional>

#include "common/button_table.h"
#include "common/config_file.h"
#include "platform/forms/text_utf8.h"

namespace {

// Records above this number are never read; every entry of kWordSources lies within it.
constexpr int kRecordsRead = 49;
// The record whose label SiteUsesTables compares.
constexpr int kTableRecord = 18;
constexpr int kNoLimit = -1;

struct WordSource {
  int record;                        // BUTTONS.INF record, by position from 1
  std::string ReportWords::*member;
  int limit;                         // characters kept; kNoLimit keeps all
  int narrow_limit;                  // the same on 58 mm paper
};

constexpr std::array kWordSources = {
    WordSource{33, &ReportWords::title_x_financial, kNoLimit, kNoLimit},
    WordSource{34, &ReportWords::title_z_financial, kNoLimit, kNoLimit},
    WordSource{35, &ReportWords::title_x_plu, kNoLimit, kNoLimit},
    WordSource{36, &ReportWords::title_z_plu, kNoLimit, kNoLimit},
    WordSource{37, &ReportWords::title_x2_financial, kNoLimit, kNoLimit},
    WordSource{38, &ReportWords::title_z2_financial, kNoLimit, kNoLimit},
    WordSource{39, &ReportWords::title_x2_plu, kNoLimit, kNoLimit},
    WordSource{40, &ReportWords::title_z2_plu, kNoLimit, kNoLimit},
    WordSource{41, &ReportWords::label_total_sales, kNoLimit, kNoLimit},
    WordSource{42, &ReportWords::label_output_vat, kNoLimit, kNoLimit},
    WordSource{43, &ReportWords::label_cost_of_sales, kNoLimit, kNoLimit},
    WordSource{2, &ReportWords::label_void, 21, 18},
    WordSource{3, &ReportWords::label_refund, 21, 18},
    WordSource{11, &ReportWords::label_paid_outs, 21, 18},
    WordSource{10, &ReportWords::label_no_sale, kNoLimit, kNoLimit},
    WordSource{44, &ReportWords::label_tab_payments, kNoLimit, 22},
    WordSource{45, &ReportWords::label_rounding_loss, kNoLimit, kNoLimit},
    WordSource{47, &ReportWords::label_tab_sales, kNoLimit, kNoLimit},
    WordSource{48, &ReportWords::label_less_pay_outs, kNoLimit, kNoLimit},
    WordSource{49, &ReportWords::label_cash_in_draw, kNoLimit, kNoLimit},
    WordSource{14, &ReportWords::label_card, kNoLimit, kNoLimit},
    WordSource{21, &ReportWords::label_eft, kNoLimit, kNoLimit},
    WordSource{13, &ReportWords::label_voucher, kNoLimit, kNoLimit},
    WordSource{28, &ReportWords::label_total, kNoLimit, kNoLimit},
};

// Record `number` of the table, when the file has that line as a record.
const ButtonRecord* RecordAt(const ButtonTable& table, int number) {
  // A number of 0 or less wraps to a huge index and fails the size check, so it yields nullptr
  // rather than a read.
  const auto index = static_cast<std::size_t>(number - 1);
  // A line of the file that is not a record has an empty entry and counts as missing.
  if (index >= table.size() || !table[index]) return nullptr;
  return &*table[index];
}

std::string CutToLimit(const std::string& label, int limit) {
  if (limit == kNoLimit) return label;
  // Keeps the first `limit` characters through forms::CharSlice; for example, a 25-character void
  // label on 58 mm paper keeps 18.
  return forms::CharSlice(label, 0, limit);
}

}  // namespace

ReportWords ReadReportWords(const files::DataDirectory& data, PrinterMode mode) {
  ReportWords words;
  // Any other value, or none, returns all defaults without opening BUTTONS.INF.
  if (ReadConfigValue(data, "FOREIGN_LANGUAGE") != "YES") return words;
  const std::optional<ButtonTable> table = ReadButtonTable(data);
  if (!table) return words;
  for (const WordSource& source : kWordSources) {
    if (source.record > kRecordsRead) continue;
    const ButtonRecord* record = RecordAt(*table, source.record);
    if (record == nullptr || !record->has_label()) continue;
    // The limit follows the layout, so label_void keeps 21 characters on 80 mm paper and 18 on 58
    // mm, while label_tab_payments is cut only on 58 mm.
    const int limit = mode == PrinterMode::narrow_58mm ? source.narrow_limit : source.limit;
    words.*source.member = CutToLimit(record->label, limit);
  }
  return words;
}

bool SiteUsesTables(const files::DataDirectory& data) {
  const std::optional<ButtonTable> table = ReadButtonTable(data);
  if (!table) return false;
  const ButtonRecord* record = RecordAt(*table, kTableRecord);
  // A missing file or record gives false, as does any label that differs in case or spacing.
  return record != nullptr && record->label == "OPEN TABLE";
}

/*
 * Writes and reads TAB.CSV lines. TabCsvLine turns an old Tabs row into one comma-separated line,
 * and ReadTabCsv parses such content back into records that carry their line numbers. Reading
 * stops at the first bad line, which leaves a problem text and no records, so a caller gets either
 * every record or none.
 */
#include "utilities/tab_csv.h"

#include <optional>

#include "common/amount_limit.h"
#include "common/file_numbers.h"
#include "common/input_fields.h"
#include "common/quoted_field.h"
#include "platform/basic/number_text.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace {

constexpr std::size_t kValues = 7;

// Cleans the text, then quotes it only when it holds a comma, so a name such as Smith, J reads
// back through SplitCsvFields as one value.
std::string TextValue(const std::string& text) {
  const std::string clean = CleanQuotedFieldText(text);
  return clean.find(',') == std::string::npos ? clean : QuotedField(clean);
}

// These are the spellings ReadTabCsv compares against; any other text in those two columns reads
// back as false.
std::string YesNo(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string TabCsvLine(const OldTabRow& row) {
  return basic::NumberText(std::int64_t{row.id}) + "," + basic::NumberText(std::int64_t{row.tab_no}) + "," +
         TextValue(row.tab_name) + "," + basic::NumberText(row.tab_total) + "," + TextValue(row.cust_name) + "," +
         YesNo(row.active) + "," + YesNo(row.bill_prnt);
}

TabCsvContents ReadTabCsv(std::string_view content) {
  TabCsvContents contents;
  const std::vector<std::string> lines = files::SplitLines(content);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = files::DecodeTextLine(lines[i]);
    // Blank or whitespace-only lines are skipped but still counted, so the numbers in records and
    // problems match the file's own lines.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // Sets the problem with the 1-based line number, drops any records gathered so far, and hands
    // the result back for an early return.
    const auto fail = [&](const std::string& what) {
      contents.problem = "line " + std::to_string(i + 1) + ": " + what;
      contents.records.clear();
      return contents;
    };
    const InputFieldLine split = SplitCsvFields(line);
    if (!split.well_formed || split.fields.size() != kValues) {
      return fail(std::to_string(split.fields.size()) + " values where 7 belong");
    }
    const std::optional<std::int32_t> id = ParseWhole<std::int32_t>(split.fields[0].text);
    const std::optional<std::int32_t> tab_no = ParseWhole<std::int32_t>(split.fields[1].text);
    const std::optional<basic::Currency> total = ParseAmount(split.fields[3].text);
    if (!id) return fail("the ID is not a whole number");
    if (!tab_no) return fail("Tab_no is not a whole number");
    if (!total) return fail("Tab_Total is not an amount");
    // A balance no total of the till can hold would make every tab report overflow.
    if (BeyondAmountLimit(*total)) {
      return fail("Tab_Total of ID " + std::to_string(*id) + " (" + split.fields[3].text +
                  ") is beyond the largest amount, " + basic::NumberText(kLargestAmount));
    }
    TabCsvRecord record{i + 1,
                        {*id, *tab_no, split.fields[2].text, *total, split.fields[4].text,
                         split.fields[5].text == "True", split.fields[6].text == "True"}};
    contents.records.push_back(std::move(record));
  }
  return contents;
}

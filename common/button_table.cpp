/*
 * Reads and writes BUTTONS.INF, one function-key record per line, by splitting each line into
 * input fields and turning number values into whole numbers as the sequential reader would.
 * Readers take the whole table or one record afresh from disk, while ButtonRecordAsksPassword
 * reads more strictly and treats any line it cannot read as guarded. A new file's records come
 * from a caption table indexed by record number.
 */
#include "common/button_table.h"

#include <array>
#include <cmath>
#include <limits>

#include "common/input_fields.h"
#include "common/quoted_field.h"
#include "platform/basic/val.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

// Captions of the records. 1 to 19 come with the installed file; a new file
// gets the names of their keys.
constexpr std::array<std::string_view, kButtonRecordCount> kCaptions = {
    "CORR",          "VOID",
    "REFUND",        "PLU",
    "BUFFER PRINT",  "RCPT ON/OFF",
    "PRICE SHIFT",   "Cancel Sale",
    "TEXT",          "NO SALE",
    "PO",            "TAB PRINT",
    "VOUCHER",       "CREDIT CARD",
    "CASH",          "EAT IN",
    "TAKE AWAY",     "OPEN TAB",
    "SAVE TAB",      "PRICE O/R",
    "EFT",           "TIP",
    "SUBTOTAL",      "CLERK ID",
    "PLU SEARCH",    "CLEAR",
    "REPORTS",       "TOTAL",
    "CHANGE",        "Vat Incl",
    "Item Count",    "Description",
    "X FINANCIAL REPORT",  "Z FINANCIAL REPORT",
    "X PLU REPORT",        "Z PLU REPORT",
    "X2 FINANCIAL REPORT", "Z2 FINANCIAL REPORT",
    "X2 PLU REPORT",       "Z2 PLU REPORT",
    "TOTAL SALES",         "OUTPUT VAT",
    "COST OF SALES",       "TAB PAYMENTS RECEIVED",
    "ROUNDING LOSS",       "GRATITUITY",
    "TAB SALES",           "LESS PAY OUTS",
    "CASH IN DRAW",        "%DISC1",
    "%DISC2",              "%DISC",
    "RAND DISCOUNT",       "FUNCTION",
    "STORAGE",
};

// STORAGE is the only default record that starts disabled.
constexpr int kStorageRecord = 55;
// Zero-based index of the fifth value, the password flag.
constexpr std::size_t kPasswordFlagField = 4;

// A number field as the sequential reader takes it into a byte: empty is 0.
bool ReadsAsNumber(const InputField& field) { return field.text.empty() || basic::IsNumeric(field.text); }

// Any byte below space except tab counts, so a stray carriage return or NUL makes the line
// unreadable.
bool HasControlCharacters(std::string_view line) {
  for (const char c : line) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
  }
  return false;
}

// A number value as the sequential reader stores it into a whole variable:
// the number at the start of the text, rounded halves to even; kept within
// int so that any odd value stays "not 0" and "not 1".
int WholeValue(std::string_view text) {
  // For example, "2.5abc" gives 2.5 and rounds to 2, and "3.5" gives 4; the negated comparisons
  // also send a NaN to the int minimum.
  const double value = std::nearbyint(basic::Val(text));
  if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// The first four or five values; a missing fifth is no password.
ButtonRecord FromFields(const std::vector<InputField>& fields) {
  // Fields 0 to 3 must exist; both callers check for at least four first.
  return ButtonRecord{.number = fields[0].text,
                      .caption = fields[1].text,
                      .enabled = WholeValue(fields[2].text),
                      .label = fields[3].text,
                      .password_flag = fields.size() > 4 ? WholeValue(fields[4].text) : 0};
}

}  // namespace

std::filesystem::path ButtonTablePath(const files::DataDirectory& data) {
  return data.root() / "BUTTONS.INF";
}

std::optional<ButtonRecord> ParseButtonRecord(std::string_view line) {
  const InputFieldLine split = SplitInputFields(line);
  // A four-value line of the old layout reads as nothing here, as does a line of six.
  if (split.fields.size() != 5) return std::nullopt;
  return FromFields(split.fields);
}

std::optional<ButtonRecord> ParseButtonRecordOfAnyLayout(std::string_view line) {
  const InputFieldLine split = SplitInputFields(line);
  if (split.fields.size() < 4) return std::nullopt;
  return FromFields(split.fields);
}

std::optional<ButtonTable> ReadButtonTable(const files::DataDirectory& data) {
  const std::filesystem::path path = ButtonTablePath(data);
  std::optional<std::vector<std::string>> lines = files::ReadLines(path);
  if (!lines) return std::nullopt;
  ButtonTable table;
  table.reserve(lines->size());
  // Every line yields an entry, empty ones included, so positions stay aligned with record
  // numbers.
  for (const std::string& line : *lines) table.push_back(ParseButtonRecord(line));
  return table;
}

std::optional<ButtonRecord> ReadButtonRecord(const files::DataDirectory& data, int number) {
  if (number < 1) return std::nullopt;
  std::optional<ButtonTable> table = ReadButtonTable(data);
  // Number 3 reads entry 2; a number past the last line gives nothing.
  if (!table || static_cast<std::size_t>(number) > table->size()) return std::nullopt;
  return (*table)[static_cast<std::size_t>(number) - 1];
}

std::string ButtonRecordLine(const ButtonRecord& record) {
  // Any label other than exactly 0, the empty one included, goes through QuotedField; 0 is written
  // bare.
  const std::string label = record.has_label() ? QuotedField(record.label) : "0";
  return record.number + "," + QuotedField(record.caption) + "," + std::to_string(record.enabled) + "," + label +
         "," + std::to_string(record.password_flag);
}

ButtonRecord DefaultButtonRecord(int number) {
  ButtonRecord record;
  record.number = std::to_string(number);
  // Numbers outside 1..55 keep an empty caption but still get their number and enabled flag.
  if (number >= 1 && number <= kButtonRecordCount) {
    record.caption = std::string(kCaptions[static_cast<std::size_t>(number) - 1]);
  }
  record.enabled = number == kStorageRecord ? 0 : 1;
  return record;
}

bool IsReadableButtonLine(std::string_view line) {
  // The whole line is scanned before the split, so a control character inside quotes is rejected
  // too.
  if (HasControlCharacters(line)) return false;
  const InputFieldLine split = SplitInputFields(line);
  if (!split.well_formed || split.fields.size() < 4) return false;
  if (!ReadsAsNumber(split.fields[2])) return false;
  // A four-value line has no flag to test and passes; otherwise the fifth value must also read as
  // a number.
  return split.fields.size() <= kPasswordFlagField || ReadsAsNumber(split.fields[kPasswordFlagField]);
}

bool ButtonRecordAsksPassword(const files::DataDirectory& data, int number) {
  const std::filesystem::path path = ButtonTablePath(data);
  // Looked for from the data directory held open: a guarded key asks at
  // every press.
  if (files::OwnEntryAt(*data.Folder(), path) == files::OwnEntry::kNone) return false;
  const std::optional<std::vector<std::string>> lines = files::ReadLines(path);
  // The file exists from here on, so a failed read or a number with no line answers yes rather
  // than unguarding the key.
  if (!lines || number < 1 || static_cast<std::size_t>(number) > lines->size()) return true;
  const std::string& line = (*lines)[static_cast<std::size_t>(number) - 1];
  if (!IsReadableButtonLine(line)) return true;
  const std::optional<ButtonRecord> record = ParseButtonRecord(line);
  // A readable four-value line still fails the five-value parse and so counts as guarded;
  // otherwise only a flag of exactly 1 guards.
  return !record || record->asks_password();
}

std::optional<int> ButtonRecordNumber(const ButtonRecord& record) {
  const double value = basic::Val(record.number);
  // "7" gives 7; "7.5", "0" and "56" give nothing, the first because it is not whole.
  if (value < 1 || value > kButtonRecordCount || value != static_cast<int>(value)) return std::nullopt;
  return static_cast<int>(value);
}

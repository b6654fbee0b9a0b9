// SaleRecord: one line of the sale files (SALE.NEW, SALE.OLD, RECEIPT\<n>.txt,
// the day journal, the tab files and parked sales). Seven comma-separated
// values: "code","description",quantity,amount,clerk_no,printer,barcode_flag
// with text in double quotes and numbers in their shortest plain form
// ("12.5", ".5", "-.75"), lines ending CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/input_fields.h"
#include "platform/basic/currency.h"
#include "platform/files/data_directory.h"

struct SaleRecord {
  // A product number (item line), "0" (follow-on, running, total and tender
  // lines), "-1" (information), "-2" (text), "-3"/"-4" (discounts).
  std::string code;
  std::string description;
  float quantity = 0;
  basic::Currency amount;
  std::int16_t clerk_no = 0;
  std::int16_t printer = 0;
  std::uint8_t barcode_flag = 0;
  // The product-number line under an item writes its code -1 as a bare
  // number, without quotes; everything else quotes the code.
  bool bare_code = false;
};

// The line for `record`, without its line end. Text values lose double quotes
// (turned into ') and control characters, so every line reads back as the
// same seven values.
std::string FormatSaleRecord(const SaleRecord& record);
// The same line appended to `text`, without a copy of its own.
void AppendSaleRecordText(std::string& text, const SaleRecord& record);

// The product-number line written under an item: -1,"[ <number> ]",0,0,0,0,0.
SaleRecord ProductNumberRecord(std::string_view product_number);

// A line read back. Exactly seven values of the right kinds, or `problem`
// says what is wrong; a damaged line is never read as other values.
struct ParsedSaleRecord {
  std::optional<SaleRecord> record;
  std::string problem;  // empty when `record` holds the line's values
};
ParsedSaleRecord ParseSaleRecord(std::string_view line);
// The lines of one file read one after another, each over a record whose
// texts keep their room: a long sale's reader parses every line into the
// same two records, and a line's values are looked at in the same place
// each time, not in room made ready per line.
class SaleRecordParser {
 public:
  // The problem, or the empty text when `record` holds the line's values
  // (otherwise its values are not to be used).
  std::string Parse(std::string_view line, SaleRecord& record);

 private:
  std::array<InputFieldView, 7> fields_;
};

struct DamagedSaleLine {
  std::size_t line_number = 0;  // counted from 1
  std::string text;
  std::string problem;
};

struct SaleFileContents {
  std::vector<SaleRecord> records;     // the good lines, in file order
  std::vector<DamagedSaleLine> damaged;
};

// What is wrong with the line, as messages name it: "line 3: 3 values where
// 7 belong".
std::string DamagedLineWords(const DamagedSaleLine& line);

// Every line of a sale file. Nothing when the file cannot be read (also when
// it does not exist, or is a link or anything but a regular file: sale files
// are the till's own, files::ReadAll).
std::optional<SaleFileContents> ReadSaleFile(const std::filesystem::path& path);
// The same, the file reached from `from` (the data directory held open)
// where it lies below it.
std::optional<SaleFileContents> ReadSaleFile(const files::OwnFolder& from, const std::filesystem::path& path);
// The same for contents already read.
SaleFileContents ParseSaleFile(std::string_view content);
// The good lines of contents already read, in file order, handed over one at
// a time as ParseSaleFile finds them (damaged ones passed over): a reader
// that looks no further than the next line holds no list of a long sale.
void ForEachSaleRecord(std::string_view content, const std::function<void(SaleRecord&&)>& take);

// The receipt-number line a close writes: kReceiptLineBlanks blanks and the
// number as five digits, as an information line.
inline constexpr std::size_t kReceiptLineBlanks = 35;
bool IsReceiptNumberLine(const SaleRecord& record);

// Whether the sale file holds a receipt-number line: its close was cut short
// and the sale's money is in it until the till's next start completes it.
// True also when the file cannot be read, as that cannot be ruled out.
bool HoldsUnfinishedClose(const std::filesystem::path& sale_file);

// The open sale's file under its exact name in the data directory.
std::filesystem::path SaleNewPath(const files::DataDirectory& data);

// Appends the records to a sale file (created when missing) and syncs it to
// the disk before returning, so the lines survive a power cut. False when
// they could not all be written, or a link or anything but a regular file
// is under the name (it is never written through).
[[nodiscard]] bool AppendSaleRecord(const std::filesystem::path& path, const SaleRecord& record);
[[nodiscard]] bool AppendSaleRecords(const std::filesystem::path& path,
                                     const std::vector<SaleRecord>& records);
// The same, `path` walked from the folder held open `from` (the data directory).
// Given `appended_at`, the file's length as they were appended.
[[nodiscard]] bool AppendSaleRecords(const files::OwnFolder& from, const std::filesystem::path& path,
                                     const std::vector<SaleRecord>& records, std::error_code* error = nullptr,
                                     std::uintmax_t* appended_at = nullptr);

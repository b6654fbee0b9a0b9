#include "printing/receipt_number_file.h"

#include <filesystem>
#include <vector>

#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "platform/files/directories.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/text_file.h"

namespace {

constexpr std::string_view kReceiptNumberFileName = "reports\\curr_rcpt.txt";

std::filesystem::path ReceiptNumberFilePath(const files::DataDirectory& data) {
  return data.Resolve("reports") / "curr_rcpt.txt";
}

// The first field of a write-form line: a quoted text without its quotes, or
// everything up to the first comma.
std::string_view FirstField(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  if (line.front() == '"') {
    line.remove_prefix(1);
    return line.substr(0, line.find('"'));
  }
  return line.substr(0, line.find(','));
}

}  // namespace

std::optional<float> ReadReceiptNumberFile(const files::DataDirectory& data) {
  const std::optional<std::vector<std::string>> lines = files::ReadLines(ReceiptNumberFilePath(data));
  if (!lines || lines->empty()) return std::nullopt;
  const std::string_view field = FirstField(lines->front());
  if (field.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
  return static_cast<float>(basic::Val(field));
}

std::optional<std::string> WriteReceiptNumberFile(const files::DataDirectory& data, std::string_view line) {
  const std::filesystem::path path = ReceiptNumberFilePath(data);
  std::error_code error;
  // It only remembers the last number for a reprint; the number itself is
  // kept in the database, so the file is not worth two flushes a sale.
  if (files::EnsureDirectory(path.parent_path(), &error) &&
      files::WriteFileUnflushed(path, std::string(line) + "\r\n", &error)) {
    return std::nullopt;
  }
  const std::optional<std::string> cause = files::WhatStandsInTheWay(kReceiptNumberFileName, path, error);
  return "The receipt number could not be written to " + std::string(kReceiptNumberFileName) +
         (cause ? " (" + *cause + ")" : std::string());
}

std::string BareReceiptNumber(std::string_view digits) { return basic::NumberText(basic::Val(digits)); }

std::string QuotedReceiptNumber(std::string_view digits) { return "\"" + std::string(digits) + "\""; }

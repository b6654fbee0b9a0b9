#include "sale/sale_file_not_written.h"

#include <fcntl.h>

#include <optional>

#include "common/sale_record.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"

namespace {

// Why the till's user may not write `file`, where an open for writing is refused.
std::error_code OpenRefused(const std::filesystem::path& file) {
  std::error_code error;
  const files::FileDescriptor opened = files::OpenOwnFile(file, O_WRONLY | O_APPEND, &error);
  if (opened.valid() || error == std::errc::no_such_file_or_directory) return {};
  return error;
}

}  // namespace

bool SaleFileUnreadable(const std::filesystem::path& file) {
  const std::optional<std::uintmax_t> size = files::OwnFileSize(file);
  if (!size || *size == 0) return false;
  // As a close reads it back: a line of the wrong shape is no sale's.
  const std::optional<SaleFileContents> contents = ReadSaleFile(file);
  return !contents || !contents->damaged.empty();
}

std::string SaleFileNotWritten(const files::DataDirectory& data, std::string_view not_done,
                               const std::error_code& error) {
  std::string message = "The sale file SALE.NEW could not be written";
  const std::filesystem::path file = SaleNewPath(data);
  std::optional<std::string> cause = files::WhatStandsInTheWay("SALE.NEW", file, error ? error : OpenRefused(file));
  if (!cause && SaleFileUnreadable(file)) cause = "SALE.NEW: a file the till cannot read as a sale stands at its name";
  if (cause) message += " (" + *cause + ")";
  if (!not_done.empty()) message += "...." + std::string(not_done);
  return message;
}

#include "sale/sale_file_not_written.h"

#include <optional>

#include "common/sale_record.h"
#include "platform/files/entry_in_the_way.h"

std::string SaleFileNotWritten(const files::DataDirectory& data, std::string_view not_done) {
  std::string message = "The sale file SALE.NEW could not be written";
  if (const std::optional<std::string> cause = files::WhatStandsInTheWay("SALE.NEW", SaleNewPath(data))) {
    message += " (" + *cause + ")";
  }
  if (!not_done.empty()) message += "...." + std::string(not_done);
  return message;
}

// SALE.NEW read back once a key's last lines are in it (a close's rows, a
// NO SALE's line, a cancellation's lines), so that what is booked is what
// the file holds. A link, a folder or a pipe put at its name for an instant
// is no reason to end the till: the file is looked at again, and decides.
// Where it still cannot be read, the key goes on from what it read of the
// file before its lines and the lines it wrote, and is set aside as for any
// file in its way: its files are written from those bytes, and SALE.NEW is
// removed only when it holds exactly them again.
#include "sale/sale_read_back.h"

#include <system_error>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/text_file.h"
#include "tender/sale_close.h"

SaleReadBack Form1::ReadBackSaleFile(const std::string& written) {
  const std::filesystem::path file = SaleNewPath(till().data);
  AfterCloseStep(CloseStep::kReadingBack);
  std::error_code error;
  if (std::optional<std::string> sale = files::ReadAll(file, &error)) return {std::move(sale), ""};
  AfterCloseStep(CloseStep::kNotReadBack);
  error.clear();
  if (std::optional<std::string> sale = files::ReadAll(file, &error)) return {std::move(sale), ""};
  std::string in_the_way = files::WhatStandsInTheWay("SALE.NEW", file, error).value_or("SALE.NEW: it cannot be read");
  return {written, std::move(in_the_way), true};
}

// "The NO SALE is counted, but SALE.NEW cannot be read back (…). It is set
// aside: …": what the clerk is told of a filed key set aside.
std::string SetAsideUnreadText(const std::string& done, const std::string& in_the_way) {
  return done + ", but SALE.NEW cannot be read back (" + in_the_way + "). It is set aside: its files are written " +
         "from the lines the till wrote, and the till removes SALE.NEW once it holds exactly those lines again. " +
         "The next sale starts a file of its own.";
}

bool AboutSaleFileRemoval(const std::string& problem) {
  return problem.starts_with(FileNotDeletedWords("SALE.NEW"));
}

std::optional<std::string> ReadSaleBeforeKey(const std::filesystem::path& file, std::optional<std::string>& bytes,
                                             SaleFileContents& sale) {
  std::error_code error;
  bytes = files::ReadAll(file, &error);
  if (!bytes && error != std::errc::no_such_file_or_directory) {
    return "SALE.NEW cannot be read (" +
           files::WhatStandsInTheWay("SALE.NEW", file, error).value_or("SALE.NEW: it cannot be read") + ")";
  }
  sale = ParseSaleFile(bytes.value_or(""));
  if (!sale.damaged.empty()) {
    return "SALE.NEW cannot be read as a sale (" + DamagedLineWords(sale.damaged.front()) + ")";
  }
  return std::nullopt;
}

// SALE.NEW read back once a key's last lines are in it (a close's rows, a
// NO SALE's line), so that what is booked is what the file holds. A link, a
// folder or a pipe put at its name for an instant is no reason to end the
// till: the file is looked at again, and decides.
#include "sale/sale_read_back.h"

#include <system_error>

#include "app/form1.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/text_file.h"
#include "tender/sale_close.h"

SaleReadBack Form1::ReadBackSaleFile() {
  const std::filesystem::path file = SaleNewPath(till().data);
  std::error_code error;
  if (std::optional<std::string> sale = files::ReadAll(file, &error)) return {std::move(sale), ""};
  AfterCloseStep(CloseStep::kNotReadBack);
  error.clear();
  if (std::optional<std::string> sale = files::ReadAll(file, &error)) return {std::move(sale), ""};
  return {std::nullopt, files::WhatStandsInTheWay("SALE.NEW", file, error).value_or("SALE.NEW: it cannot be read")};
}

// Its lines stay in SALE.NEW whole, as a kill there would leave them, for
// the start to finish once; nothing is added to them meanwhile.
void Form1::KeepSaleNotReadBack(const std::string& what, const std::string& in_the_way) {
  sale_kept_unread_ = true;
  MsgBox(what + ", but SALE.NEW cannot be read back (" + in_the_way + "). It is kept as it is and finished, once, " +
         "when SALE.NEW can be read and the till is started again; no sale can be rung until then.");
}

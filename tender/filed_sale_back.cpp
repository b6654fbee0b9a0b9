#include "tender/filed_sale_back.h"

#include <optional>
#include <string>

#include "common/awaited_sale_file.h"
#include "common/day_codes.h"
#include "common/pending_work.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "tender/day_journal_lines.h"

bool RemoveSaleFileFiledBeforeLaterKeys(Till& till) {
  if (RemoveAwaitedSaleFile(till.data)) return true;
  const std::filesystem::path file = SaleNewPath(till.data);
  if (files::OwnEntryAt(file) != files::OwnEntry::kFile) return false;
  const std::optional<std::string> sale = files::ReadAll(file);
  if (!sale || sale->empty() || !NameTheirKey(*sale)) return false;
  const std::optional<std::string> journal =
      files::ReadAll(till.data.Resolve(DayJournalName(JournalDayCode(till.clock.Now()))));
  if (!journal) return false;
  const std::size_t at = journal->find(*sale);
  if (at == std::string::npos || at + sale->size() == journal->size()) return false;
  return !files::RemoveOwnFile(file);
}

#include "tender/filed_sale_back.h"

#include <optional>
#include <string>
#include <vector>

#include "common/awaited_sale_file.h"
#include "common/day_codes.h"
#include "common/pending_work.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "tender/day_journal_lines.h"
#include "tender/set_aside_closes.h"
#include "tender/sign_off_date.h"

namespace {

// The day journals the sale's lines went to: today's, and that of the day
// its sign-off gives (a file that comes back after a Z or midnight).
std::vector<std::string> JournalsOfSale(Till& till, const std::string& sale) {
  std::vector<std::string> journals{DayJournalName(JournalDayCode(till.clock.Now()))};
  if (const std::optional<basic::Date> day = SignOffDate(ParseSaleFile(sale).records)) {
    const std::string own = DayJournalName(JournalDayCode(*day));
    if (own != journals.front()) journals.push_back(own);
  }
  return journals;
}

// Whether `journal` holds the sale's bytes with later lines after them.
bool FiledWithLaterLines(Till& till, const std::string& journal, const std::string& sale) {
  const std::optional<std::string> text = files::ReadAll(till.data.Resolve(journal));
  if (!text) return false;
  const std::size_t at = text->find(sale);
  return at != std::string::npos && at + sale.size() != text->size();
}

// Whether a record in ASIDE still holds SALE.NEW's bytes: a put-back of
// media.mdb lost its key's commit, and the start finishes that key once.
bool RecordHoldsSaleFile(const files::DataDirectory& data) {
  const std::optional<std::string> sale = files::ReadAll(SaleNewPath(data));
  if (!sale) return false;
  for (const FoundSetAsideRecord& record : ReadSetAsideRecords(data)) {
    if (record.close && record.close->sale == *sale) return true;
  }
  return false;
}

}  // namespace

bool RemoveSaleFileFiledBeforeLaterKeys(Till& till) {
  if (!RecordHoldsSaleFile(till.data) && RemoveAwaitedSaleFile(till.data)) return true;
  const std::filesystem::path file = SaleNewPath(till.data);
  if (files::OwnEntryAt(file) != files::OwnEntry::kFile) return false;
  const std::optional<std::string> sale = files::ReadAll(file);
  if (!sale || sale->empty() || !NameTheirKey(*sale)) return false;
  for (const std::string& journal : JournalsOfSale(till, *sale)) {
    if (FiledWithLaterLines(till, journal, *sale)) return !files::RemoveOwnFile(file);
  }
  return false;
}
// A sale's file found after its key was filed and later keys behind it: a
// key set aside because SALE.NEW could not be read back goes on without
// it, and a share late with a rename, or an owner's copy, can bring the
// file back after the next sales, on its day or a later one. Its key is in
// a day journal already; the file is no open sale and no key left unfiled.

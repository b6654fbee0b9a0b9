/*
 * Imports the legacy product file plus.old from the data folder into Products, for the utilities'
 * import key. ImportForeignProductFile reads the file whole and gives each record's values to
 * TakeRecords, whose callback writes one product into an open recordset. It commits only when no
 * line was refused and at least one record came. Command6_Click first checks the clerk right, the
 * confirmation and the administrator code, then shows whatever message the result carries.
 */
#include "utilities/foreign_file_import.h"

#include "common/veldo_tables.h"
#include "exchange/file_intake.h"
#include "exchange/legacy_plu_record.h"
#include "exchange/transfer_files.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/files/text_file.h"
#include "utilities/admin_prompts.h"
#include "utilities/util_form.h"

namespace {

constexpr const char* kFileName = "plus.old";

std::string Refusal(const std::string& reason) {
  return std::string(kFileName) + " was not imported: " + reason + ". Nothing was changed.";
}

}  // namespace

ForeignImportResult ImportForeignProductFile(Till& till) {
  const std::filesystem::path folder = till.data.Resolve("C:\\VELDO");
  // A missing file gives the default result, not imported with an empty message, so the key shows
  // nothing at all.
  if (!PresentFile(folder, kFileName)) return {};
  const std::optional<std::string> content = files::ReadAll(folder / kFileName);
  if (!content) return {false, Refusal("the file cannot be read")};
  try {
    db::Transaction transaction(till.veldo());
    db::Recordset products = till.veldo().OpenRecordset(kProductsTable);
    std::size_t records = 0;
    const std::vector<RefusedLine> refused =
        TakeRecords(*content, kLegacyPluValues, [&](const std::vector<std::string>& values) {
          ++records;
          WriteLegacyProduct(products, ReadLegacyPluRecord(values, LegacyImporter::kUtilities),
                             LegacyImporter::kUtilities);
        });
    // Only the first refused line is named. Returning here leaves the transaction uncommitted.
    if (!refused.empty()) {
      return {false, Refusal("line " + std::to_string(refused.front().line_number) + ": " + refused.front().reason)};
    }
    // Blank lines or a byte order mark alone hold no product: as empty as no byte.
    if (records == 0) return {false, Refusal("the file is empty")};
    transaction.Commit();
  } catch (const db::DbError& error) {
    return {false, Refusal(error.what())};
  }
  return {true, "Import Done Successfully"};
}

void Util::Command6_Click() {
  if (!ClerkMayUseUtilities()) return;
  if (!AskConfirmation(*this, "Are you sure you want to import a new Database?")) return;
  if (!AskAdministratorCode(*this, *till_)) return;
  const ForeignImportResult result = ImportForeignProductFile(*till_);
  if (!result.message.empty()) MsgBox(result.message);
}

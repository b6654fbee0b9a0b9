/*
 * Decides from CONFIG.INI whether the foreign product file is switched on, and takes that file
 * into the Products table. Each spelling of the file goes through TakeInFile in turn. Its apply
 * step writes every line to Products as a legacy PLU record. A single refused record refuses the
 * whole file, which is then set aside as plus.err, or under a stamped name beside it when plus.err
 * exists. A set-aside or failed spelling ends the pass at once.
 */
#include "exchange/foreign_file_intake.h"

#include <system_error>

#include "app/sale_recovery.h"
#include "common/veldo_tables.h"
#include "exchange/legacy_plu_record.h"
#include "exchange/transfer_files.h"
#include "platform/files/text_file.h"

namespace {

constexpr const char* kForeignFolder = "C:\\xq\\out";
// The other program writes either spelling.
constexpr const char* kForeignNames[] = {"plus.old", "plus.OLD"};

}  // namespace

bool ForeignFileSwitchOn(const files::DataDirectory& data) {
  const std::filesystem::path folder = data.Resolve("C:\\VELDO");
  if (!PresentFile(folder, "CONFIG.INI")) return false;
  const std::optional<std::vector<std::string>> lines = files::ReadLines(folder / "CONFIG.INI");
  if (!lines) return false;
  for (const std::string& line : *lines) {
    const std::size_t equals = line.find('=');
    // The comparison is exact, with no trimming: "QXR=YES" matches (equals at 3, "QXR" before,
    // "YES" after), but "QXR = YES" and "qxr=yes" do not.
    if (equals != std::string::npos && line.substr(0, equals) == "QXR" && line.substr(equals + 1) == "YES") return true;
  }
  return false;
}

FileIntakeResult TakeInForeignProductFile(Till& till, const IntakeOptions& options) {
  const std::filesystem::path folder = till.data.Resolve(kForeignFolder);
  FileIntakeResult result;
  for (const char* name : kForeignNames) {
    // The last value is record_values, so an unended last line holding all the legacy PLU values
    // is taken in at once.
    FileToTakeIn file{kForeignFolder, name, std::string("C:\\xq\\out\\") + name, {}, {}, kLegacyPluValues};
    file.apply = [&](std::string_view content) {
      db::Recordset products = till.veldo().OpenRecordset(kProductsTable);
      const std::vector<RefusedLine> refused =
          TakeRecords(content, kLegacyPluValues, [&](const std::vector<std::string>& values) {
            WriteLegacyProduct(products, ReadLegacyPluRecord(values, LegacyImporter::kTill), LegacyImporter::kTill);
          });
      return refused.empty() ? std::nullopt : std::optional<RefusedLine>(refused.front());
    };
    file.set_aside_as = [&] {
      if (!PresentFile(folder, "plus.err")) return folder / "plus.err";
      return SetAsideName(folder / "plus.err", SetAsideStamp(till.clock.Now()));
    };
    const FileIntakeResult taken = TakeInFile(till, file, options);
    if (taken.outcome == IntakeOutcome::kSetAside || taken.outcome == IntakeOutcome::kFailed) return taken;
    // An absent spelling leaves the result alone; if both spellings are taken in, the second one's
    // outcome is returned.
    if (taken.outcome != IntakeOutcome::kAbsent) result = taken;
  }
  return result;
}

/*
 * Takes in each transfer file in the till's IN folder by giving file_intake's TakeInFile a
 * FileToTakeIn. Its apply step passes the content through TakeRecords to a per-file line handler
 * and logs the lines that were refused. Each handler opens its TableLines only when the first line
 * reaches it. Product lines insert, update or delete by their change code. Group, preparation and
 * clerk lines only update rows the till already holds, and clerk passwords are first turned into
 * their stored hash form. TakeInTransferFiles runs the five intakes in a fixed order and then
 * hands the stock moves over.
 */
#include "exchange/transfer_intake.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/media_tables.h"
#include "common/password_hash.h"
#include "common/veldo_tables.h"
#include "exchange/clerk_transfer_line.h"
#include "exchange/table_lines.h"
#include "exchange/transfer_files.h"
#include "exchange/transfer_layouts.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_compare.h"
#include "platform/db/recordset.h"
#include "platform/files/posix_file.h"

namespace {

// FileToTakeIn gets this path unresolved, while InFolder resolves the same path against a data
// directory.
constexpr const char* kInFolder = "C:\\VELDO\\IN";

// A password as the clerk table keeps it: a hash passes as it is (its commas
// travel as ';'), a clear number is hashed, nothing stays nothing.
std::string StoredPassword(const std::vector<std::string>& values, std::size_t index, bool logon) {
  // An empty password stays empty and is never hashed.
  if (values[index].empty()) return values[index];
  const std::string hash = ReadTransferPasswordHash(values[index]);
  // Text that reads as a hash once its ';' are restored is stored unchanged, so a hash passes
  // through without being hashed again.
  if (IsPasswordHash(hash)) return hash;
  const double number = LineValue(values, index, ReadAs::kDouble).ToDouble();
  // Otherwise the value must read as a number. The logon password is hashed from its
  // ClerkPasswordText form, and the other from the number's CStr text.
  return HashPassword(logon ? ClerkPasswordText(values[index]) : basic::CStr(number));
}

void ApplyProductLine(TableLines& products, const std::vector<std::string>& values) {
  const std::int32_t code = LineValue(values, 0, ReadAs::kByte).ToLong();
  // The change code is read as a byte, and any value but 0 or 1 throws RecordRefused with the
  // reason.
  if (code != 0 && code != 1) throw RecordRefused{"THE CHANGE CODE IS NEITHER 0 NOR 1"};
  // Value 1 is the product number: 1 to 14 digits and never 0.
  const std::optional<double> number = TransferProductNumber(values[1]);
  if (!number) throw RecordRefused{"THE PRODUCT NUMBER IS NOT 1 TO 14 DIGITS"};
  const basic::Variant key(*number);
  if (code == 1) {
    products.Delete(key);  // nothing for a product the till lacks
    return;
  }
  const std::vector<db::StoredValue> fields = products.Values(values);
  // A row is updated when it exists and inserted when Update finds none, so code 0 both adds and
  // changes.
  if (!products.Update(key, fields)) products.Insert(key, fields);
}

// A line for a row the till holds changes it; any other changes nothing.
void ApplyRowLine(TableLines& rows, const std::vector<std::string>& values) {
  // Value 0, read as an integer, is the key. Update's result is ignored, so a line for a missing
  // row does nothing.
  rows.Update(LineValue(values, 0, ReadAs::kInteger), rows.Values(values));
}

// An IN file whose lines are taken one by one: a line that is refused is
// logged and set aside, the others are applied.
FileToTakeIn InFile(Till& till, std::string_view name, std::size_t value_count,
                    std::function<void(const std::vector<std::string>&)> take_line) {
  // For example "IN\CLERK.TXT". LogRefusedLines checks the label's ending to keep clerk passwords
  // out of REFUSED.TXT.
  const std::string shown_name = "IN\\" + std::string(name);
  // The label, count and handler are copied into the lambda, but `till` is held by reference and
  // must outlive the returned FileToTakeIn.
  auto apply = [&till, shown_name, value_count, take_line](std::string_view content) {
    LogRefusedLines(till.data, till.clock.Now(), shown_name, TakeRecords(content, value_count, take_line));
    // The apply step always returns an empty RefusedLine, since refused lines are logged above one
    // by one.
    return std::optional<RefusedLine>();
  };
  return {kInFolder, std::string(name), shown_name, std::move(apply), {}, 0, true};
}

}  // namespace

FileIntakeResult TakeInProducts(Till& till, const IntakeOptions& options) {
  std::optional<TableLines> products;
  // `products` is captured by reference and lives only until TakeInFile returns, so the handler
  // must not be kept beyond that call.
  return TakeInFile(till, InFile(till, kPluTransferFile, kPluTransferValues, [&](const std::vector<std::string>& values) {
    if (!products) products.emplace(till.veldo(), kProductsTable, "PRODUCTID", PluLineFields(), 2, NewProductZeroFields());
    ApplyProductLine(*products, values);
  }), options);
}

FileIntakeResult TakeInGroups(Till& till, bool sub_groups, const IntakeOptions& options) {
  static const std::vector<TransferField> kGroupName = {{"group_name", ReadAs::kText}};
  std::optional<TableLines> groups;
  // `sub_groups` selects both the file (GROUPB.TXT) and the table (kGroupBTable) together.
  const std::string_view name = sub_groups ? kGroupBTransferFile : kGroupTransferFile;
  return TakeInFile(till, InFile(till, name, kGroupTransferValues, [&](const std::vector<std::string>& values) {
    if (!groups) groups.emplace(till.veldo(), sub_groups ? kGroupBTable : kGroupTable, "groupid", kGroupName, 1);
    ApplyRowLine(*groups, values);
  }), options);
}

FileIntakeResult TakeInPrepSets(Till& till, const IntakeOptions& options) {
  std::optional<TableLines> sets;
  return TakeInFile(till, InFile(till, kPrepTransferFile, kPrepTransferValues, [&](const std::vector<std::string>& values) {
    if (!sets) sets.emplace(till.veldo(), kPrepTable, "Prep_No", PrepLineFields(), 1);
    ApplyRowLine(*sets, values);
  }), options);
}

FileIntakeResult TakeInClerks(Till& till, const IntakeOptions& options) {
  std::optional<TableLines> clerks;
  // The values arrive by copy so the two password entries can be replaced before the row is
  // applied.
  return TakeInFile(till, InFile(till, kClerkTransferFile, kClerkTransferValues, [&](std::vector<std::string> values) {
    if (!clerks) clerks.emplace(till.media(), kClerkTable, "clerknum", ClerkLineFields(), 1);
    // Only for a clerk the till holds: hashing costs time.
    const basic::Variant number = LineValue(values, 0, ReadAs::kInteger);
    // Eof means no clerk with that number is held, so the line is dropped before any hashing.
    if (till.media().OpenRecordset(kClerkTable, {{"clerknum", db::CompareOp::Equal, number}}).Eof()) return;
    // Value 2 is the logon password and value 25 is the other password, each read by its own rule.
    values[2] = StoredPassword(values, 2, true);
    values[25] = StoredPassword(values, 25, false);
    ApplyRowLine(*clerks, values);
  }), options);
}

bool HandOverStockMoves(Till& till, const IntakeOptions& options) {
  const std::filesystem::path out = OutFolder(till.data);
  // An MSTOCK.TXT still waiting for the master blocks the hand-over. MoveTransferFile would
  // otherwise overwrite it.
  if (!PresentFile(out, kStockMovesFile) || PresentFile(out, kStockBatchFile)) return false;
  for (const PendingWork& work : ReadPendingWork(till.media())) {
    // A pending append to OUT\STOCK.TXT (the path is compared ignoring case) means stock lines are
    // still owed to that file.
    if (work.kind == kPendingAppend && basic::EqualsIgnoringCase(work.path, "OUT\\STOCK.TXT")) return false;
  }
  // A non-zero error_code counts as true, so a failed rename returns false and reports no step.
  if (MoveTransferFile(out / kStockMovesFile, out / kStockBatchFile)) return false;
  // after_step is called only once the rename has succeeded.
  if (options.after_step) options.after_step(IntakeStep::kStockHandedOver);
  return true;
}

void TakeInTransferFiles(Till& till, const IntakeOptions& options) {
  // The result of each step is ignored, so a file that is set aside does not stop the later steps.
  TakeInProducts(till, options);
  TakeInGroups(till, false, options);
  TakeInGroups(till, true, options);
  TakeInPrepSets(till, options);
  TakeInClerks(till, options);
  HandOverStockMoves(till, options);
}

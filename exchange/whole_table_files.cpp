/*
 * Writes the master's whole-table transfer files into its own staging folder (till 1's NEW\POS1\).
 * WriteTable builds the whole file in memory from every row of one table, then writes it in one
 * atomic step. A database error while reading rows leaves the old file untouched. Each public
 * writer returns false with the first failure in *error.
 */
#include "exchange/whole_table_files.h"

#include <functional>
#include <system_error>

#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "exchange/plu_transfer_line.h"
#include "exchange/transfer_staging.h"
#include "exchange/clerk_transfer_line.h"
#include "exchange/group_transfer_line.h"
#include "exchange/prep_transfer_line.h"
#include "platform/db/db_error.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

namespace {

using LineOfRow = std::function<std::string(const db::Recordset&)>;

// Every row of `table`, in table order, one line each ending in CR LF, to
// NEW\POS1\<file_name>, replacing the file whole.
bool WriteTable(Till& till, db::Database& database, std::string_view table, std::string_view file_name,
                const LineOfRow& line_of, std::string* error) {
  const std::filesystem::path folder = WholeTableFolder(till.data);
  std::error_code reason;
  // Missing folders are made, so a first GENERATE works without any setup.
  if (!files::EnsureDirectory(folder, &reason)) {
    *error = folder.string() + ": " + reason.message();
    return false;
  }
  std::string content;
  // Opening the recordset or reading a row can throw db::DbError. The failure is caught and
  // reported as text, and nothing is written.
  try {
    for (db::Recordset rows = database.OpenRecordset(table); !rows.Eof(); rows.MoveNext()) {
      content += line_of(rows) + "\r\n";
    }
  } catch (const db::DbError& failure) {
    *error = std::string(table) + ": " + failure.what();
    return false;
  }
  const std::filesystem::path file = folder / std::string(file_name);
  if (!files::WriteFileAtomically(file, content, &reason)) {
    *error = file.string() + ": " + reason.message();
    return false;
  }
  return true;
}

}  // namespace

// Till 1 is the master itself, so its staging folder serves as the whole-table folder.
std::filesystem::path WholeTableFolder(const files::DataDirectory& data) { return StagingFolder(data, 1); }

bool WritePluTable(Till& till, std::string* error) {
  return WriteTable(till, till.veldo(), kProductsTable, "PLU.TXT",
                    [](const db::Recordset& row) { return PluTransferLine(0, row); }, error);
}

bool WriteGroupTables(Till& till, std::string* error) {
  const auto group_line = [](const db::Recordset& row) { return GroupTransferLine(row); };
  // The && stops at the first failure: files written before it stay replaced, and later ones are
  // not written.
  return WriteTable(till, till.veldo(), kGroupTable, "GROUP.TXT", group_line, error) &&
         WriteTable(till, till.veldo(), kGroupBTable, "GROUPB.TXT", group_line, error) &&
         WriteTable(till, till.veldo(), kPrepTable, "PREP.TXT", PrepTransferLine, error);
}

bool WriteClerkTable(Till& till, std::string* error) {
  // Clerks are read from the media database; the other tables come from veldo.
  return WriteTable(till, till.media(), kClerkTable, "CLERK.TXT", ClerkTransferLine, error);
}

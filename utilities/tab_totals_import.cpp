/*
 * Runs the tab totals upgrade. RunTabTotalsImport checks the copied media.mdb and TAB folder,
 * writes TAB.CSV from the old Tabs rows and reads it back. StoreTabTotals then updates the
 * matching Tabs rows and records the pending file work in one transaction, and FinishPendingWork
 * carries out that file work after the commit. Each check before StoreTabTotals returns with a
 * message and changes nothing; a failure inside StoreTabTotals names the CSV line it stopped on,
 * when there is one.
 */
#include "utilities/tab_totals_import.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/pending_work_completion.h"
#include "common/media_tables.h"
#include "common/pending_work.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "utilities/admin_prompts.h"
#include "utilities/import_file.h"
#include "utilities/old_tabs_table.h"
#include "utilities/util_form.h"

namespace {

constexpr std::string_view kMissingFiles =
    "Upgrade cannot be done as files are missing from the Upgrade directory. Copy the Tab folder together with the "
    "media.mdb file to the Upgrade directory";

// Paths under the fixed upgrade folder: TabFileName(3) gives TAB3.NEW, and UpgradeTabPath of that
// gives C:\UPGRADE\TAB\TAB3.NEW.
std::string UpgradeTabPath(const std::string& name) { return "C:\\UPGRADE\\TAB\\" + name; }
std::string TabFileName(int n) { return "TAB" + std::to_string(n) + ".NEW"; }

// With what the file holds now: a media.mdb put back from a copy never
// replaces or deletes what was written since.
void RecordFileWork(db::Database& media, const files::DataDirectory& data, std::string_view kind,
                    const std::string& path, const std::string& content = {}) {
  RecordPendingFileWork(media, data, {0, std::string(kind), path, 0, content});
}

// In the order the steps take them: the old files converted in place, the
// settled ones deleted, the open ones copied into TAB\, and the old
// database deleted last, so a run cut short can be seen to be unfinished.
void RecordTabFileWork(db::Database& media, const files::DataDirectory& data, const OldTabFiles& tab_files) {
  for (const OldTabFile& file : tab_files.files) {
    // Only files marked converted are rewritten in place, but the third loop copies every file
    // into TAB\, whether it was converted or not.
    if (file.converted)
      RecordFileWork(media, data, kPendingReplaceFile, UpgradeTabPath(TabFileName(file.number)), file.content);
  }
  for (const std::string& name : tab_files.old_names) {
    RecordFileWork(media, data, kPendingDeleteFile, UpgradeTabPath(name));
  }
  for (const OldTabFile& file : tab_files.files) {
    RecordFileWork(media, data, kPendingReplaceFile, "TAB\\" + TabFileName(file.number), file.content);
  }
  RecordFileWork(media, data, kPendingDeleteFile, "C:\\UPGRADE\\media.mdb");
}

// Every refusal ends the same way because each one is given before anything is committed.
std::string Refusal(const std::string& what) { return "Upgrade cannot be done: " + what + ". Nothing was changed."; }

}  // namespace

std::string StoreTabTotals(Till& till, const std::vector<TabCsvRecord>& records, const OldTabFiles& tab_files) {
  // The CSV line being stored, so a database error can name it; zero means no record is in hand.
  std::size_t line = 0;
  try {
    db::Database& media = till.media();
    db::Transaction transaction(media);
    db::Recordset tabs = media.OpenRecordset(kTabsTable);
    for (const TabCsvRecord& record : records) {
      line = record.line;
      tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(record.row.id));
      // A record whose ID has no row in Tabs is skipped without an error.
      if (tabs.NoMatch()) continue;
      tabs.Edit();
      tabs.SetField("Tab_no", record.row.tab_no);
      tabs.SetField("tab_name", record.row.tab_name);
      tabs.SetField("Tab_Total", record.row.tab_total);
      tabs.SetField("cust_name", record.row.cust_name);
      tabs.SetField("active", record.row.active);
      tabs.SetField("bill_prnt", record.row.bill_prnt);
      tabs.Update();
    }
    // Cleared so that a failure while recording file work is not blamed on the last CSV line.
    line = 0;
    RecordTabFileWork(media, till.data, tab_files);
    transaction.Commit();
    return {};
  } catch (const std::exception& error) {
    return line == 0 ? std::string(error.what()) : "TAB.CSV line " + std::to_string(line) + ": " + error.what();
  }
}

void RunTabTotalsImport(forms::Form& form, Till& till) {
  form.MsgBox(
      "Create a new folder called UPGRADE in the root of the C drive. Copy the TAB folder and the MEDIA.MDB file "
      "into this folder from the customers original Veldo Directory");
  if (!AskConfirmation(form, "Are you sure you want to import Tab files from the previous Version 2 software")) return;
  if (!AskAdministratorCode(form, till)) {
    form.MsgBox("Incorrect Password");
    return;
  }
  // Only the names exactly as the steps spell them count.
  const std::filesystem::path upgrade = till.data.UpgradeRoot();
  const std::filesystem::path old_media = upgrade / "media.mdb";
  std::error_code error;
  // Checks the entry itself. A missing entry gets the copy instructions again, and anything other
  // than a plain file is refused.
  const files::OwnEntry old_media_entry = files::OwnEntryAt(old_media);
  if (old_media_entry == files::OwnEntry::kNone) {
    form.MsgBox(kMissingFiles);
    return;
  }
  if (old_media_entry != files::OwnEntry::kFile) {
    form.MsgBox(Refusal("media.mdb is " + files::NotOwnEntry().message()));
    return;
  }
  // Everything read and checked before anything changes.
  const OldTabsTable old_tabs = ReadOldTabsTable(old_media);
  if (!old_tabs.problem.empty()) {
    form.MsgBox(Refusal("media.mdb cannot be read (" + old_tabs.problem + ")"));
    return;
  }
  const OldTabFiles tab_files = ReadOldTabFiles(till.data.Resolve("C:\\UPGRADE\\TAB"));
  if (!tab_files.problem.empty()) {
    form.MsgBox(Refusal(tab_files.problem));
    return;
  }
  // TAB.CSV, made afresh and kept, is what the Tabs rows are taken from.
  std::string csv;
  // Lines end in CR LF. An empty old Tabs table gives an empty file and no records, so no Tabs row
  // changes.
  for (const OldTabRow& row : old_tabs.rows) csv += TabCsvLine(row) + "\r\n";
  const std::filesystem::path tab_csv = upgrade / "TAB.CSV";
  if (!files::WriteFileAtomically(tab_csv, csv, &error)) {
    form.MsgBox(Refusal("TAB.CSV cannot be written (" + error.message() + ")"));
    return;
  }
  const ImportFile read = ReadImportFile(tab_csv);
  // A read failure is carried as a problem with no records, so the one check below covers both
  // cases.
  const TabCsvContents records = read.content ? ReadTabCsv(*read.content) : TabCsvContents{{}, read.problem};
  if (!records.problem.empty()) {
    form.MsgBox(Refusal("TAB.CSV " + records.problem));
    return;
  }
  if (const std::string problem = StoreTabTotals(till, records.records, tab_files); !problem.empty()) {
    form.MsgBox(Refusal(problem));
    return;
  }
  // Runs only after the commit. A problem here leaves the Tabs rows already changed and lists each
  // file that is still to do.
  const std::vector<std::string> problems = FinishPendingWork(till);
  if (!problems.empty()) {
    std::string message = "The tab accounts were taken over, but not every file is in place yet:";
    for (const std::string& problem : problems) message += "\r\n" + problem;
    form.MsgBox(message);
    return;
  }
  form.MsgBox("Done...");
}

void Util::Command9_Click() {
  // The clerk's right is checked before any prompt appears.
  if (!ClerkMayUseUtilities()) return;
  RunTabTotalsImport(*this, *till_);
}

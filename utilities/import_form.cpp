/*
 * Drives the PLU.CSV import window. Command1_Click checks the right, reads plu.csv and checks its
 * layout to choose 6 or 16 columns. It then asks for confirmation and the administrator code,
 * reads and checks every record, and hands them to StorePluCsvRecords. Progress and left-out
 * records come back through hooks, and ShowProgress throttles caption redraws using shown_at_ms_.
 * Command2 unloads the form, and ShowImportForm runs it modally.
 */
#include "utilities/import_form.h"

#include <chrono>

#include "backoffice/clerk_right.h"
#include "platform/forms/application.h"
#include "utilities/import_file.h"
#include "utilities/admin_prompts.h"
#include "utilities/plu_csv_file.h"
#include "utilities/plu_csv_import.h"

namespace {

constexpr std::string_view kImportCaption = "IMPORT";
constexpr std::string_view kNotFormatted =
    "Your PLU.CSV file may not have been formatted properly...there may be extra blank lines after the last PLU... "
    "IMPORT DONE";
// How often the count is drawn while records are stored: often enough to be
// seen moving, seldom enough to cost nothing.
constexpr std::int64_t kProgressIntervalMs = 100;

// A steady clock is used so the redraw interval is not thrown off by a change to the wall clock.
std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string PluCsvRefusal(const std::string& problem) {
  return "PLU.CSV was not imported: " + problem + ". Nothing was changed.";
}

}  // namespace

Import::Import(forms::Application& app, Till& till) : Form(app, "Import"), till_(&till) {
  SetDesignValues();
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

void Import::Command1_Click() {
  if (!LoggedOnClerkHolds(*till_, "utilities_access")) {
    MsgBox(kNoRightMessage);
    return;
  }
  // 1. The layout, from line 1; nothing is asked before the file is known good.
  const ImportFile read = ReadImportFile(till_->data.Resolve("C:\\VELDO\\plu.csv"));
  if (!read.content) {
    MsgBox(PluCsvRefusal(read.problem));
    return;
  }
  const std::string& content = *read.content;
  const PluCsvLayoutCheck layout = CheckPluCsvLayout(content);
  if (layout == PluCsvLayoutCheck::kEmptyFile) {
    MsgBox(kNotFormatted);
    return;
  }
  if (layout == PluCsvLayoutCheck::kWrongLayout) {
    MsgBox("Format of CSV file is incorrect");
    return;
  }
  // Any layout other than empty, wrong or six columns is taken as 16 columns.
  const int columns = layout == PluCsvLayoutCheck::kSixColumns ? 6 : 16;
  // 2 to 4. The warning and the two prompts.
  MsgBox(" Please delete existing database first to avoid any errors....");
  if (!AskConfirmation(*this, "Are you sure you want to import a new Database?")) return;
  if (!AskAdministratorCode(*this, *till_)) return;
  // 5 to 7. Every record is read and checked before the first is stored.
  const PluCsvContents contents = ReadPluCsv(content, columns, Check2.Value() == forms::vbChecked);
  if (!contents.problem.empty()) {
    MsgBox(PluCsvRefusal(contents.problem));
    return;
  }
  std::int64_t count = 0;
  PluCsvImportHooks hooks;
  // Keeps the latest count so that left_out and the final forced draw show the true figure.
  hooks.progress = [&](std::int64_t handled) {
    count = handled;
    ShowProgress(count, false);
  };
  // Forces a draw before the message box, so the caption is current while the message waits.
  hooks.left_out = [&](const std::string& message) {
    ShowProgress(count, true);
    MsgBox(message);
  };
  const PluCsvImportOptions options{columns, Check1.Value() == forms::vbChecked};
  const std::string problem = StorePluCsvRecords(till_->veldo(), contents.records, options, hooks);
  // Forced so the final count shows even when the last draw came less than 100 ms ago.
  ShowProgress(count, true);
  if (!problem.empty()) {
    // Progress has changed the caption, so it is put back before the refusal as well as after
    // success.
    Command1.SetCaption(std::string(kImportCaption));
    MsgBox(PluCsvRefusal(problem));
    return;
  }
  // 8.
  MsgBox("Import Done Successfully");
  Command1.SetCaption(std::string(kImportCaption));
}

void Import::ShowProgress(std::int64_t count, bool now) {
  const std::int64_t ms = SteadyMilliseconds();
  // For example, after a draw at 1000 ms a call at 1050 is skipped and one at 1100 draws. Passing
  // now skips the check, and RefreshScreen makes the caption appear while storing is still
  // running.
  if (!now && ms - shown_at_ms_ < kProgressIntervalMs) return;
  shown_at_ms_ = ms;
  Command1.SetCaption("Importing  " + std::to_string(count));
  App().RefreshScreen();
}

void Import::Command2_Click() { Unload(); }

void ShowImportForm(forms::Application& app, Till& till) {
  Import form(app, till);
  form.Show(forms::vbModal);
}

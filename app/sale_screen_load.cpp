// The sale screen's load, once per run when the user agreement is accepted,
// and its activation, at the first showing and whenever the screen is active
// again after a back-office form closes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "app/single_copy.h"
#include "app/till_activity_log.h"
#include "app/working_folders.h"
#include "common/activity_log.h"
#include "common/button_table.h"
#include "common/config_file.h"
#include "common/day_codes.h"
#include "common/day_journal.h"
#include "common/pending_work.h"
#include "exchange/transfer_staging.h"
#include "printing/printer_selection.h"
#include "printing/serial_port_probe.h"
#include "reports/day_close.h"
#include "reports/plu_day_roll.h"
#include "reports/weekday_backup.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

namespace {


// A port or POS number of the media row: an empty field, or a number outside
// a byte, reads as 0 (for a port: no device).
std::uint8_t ByteNumber(const basic::Variant& value) {
  if (value.IsNull() || value.IsEmpty()) return 0;
  const double number = value.ToDouble();
  if (number < 0 || number > 255) return 0;
  return static_cast<std::uint8_t>(value.ToLong());
}

bool IsNumericValue(const basic::Variant& value) {
  return !value.IsNull() && !value.IsEmpty() && basic::IsNumeric(value.ToString());
}

// The first row of a table, or nothing when the table has none.
std::optional<db::Recordset> FirstRow(db::Database& database, const char* table) {
  db::Recordset rows = database.OpenRecordset(table);
  if (rows.Eof()) return std::nullopt;
  return rows;
}

// What the clerk is told when the two files come from different copies:
// which figures the reports take from each.
constexpr const char* kOtherCopiesPrompt =
    "media.mdb and veldo.mdb come from different copies: one was put back without the other.\n"
    "Until both are put back from one copy, the reports mix the two: TOTAL SALES, the group totals and the "
    "product sales come from veldo.mdb, the clerks, VAT, tenders and pay outs from media.mdb, and CASH IN DRAW, "
    "worked out from both, is wrong.";

// What the start logs when the two files hold closes of different copies:
// what it left undone, and the count veldo.mdb has now.
std::string OtherCopiesLogText(const char* reports, const char* left_undone, const LaterPartFinished& found) {
  const std::string counted = std::to_string(found.counted);
  return "Start-up: media.mdb and veldo.mdb come from different copies (" + std::string(reports) + ": " + counted +
         " in media.mdb, " + std::to_string(found.done) + " in veldo.mdb); " + left_undone +
         " and veldo.mdb's count is now " + counted + "  ";
}

// What the start logs when two kinds of close that work on the same figures
// both differ and their order is not known: neither was finished.
std::string OrderUnknownLogText(const char* reports, const char* left_undone, const char* other_reports,
                                const char* other_left_undone, const LaterPartFinished& found) {
  const auto counts = [](const char* kind, std::int64_t counted, std::int64_t done) {
    return std::string(kind) + ": " + std::to_string(counted) + " in media.mdb, " + std::to_string(done) +
           " in veldo.mdb";
  };
  return "Start-up: media.mdb and veldo.mdb differ in both " + std::string(reports) + " and " + other_reports +
         ", and which came first is not recorded (" + counts(reports, found.counted, found.done) + "; " +
         counts(other_reports, found.other_counted, found.other_done) + "); " + left_undone + ", " +
         other_left_undone + " and veldo.mdb's counts are now " + std::to_string(found.counted) + " and " +
         std::to_string(found.other_counted) + "  ";
}

}  // namespace

void Form1::Form_Load() {
  if (const std::optional<LockRefusal> refusal = LockDataDirectory(till())) {
    MsgBox(refusal->prompt, refusal->buttons);
    EndProgram();
    return;
  }
  ReadTenderLabels();
  ApplyButtonTable();
  NameTablesAndRooms();
  std::uint8_t display_port = 0;
  std::uint8_t scale_port = 0;
  LoadMediaSettings(display_port, scale_port);
  OpenCustomerDisplay(display_port);
  OpenScale(scale_port);
  // Before anything else writes the files that work goes to.
  RemoveLeftoversOfCrash();
  if (!FinishInterruptedCloses()) return;
  RecordWorkOfSetAsideCloses();
  FinishCommittedWork(PendingPrintouts::kPrint);
  LogPowerUp();
  StageQueuedTransfersAtStart();
  if (std::optional<db::Recordset> media = FirstRow(till().media(), "media")) {
    state().pos_number = ByteNumber(media->Field("posid"));
  }
  if (!StoreNameGiven()) {
    // The name is entered in the back office and counts from the next start.
    MsgBox("Please enter a valid Store Name...");
    return;
  }
  LoadFlagSettings();
  PrepareScreen();
  SelectReceiptPrinter();
  (void)EnsureDayJournal(till().data, till().clock.Now());
  info.SetText("Enter Clerk ID...");
  info.SelectAll();
  SaleState& s = state();
  s.balance_due = basic::Currency();
  s.key_page = 0;
  s.group_page = 0;
  s.receipts_on = true;
  ResetSaleState(0);
  ResetSaleGrid();
  LoadSaleKeys();
  if (info.Visible() && info.Enabled()) SelectEntryText();
  // A park or recall cut short leaves the sale in one place before it is read.
  FinishInterruptedStorage();
  RecoverInterruptedSale();
  CarryReceiptNumberPastJournal();
  // Paid orders a failure kept from the kitchen.
  (void)PrintRecordedKitchenOrders();
  SelectEntryText();
}

// Temporary files of writes a crash cut short, and the copies of a weekday
// backup cut short: held by this copy alone (the lock), so none is being
// written now.
void Form1::RemoveLeftoversOfCrash() {
  std::vector<std::string> failures = RemoveLeftoverFiles(till().data);
  for (std::string& folder : RemoveBackupsCutShort(till().data)) failures.push_back(std::move(folder));
  for (const std::string& failure : failures) {
    AppendStartLogLine(till(), "LEFTOVER NOT REMOVED " + failure + "  ");
  }
}

// A Z, Z PLU or Z2 PLU report cut short between its two commits has
// veldo.mdb's part done before any sale can add to what it rolls; a till
// that cannot do it takes no sale. Files from different copies (one put
// back from a daily copy) have nothing rolled or cleared: the log says so,
// by a line recorded in the commit that levels them, so that a kill after
// it still has the line written.
bool Form1::FinishInterruptedCloses() {
  struct LaterPartOfReport {
    LaterPartFinished (*finish)(db::Database&, const LevelledNote&);
    const char* failed;
    const char* reports;
    const char* left_undone;
    // The kind whose later part works on the same figures, if any.
    const char* other_reports;
    const char* other_left_undone;
  };
  static constexpr LaterPartOfReport kLaterParts[] = {
      {FinishGroupRoll, "The group totals of the last Z report could not be rolled: ", "Z reports",
       "no group totals were rolled", nullptr, nullptr},
      {FinishPluRoll, "The product sales of the last Z PLU report could not be rolled: ", "Z PLU reports",
       "no product sales were rolled", "Z2 PLU reports", "no products' Z2 PLU totals were cleared"},
      {FinishPluClear, "The products' Z2 PLU totals of the last Z2 PLU report could not be cleared: ",
       "Z2 PLU reports", "no products' Z2 PLU totals were cleared", "Z PLU reports", "no product sales were rolled"},
  };
  bool from_other_copies = false;
  for (const LaterPartOfReport& part : kLaterParts) {
    const LevelledNote note = [this, &part, &from_other_copies](db::Database& databases,
                                                                const LaterPartFinished& found) {
      from_other_copies = true;
      const std::string text = found.found == LaterPart::kOrderUnknown
                                   ? OrderUnknownLogText(part.reports, part.left_undone, part.other_reports,
                                                         part.other_left_undone, found)
                                   : OtherCopiesLogText(part.reports, part.left_undone, found);
      const basic::Date now = till().clock.Now();
      RecordPendingAppend(databases, till().data, ActivityLogName(now), {ActivityLogLine(now, text)});
    };
    try {
      (void)part.finish(till().veldo(), note);
    } catch (const db::DbError& error) {
      MsgBox(part.failed + std::string(error.what()) + ". The till cannot take sales until they are.");
      EndProgram();
      return false;
    }
  }
  // Once: the levelling leaves the files level, so the next start finds
  // nothing to say.
  if (from_other_copies) MsgBox(kOtherCopiesPrompt, forms::vbExclamation);
  return true;
}

// Back-office changes a failure cut short before their lines reached the
// other tills' staged files.
void Form1::StageQueuedTransfersAtStart() {
  const StagingResult staging = StageQueuedTransfers(till().data, till().media());
  if (!staging.ok) MsgBox("The changes for the other tills could not be staged: " + staging.error);
}

void Form1::Form_Activate() {
  LoadSaleKeys();
  Command14.SetEnabled(state().tabs_enabled);
  Command27.SetEnabled(state().tabs_enabled);
  Frame3.SetVisible(state().eat_in_state == 4);
  Timer1.SetEnabled(true);
  if (!FocusAwaitedPasswordBox()) SelectEntryText();
}

void Form1::Form_QueryUnload(int& cancel, int unload_mode) {
  (void)cancel;
  (void)unload_mode;
  CloseSerialPortsAtUnload(MSComm1, MSComm2, state().pole_display_open, state().scale_comm_open);
}

// The words under which the cash and EFT tenders wrote their lines.
void Form1::ReadTenderLabels() {
  cash_label_ = "CASH";
  eft_label_ = "EFT";
  if (ReadConfigValue(till().data, "FOREIGN_LANGUAGE") != "YES") return;
  const std::optional<ButtonTable> table = ReadButtonTable(till().data);
  if (!table) return;
  auto label = [&table](int number) -> std::optional<std::string> {
    const std::size_t index = static_cast<std::size_t>(number) - 1;
    if (index >= table->size() || !(*table)[index] || !(*table)[index]->has_label()) return std::nullopt;
    return (*table)[index]->label;
  };
  if (std::optional<std::string> cash = label(15)) cash_label_ = *cash;
  if (std::optional<std::string> eft = label(21)) eft_label_ = *eft;
}

void Form1::NameTablesAndRooms() {
  if (Command14.Tag().find("TABLE") != std::string::npos) NameTabRows("TABLE");
  if (Command14.Tag().find("ROOM") != std::string::npos) NameTabRows("ROOM");
}

// Each of the first 100 accounts not yet named for its kind takes "<kind> n",
// n its place in the table; all in one transaction.
void Form1::NameTabRows(const std::string& kind) {
  db::Database& media = till().media();
  db::Transaction transaction(media);
  db::Recordset tabs = media.OpenRecordset("Tabs");
  for (int n = 1; n <= 100 && !tabs.Eof(); ++n, tabs.MoveNext()) {
    if (tabs.Field("cust_name").ToString().find(kind) != std::string::npos) continue;
    tabs.Edit();
    tabs.SetField("cust_name", kind + " " + std::to_string(n));
    tabs.Update();
  }
  transaction.Commit();
}

void Form1::LoadMediaSettings(std::uint8_t& display_port, std::uint8_t& scale_port) {
  std::optional<db::Recordset> media = FirstRow(till().media(), "media");
  if (!media) return;
  state().vat_rate = media->Field("VAT").ToCurrency();
  const bool repair_first = !IsNumericValue(media->Field("discount_percent_1")) ||
                            media->Field("discount_percent_1").ToDouble() == 0;
  const bool repair_second = !IsNumericValue(media->Field("discount_percent_2")) ||
                             media->Field("discount_percent_2").ToDouble() == 0;
  if (repair_first || repair_second) {
    media->Edit();
    if (repair_first) media->SetField("discount_percent_1", std::int16_t{5});
    if (repair_second) media->SetField("discount_percent_2", std::int16_t{10});
    media->Update();
  }
  disc1.SetTag(media->Field("discount_percent_1").ToString());
  disc2.SetTag(media->Field("discount_percent_2").ToString());
  display_port = ByteNumber(media->Field("Pole_disp_port"));
  scale_port = ByteNumber(media->Field("scale_port"));
}

void Form1::OpenCustomerDisplay(std::uint8_t port) {
  SaleState& s = state();
  s.pole_display_open = false;
  if (IsComPortAvailable(MSComm1, port)) {
    s.pole_display_open = MSComm1.SetCommPort(port).ok() && MSComm1.SetSettings("9600,N,8,1").ok();
    MSComm1.SetInputLen(0);
    s.pole_display_open = s.pole_display_open && MSComm1.Open().ok();
  }
  if (!s.pole_display_open && port != 0) {
    MsgBox("COM PORT " + std::to_string(port) +
           " is not available for customer display...ensure that it is present and not being used by other devices");
  }
}

void Form1::OpenScale(std::uint8_t port) {
  SaleState& s = state();
  s.scale_comm_open = false;
  if (IsCom2present(MSComm2, port)) {
    s.scale_comm_open = MSComm2.SetCommPort(port).ok() && MSComm2.SetSettings("9600,N,8,1").ok();
    MSComm2.SetInputLen(0);
    s.scale_comm_open = s.scale_comm_open && MSComm2.Open().ok();
  }
  if (!s.scale_comm_open && port != 0) {
    MsgBox("COM PORT " + std::to_string(port) +
           " is not available for scale...ensure that it is present and not being used by other devices");
  }
}

void Form1::LogPowerUp() {
  state().day_code = JournalDayCode(till().clock.Now());
  if (const auto refusal = AppendActivityLogOrWhyNot(till(), "POWER UP  " + state().day_code + " ")) MsgBox(*refusal);
}

bool Form1::StoreNameGiven() {
  db::Database& media = till().media();
  if (!media.HasTable("logo")) return false;
  std::optional<db::Recordset> logo = FirstRow(media, "logo");
  return logo && !logo->Field("logo1").ToString().empty();
}

void Form1::LoadFlagSettings() {
  const FlagOptions flags = ReadFlagOptions(&till().media());
  SaleState& s = state();
  if (flags.eat_in) {
    if (s.eat_in_state == 0) s.eat_in_state = 3;
  } else {
    s.eat_in_state = 0;
  }
  s.take_away_price2 = flags.take_away_p2;
  s.tabs_enabled = flags.tabs;
  Command14.SetEnabled(s.tabs_enabled);
  Command27.SetEnabled(s.tabs_enabled);
}

void Form1::PrepareScreen() {
  SaleState& s = state();
  Frame1.SetVisible(false);
  if (s.eat_in_state != 0) Frame3.SetVisible(true);
  Frame2.SetVisible(false);
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  s.clerk_logged_on = false;
  s.login = 0;
  s.tab_open = false;
}

// With no installed printer of that exact name the current one stays.
void Form1::SelectReceiptPrinter() {
  std::optional<db::Recordset> media = FirstRow(till().media(), "media");
  state().receipt_printer_name = media ? media->Field("rcpt_printer").ToString() : std::string();
  (void)SelectPrinterByName(till().printer, state().receipt_printer_name);
}

// The entry box takes the focus with its whole text selected, so the next
// entry replaces it; while the screen is not up yet the focus waits.
void Form1::SelectEntryText() {
  info.TrySetFocus();
  info.SelectAll();
}

void Form1::EndProgram() {
  till().end_requested = true;
  Unload();
}

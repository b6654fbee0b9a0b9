// NO SALE: the till opened without a sale. Outside a sale it prints a short
// "# NO SALE" printout, counts it, and files a one-line transaction in
// SALE.OLD and the day journal. No receipt number, no money, no drawer kick.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>

#include "app/form1.h"
#include "common/day_codes.h"
#include "common/sale_record.h"
#include "platform/files/text_file.h"
#include "sale/filed_transaction.h"
#include "sale/sale_file_not_written.h"
#include "sale/sale_read_back.h"

void Form1::Command9_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  print::Printer& printer = ReceiptPrinter();
  printer.SetFontBold(false);
  printer.SetFontSize(s.paper_58mm ? 7 : 8);
  Timer1.SetEnabled(false);
  if (SequenceErrorWhileAnotherKeyWaits(kNoSaleKey)) return;
  if (!PasswordGuardLetsThrough(kNoSaleKey, KeyAsksPassword(kNoSaleKey))) return;
  s.day_code = JournalDayCode(till().clock.Now());
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  if (RefuseNoSalePress()) return;
  RecordNoSale();
  SelectEntryText();
  Timer1.SetEnabled(true);
}

// Only between transactions, with a clerk logged on.
bool Form1::RefuseNoSalePress() {
  const SaleState& s = state();
  if (!s.clerk_logged_on) {
    RefuseForWantOfClerk("CLERK LOGON REQUIRED");
    Timer1.SetEnabled(true);
    return true;
  }
  if (s.tab_open) {
    MsgBox("Finalise with SAVE TAB first....");
    return true;
  }
  if (s.sale_active) {
    MsgBox("Finalise Sale First.....");
    SelectEntryText();
    return true;
  }
  return false;
}

void Form1::RecordNoSale() {
  SaleState& s = state();
  if (s.qty_multiplier < 2) StartSaleGrid();
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  grid.SetTextMatrix(s.grid_row, 1, std::string(kNoSaleText));
  const std::optional<std::string> written = WriteNoSaleLine();
  if (!written) {
    grid.SetTextMatrix(s.grid_row, 1, "");
    MsgBox(SaleFileNotWritten(till().data, "No NO SALE recorded"));
    return;
  }
  PrintNoSale();
  FileNoSale(*written);
}

// The row as AppendGridRowToSale writes it, but left unflushed: the commit
// that counts the NO SALE records its bytes for SALE.OLD and the journal,
// so a power cut before it loses only a NO SALE that never was. The file as
// written: what it held before (a PAY OUT given up whose line it would not
// let go, which the NO SALE carries) and the line; nothing when not.
std::optional<std::string> Form1::WriteNoSaleLine() {
  // A sale the start could not read is not mixed with new lines.
  if (sale_kept_unread_ || !SaleFileFreeForFirstLines()) return std::nullopt;
  const std::optional<SaleRecord> record = GridRowSaleRecord(-1);
  if (!record) return std::nullopt;
  const std::shared_ptr<const files::OwnFolder> folder = till().data.Folder();
  const std::filesystem::path file = SaleNewPath(till().data);
  std::error_code error;
  std::optional<std::string> before = files::ReadAll(*folder, file, &error);
  if (!before && error != std::errc::no_such_file_or_directory) return std::nullopt;
  const std::string line = FormatSaleRecord(*record);
  const std::span<const std::string> lines(&line, 1);
  if (!files::AppendLinesUnflushed(*folder, file, lines)) return std::nullopt;
  return before.value_or("") + files::TextOfLines(lines);
}

// "# NO SALE", the sign-off line and the footer, once, whatever the receipt
// switch says; counted whether or not it reached its printer.
void Form1::PrintNoSale() {
  print::Printer& printer = ReceiptPrinter();
  printer.Print("# NO SALE");
  const std::string clerk_name = LoggedOnClerkName();
  printer.Print("");
  printer.Print(SignOffLine(clerk_name));
  PrintReceiptLogo(2);
  (void)EndPrintedDocument(printer, "The NO SALE printout");
}

// Counted and filed whole (sale/filed_transaction.h): SALE.NEW becomes
// SALE.OLD and its line goes to the day journal; a file in the way keeps
// its part waiting, and the next sale starts a SALE.NEW of its own. Where
// SALE.NEW cannot be read back, the NO SALE is filed from the line it wrote
// (`written`) and set aside.
void Form1::FileNoSale(const std::string& written) {
  const SaleReadBack read_back = ReadBackSaleFile(written);
  const std::optional<std::string> problem =
      BookFiledTransaction(FiledTransaction::kNoSale, *read_back.sale, state().day_code, false, read_back.set_aside);
  if (problem) {
    FailClose("The NO SALE could not be counted (" + *problem + ")");
    return;
  }
  if (!DoFilingWork("The NO SALE is counted", read_back)) return;
  PrintKitchenOrders();
}

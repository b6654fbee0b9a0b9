// The sale screen. Its controls carry the names the till has always used;
// its handlers are member functions defined in the folder of the subsystem
// that owns them (app/ for the frame, sale/ for item entry and the sale
// keys, tender/ for tendering, ...), one file per topic.
//
// The layout (places in twips, captions, fonts, colours) is set in
// app/form1_layout.cpp and app/form1_frames.cpp; the load and activation in
// app/sale_screen_load.cpp; the key pages in app/sale_keys.cpp and
// app/tab_keys.cpp; the recovery of an interrupted sale in
// app/sale_recovery.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/flag_options.h"
#include "app/guarded_keys.h"
#include "app/sale_recovery.h"
#include "app/sale_state.h"
#include "app/till.h"
#include "platform/devices/serial_port.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "printing/printer_mode.h"
#include "sale/open_sale.h"
#include "sale/sale_level.h"
#include "tender/closing_bookings.h"

// Values of one item being rung up (sale/ring_up_call.h).
struct RingUpCall;
struct SaleProduct;
// Parked sales (tabs/).
struct StorageSettings;
struct StorageLocation;
struct StorageJournal;
enum class StorageMove;
struct ParkedSaleReading;
struct ParkedSaleRules;
class StorageFileSteps;
// The vouchers sold on a receipt and a kitchen ticket's heading (printing/).
class VoucherTally;
struct ReceiptLabels;
struct KitchenTicketHeading;
struct RefusedKitchenTicket;
struct KitchenOrder;
struct PendingWork;
// What a discount is given on (sale/discount_figures.h).
enum class DiscountedRow;
enum class DiscountKind;
// The close of a tendered sale and the cash tender's values (tender/).
struct SaleClosing;
struct CashTender;
struct CardTenderKind;
struct NoChangeClose;
struct PostedLine;
struct SalePostings;
struct CloseKey;
struct CloseParts;
struct ClosePosting;
struct PostingNote;
enum class CloseStep : int;
enum class PendingPrintouts;
// The steps of a till's intake of files from other tills (exchange/).
enum class IntakeStep : int;
// Tab, table and room accounts (tabs/).
enum class TabKind;
struct TabRow;
struct TabPayment;
struct AccountBooking;
struct ClosingRow;
struct TabBill;

class Form1 : public forms::Form {
 public:
  // The version text the window caption carries after the shop's LOGO.
  static constexpr const char* kVersionTag = "Ver4.01ZR";
  // The designed size; the front end scales it to the screen.
  static constexpr int kDesignWidth = 15465;
  static constexpr int kDesignHeight = 10770;

  Form1(forms::Application& app, Till& till);

  Till& till() const { return *till_; }
  SaleState& state() const { return till_->state; }

  // --- New-sale reset (app/sale_reset.cpp) ---------------------------------
  // Ends the transaction's state and starts the next sale; `keep_clerk` 0
  // lets the clerk-per-sale logoff apply.
  void ResetSaleState(std::uint8_t keep_clerk);
  // Empties the sale grid and writes its headings.
  void ResetSaleGrid();

  // --- Key captions and screen settings (app/button_captions.cpp) ----------
  // Switches keys off and sets their captions from BUTTONS.INF, and applies
  // the timer period, the window caption and the kind of tab keys from
  // CONFIG.INI.
  void ApplyButtonTable();

  // --- Key pages (app/sale_keys.cpp, app/tab_keys.cpp) ----------------------
  // Draws the product keys of the current page (or of the group list), the
  // discount percentages, the modifier captions and the group keys.
  void LoadSaleKeys();
  // Turns the product keys into the fifty tab keys of page 10 (tabs 1..50)
  // or 11 (tabs 51..100).
  void LoadTabKeys(std::uint8_t page);

  // --- Recovery of an interrupted sale (app/sale_recovery.cpp) --------------
  // The last step of the load: SALE.NEW, when there is one, becomes the open
  // sale again, or is set aside when it cannot be a sale.
  void RecoverInterruptedSale();
  // A SALE.NEW that holds its receipt-number line is a close that a failure
  // cut short. It is not reopened as a sale: the close of the sale owns its
  // completion (booked exactly once, files moved), so this is where that
  // work hooks in.
  void CompleteInterruptedClose(const InterruptedSale& sale);

  // --- Sale file (sale/append_grid_row.cpp) --------------------------------
  // Appends the grid's current row to SALE.NEW as one sale line: an
  // information line (code "-1") when `info_flag` is -1, else one whose code
  // is the number in the CODE cell. False when the line could not be put on
  // the disk.
  [[nodiscard]] bool AppendGridRowToSale(const std::int16_t& info_flag);
  // The sale line AppendGridRowToSale writes for the current row; nothing
  // when a cell holds a value no sale line can hold.
  std::optional<SaleRecord> GridRowSaleRecord(const std::int16_t& info_flag);

  // --- Clerk logon (app/clerk_logon.cpp) -----------------------------------
  // CLERK ID (also F12): first the clerk number typed in `info`, then the
  // password typed into `Text2` or read from a card.
  void Command23_Click();
  // A card swipe ending in `info` starts the card logon outside a sale and a
  // tab, and is dropped inside one. A swipe or scan shows masked.
  void info_Change();

  // --- Supervisor password guard (app/password_guard.cpp) -------------------
  // A guarded key runs these steps in its own Click handler, at the places
  // its own rules give them:
  //
  //   if (SequenceErrorWhileAnotherKeyWaits(kVoidKey)) return;  // early check keys
  //   const bool asks_password = KeyAsksPassword(kVoidKey);
  //   ... the key's own refusals ...
  //   if (!PasswordGuardLetsThrough(kVoidKey, asks_password)) return;
  //   ... the key's work ...
  //
  // and is wired to its button's Click: the end of a card swipe into the
  // password box re-runs the waiting key through that Click.
  //
  // True (and the press ends) when another key's password is awaited:
  // "Sequence Error...." with that key left waiting.
  bool SequenceErrorWhileAnotherKeyWaits(const GuardedKey& key);
  // The key's BUTTONS.INF password flag, read afresh; no file, no password;
  // a missing or damaged record asks for one.
  bool KeyAsksPassword(const GuardedKey& key) const;
  // Opens the password request at the first press, checks the password at
  // the second (or at the end of a card swipe). True when the key may do its
  // work; its password box is then closed.
  bool PasswordGuardLetsThrough(const GuardedKey& key, bool asks_password);
  // Closes a request's box: `Text2` emptied and hidden with `info` emptied
  // and focused, or `Text5` emptied, focused and unmasked with its prompt
  // hidden. `authorize` is the caller's.
  void CancelPasswordRequest(PasswordBox box);
  // While a password is awaited (a clerk's logon after its number, or a
  // guarded key's request) its masked box gets the focus back, so work that
  // ends by handing the screen back (an exchange pass, the screen active
  // again) never leaves the password to be typed in the clear into `info`.
  // False, with nothing done, when no password is awaited.
  bool FocusAwaitedPasswordBox();
  // The end of a card swipe ("?") in a password box re-runs the waiting key;
  // in `Text2` after an accepted clerk number it logs on by card.
  void Text2_Change();
  void Text5_Change();

  // The refusal of a key that needs a logged-on clerk: `message`, the sale
  // grid and the sale state reset, "ENTER CLERK ID..." selected in `info`.
  // While a logon awaits its password, the logon goes on instead: its masked
  // box keeps the digits typed so far and the focus, `info` its prompt.
  void RefuseForWantOfClerk(std::string_view message);
  bool ReturnToAwaitedLogonPassword();
  // Between an accepted clerk number and its password, with no guarded
  // key's request open: `Text2` holds the logon's password.
  bool LogonAwaitsPassword() const;

  // --- Keyboard, scanner and card reader (app/entry_box.cpp) ----------------
  // Enter, or the scanner's closing Ctrl+D, rings up the code in `info`.
  void info_KeyPress(int& key_ascii);

  // --- Item entry (sale/ring_up*.cpp) ---------------------------------------
  // Puts one product into the open sale, or refuses it with a message and
  // leaves the sale as it was. `item_ref`: the index 0..49 of a product key
  // on the current key page or in the group list (written back as key_page x
  // 40 + index), -1 for a code scanned into `info` (";" first), -3 for a code
  // typed into `info`.
  void RingUpItem(std::int16_t& item_ref);
  // Turns the price shift and today's happy-hour window into the price level
  // of the next item (sale/happy_hour.cpp).
  void CheckHappyHour();
  // Shows food-preparation set `set_number` (a Prep row by position) on the
  // choice keys of "FOOD PREPARATION" (sale/food_preparation_set.cpp).
  void ShowPreparationSet(int set_number);
  // TEXT: the on-screen keyboard for a free-text line or the sale's
  // reference (sale/text_key.cpp).
  void Command24_Click();

  // --- Sale keypad (sale/keypad.cpp) -----------------------------------------
  // Types digits, "00" or the point into the entry box, or into the password
  // box while a password is awaited.
  void Command2_Click(int index);

  // --- Tendering and the close of a sale (tender/) --------------------------
  // CASH (also F5 and the numeric-pad +): the cash tender of the amount typed
  // in `info`, or of the whole amount due (tender/cash.cpp).
  void Cash_Click();
  // The cash tender of `amount` (0: what `info` holds, or the amount due).
  // Less than the amount due is a part payment that leaves "STILL DUE";
  // enough closes the sale through CloseSale.
  void TenderCash(const basic::Currency& amount);

  // --- The exchange between tills (exchange/) ---------------------------------
  // The exchange tick: stops the timer while a sale is open, else runs the
  // till's part of the exchange (RunTillExchange).
  void Timer1_Timer();
  // The master's pass on POS 1: delivers the staged files to the other tills,
  // collects their stock batches and applies those collected earlier, under
  // the banner "Please Wait..." / "UPDATING POS" (exchange/exchange_timer.cpp).
  void RunMasterExchange();
  // The intake of the files in IN on tills 2 to 9 (exchange/till_intake.cpp).
  void RunSlaveIntake();

  // SUB TOTAL (also F4), the quick-cash keys R10..R200 and the two halves of
  // the amount display (tender/subtotal_keys.cpp).
  void Command10_Click();
  void Command17_Click(int index);
  void Command21_Click();
  void Command22_Click();
  // EFT (also F8) and CREDIT CARD (also F6): a payment taken outside the
  // till, confirmed, never above the amount due (tender/card_tender.cpp).
  void EFT_Click();
  void CreditCard_Click();
  // VOUCHER (also F7): a gift voucher by its barcode reference, or an amount
  // typed; no change is given (tender/voucher_tender.cpp).
  void Voucher_Click();
  // TIP: the amount typed is added to the sale and booked as a tip at once
  // (tender/tip.cpp).
  void tip_Click();
  // The one hand-over of a tender (1 cash, 2 card, 3 voucher, 4 EFT, 5 tip)
  // to the open tab, table or room's own tender, TenderTabPayment; an amount
  // of 0 or less means: what `info` holds, else the whole amount due
  // (tender/tab_hand_over.cpp).
  void HandTenderToTab(std::int16_t mode, basic::Currency amount);
  // THE close of a tendered sale, for every tender that settles one: takes
  // the closing rows already in the grid and what they book, appends them to
  // SALE.NEW, books it in a commit of each database file, prints or kicks the
  // drawer, moves the files. tender/sale_close.h describes it in full.
  bool CloseSale(const SaleClosing& closing);

  // --- Sale posting (tender/ or sale/) ----------------------------------------
  // Posts the closed sale in SALE.NEW into the totals and moves its files.
  void PostSale();
  // Moves the closed sale's files: RECEIPT\<receipt_number>.txt, the day
  // journal (when completing an interrupted close, only if it does not
  // already hold the sale), SALE.NEW over SALE.OLD, then the kitchen orders
  // the close recorded. The reason when a step failed.
  std::optional<std::string> CloseSaleFiles(int receipt_number, bool completing_interrupted);

  // --- Receipts, reprint and kitchen orders (printing/) ----------------------
  // Prints grid rows 1..receipt_rows as the receipt; ticket_flag 1 adds the
  // voucher tickets of the vouchers sold on it.
  void PrintReceipt(std::int16_t& receipt_rows, std::uint8_t ticket_flag);
  // The receipt header (mode 1) or footer (mode 2) on the open page.
  void PrintReceiptLogo(std::int16_t mode);
  // The kitchen tickets of the transaction in SALE.OLD, each on the first
  // printer whose name holds "KP" and its number, else on the receipt
  // printer, which is current again afterwards.
  void PrintKitchenOrders();
  // The kitchen tickets of paid orders whose close recorded them and that
  // are not printed yet (printing/kitchen_order_record.h); each record goes
  // once its printers took its tickets, and keeps the tickets they refused
  // for the next close or start. True when there were any.
  bool PrintRecordedKitchenOrders();
  // BUFFER PRINT: the last closed transaction again from SALE.OLD, under
  // "!!! REPRINT !!!" once its receipt is out (printing/reprint.cpp).
  void buffprint_Click();
  // The drawing object receipts, their header and footer and reprints print
  // on: in the generic text layout the one that sends plain text, on the
  // current printer (printing/receipt_printer.cpp).
  print::Printer& ReceiptPrinter();
  // Ends the document on `printer`. When it did not reach its printer the
  // clerk is told, naming the printer; `what` names the document ("The
  // receipt"). True only when it was printed.
  bool EndPrintedDocument(print::Printer& printer, std::string_view what);
  // One ticket with a barcode as a raw job "VOUCHER" on the receipt printer:
  // mode 0 the gift voucher worth `value`, mode 1 the order ticket of parked
  // sale number `value` (printing/barcode_ticket.cpp).
  void PrintBarcodeTicket(std::int16_t mode, basic::Currency value);
  // That ticket's bytes, one chunk a write.
  std::vector<std::string> BarcodeTicket(std::int16_t mode, basic::Currency value);
  // Where a ticket goes: where receipts go, the chosen receipt printer when
  // it is installed, else the default queue; "" when there is neither.
  std::string TicketPrinterDevice();

  // --- Sale control keys: CLEAR, X, PLU, CORR, VOID, REFUND, PRICE SHIFT -----
  // CLEAR (also Delete): abandons an awaited password, an armed mode or a
  // quantity, and empties the entry box (sale/clear_key.cpp).
  void Command3_Click();
  // X (also the numeric-pad "*"): the number in `info` is the quantity of the
  // next item (sale/multiplier_key.cpp).
  void Command4_Click();
  // PLU: rings up the number typed in `info`, as Enter does
  // (sale/multiplier_key.cpp).
  void Command8_Click();
  // CORR (also F1): reverses the last item once, or cancels an armed mode
  // (sale/correction.cpp).
  void Correction_Click();
  // VOID (F3) and REFUND (F2): arm their mode for the next item
  // (sale/void_refund_keys.cpp).
  void Command6_Click();
  void Refund1_Click();
  // PRICE SHIFT: the second price level on or off (sale/price_shift_key.cpp).
  void Command20_Click();
  // FUNCTION: opens the "Function Keys" frame, whose EXIT closes it again
  // (sale/function_key.cpp).
  void Command18_Click();
  void Command47_Click();

  // --- Sale-screen keys: product and group keys, pages, search, preparation --
  // Product keys (sale/product_keys.cpp): ring up the key's product, or
  // pick a tab while the keys show tabs.
  void Command1_Click(int index);
  void Command15_Click();  // PG UP
  void Command16_Click();  // PG DN
  // A modifier key: the next product key rings up its product + 1000 x
  // (index + 1); a second press switches it off.
  void Command12_Click(int index);
  // Hand-over to the tab accounts: opens the tab numbered tab_index + 1
  // (tabs/open_tab_account.cpp, built with the tab accounts).
  void OpenTabAccount();
  // Group keys, group-search keys, their page keys and HOME
  // (sale/group_keys.cpp).
  void Command32_Click(int index);
  void Command35_Click(int index);
  void Command33_Click();  // group PG UP
  void Command34_Click();  // group PG DN
  void Command5_Click();   // HOME
  // PLU SEARCH and the keys of its frame (sale/plu_search.cpp).
  void Command19_Click();
  void Text3_Change();
  void Command31_Click(int index);  // letter keys
  void Command29_Click();  // UP
  void Command30_Click();  // DOWN
  void Command28_Click();  // SELECT
  void Command26_Click();  // QUIT
  // FOOD PREPARATION: a choice key, and SKIP (sale/food_preparation_keys.cpp).
  void Command38_Click(int index);
  void Command39_Click();

  // --- Function keys, discounts and price override -------------------------
  // PRICE O/R: the price typed in `info` serves the next fixed-price item
  // (sale/price_override_key.cpp).
  void Command25_Click();
  // RCPT ON/OFF: whether tenders print receipts or only open the drawer; the
  // frame keypad types into `Text5`, its CLR empties it
  // (sale/function_frame_keys.cpp).
  void Command40_Click();
  void Command44_Click(int index);
  // % Discount, %DISC1, %DISC2 and Rand Discount on the current row of the
  // grid, a line or the SUBTOTAL row (sale/discount_keys.cpp).
  void Command48_Click();
  void disc1_Click();
  void disc2_Click();
  void disc3_Click();
  // Lowers the amount due and the sale's VAT by a percentage of the current
  // PRICE cell, or by the rands in `Text5` (then `value` is that cell's
  // amount), and writes the discount row and lines (sale/discount_line.cpp).
  using DiscountKind = ::DiscountKind;
  void AddDiscountLine(DiscountKind kind, basic::Currency value);
  // EAT IN and TAKE AWAY of the "SELECT OPTION" frame
  // (sale/eat_in_keys.cpp).
  void Command36_Click();
  void Command37_Click();

  // --- Pay out, on-screen keyboard, cancel sale, no sale, settings, reports --
  // On-screen keyboard (sale/onscreen_keyboard.cpp). Its keys append to
  // `Text1`; BACK takes the last character off. A caller opens it by arming
  // what its ENTER is to complete, then calling ShowOnScreenKeyboard(prompt)
  // (Frame1 up, Frame3 down, the prompt in Label1; `Text1` as the caller
  // leaves it). ENTER decides only then, in this order:
  //   text_line_pending set -> the text line "***<first 22>***" (code "-2",
  //                            printer k_printer) into the grid and SALE.NEW;
  //                            the TEXT key arms it;
  //   pay_out_mode clear    -> the name of the new tab `tab_index`, when the
  //                            tab keys are up (tabs/tab_naming.cpp);
  //   pay_out_mode set      -> CompletePayOut, the reason of the pay out.
  // Every completion but an empty pay-out reason closes the frame.
  void keyboard_Click(int index);
  void ShowOnScreenKeyboard(std::string_view prompt);
  // Cancel Sale: the open, untendered sale abandoned after a confirmation,
  // on record in the day journal (sale/cancel_sale.cpp).
  void CancelSale_Click();
  // SETTINGS and REPORTS, refused during a sale or a tab sale
  // (menus/back_office_keys.cpp: the menus stand above every form they open).
  void Command13_Click();
  void Command7_Click();
  // PO: arms a pay out (a "PAY OUT" line in the grid and SALE.NEW), takes
  // its amount from `info` at the next press and asks for the reason on the
  // on-screen keyboard; pressed on the untouched word it cancels the pay out
  // (sale/pay_out_key.cpp).
  void PO_Click();
  // The keyboard's ENTER while a pay out is armed: the reason line, the
  // paid-out file's line, the amount out of the cash, one receipt, and the
  // close through CloseSale (sale/pay_out_completion.cpp).
  void CompletePayOut();
  // NO SALE (also F11): outside a sale, a "# NO SALE" printout, counted, and
  // its one line filed in SALE.OLD and the day journal (sale/no_sale.cpp).
  void Command9_Click();

  // --- Tabs, tables and rooms (tabs/) ---------------------------------------
  // OPEN TAB: the product keys become the keys of accounts 1..50; SAVE TAB:
  // the open account's sale booked onto it (tabs/open_save_tab_keys.cpp).
  void Command14_Click();
  void Command27_Click();
  // TAB PRINT: the open account's bill, plain or consolidated, then the bill
  // closes the account's sale unposted (tabs/tab_bill.cpp).
  void Command11_Click();
  // The saved lines of TAB<account>.NEW shown below the opening line; writes
  // nothing and books nothing (tabs/tab_file_grid.cpp).
  void LoadTabFileIntoGrid(std::int16_t account);
  // Ends the open account's sale: mode 0 after its bill, 1 settled, 2 saved
  // (tabs/finish_tab_sale.cpp). Saved and settled sales close through
  // CloseSale.
  void FinishTabSale(std::int16_t mode);
  // A tender while an account is open: mode 1 cash, 2 card, 3 voucher,
  // 4 EFT, 5 tip; an `amount` above 0 is the amount tendered, else the entry
  // box holds it (tender/tab_payment.cpp). Tender keys hand over to it while
  // `tab_open` is set.
  void TenderTabPayment(std::int16_t mode, basic::Currency amount);
  // The bodies of the two bills (tabs/plain_tab_bill.cpp,
  // tabs/consolidated_tab_bill.cpp).
  void PrintPlainTabBill();
  void PrintConsolidatedTabBill();

  // --- Parked sales (tabs/) -------------------------------------------------
  // STORAGE: parks the open sale, lists the parked sales (no sale, empty
  // `Text5`) or recalls the one named in `Text5` (tabs/parked_sales.cpp).
  void storage_Click();
  // Enter, or the scanner's closing Ctrl+D, in `Text5` presses STORAGE.
  void Text5_KeyPress(int& key_ascii);
  // A parked sale picked in the list goes into `Text5` without its ".txt".
  void List3_Click();
  void List3_DblClick();
  void List3_KeyDown(int& key_code, int shift);
  // The order slip of the sale parked under `name`, from SALE.NEW, left in
  // the receipt printer's open document (tabs/storage_slip.cpp).
  void PrintStorageSlip(const std::string& name);
  // The same from the parked sale's lines.
  void PrintStorageSlip(const std::string& name, const std::vector<SaleRecord>& records);
  // At the start: a park or a recall that a failure cut short is finished
  // or undone, so the sale is open here or waits in storage, never both,
  // never neither (tabs/storage_completion.cpp).
  void FinishInterruptedStorage();

  // The cash and EFT words under which the recovery finds tender lines.
  const std::string& cash_label() const { return cash_label_; }
  const std::string& eft_label() const { return eft_label_; }

  // The open sale's lines (sale/open_sale_lines.cpp): the one writer of the
  // keys' lines to SALE.NEW, the reading every key decides from, and the
  // rules that reading, the start's and the recall's read lines by.
  // `grid_rows`: the rows those of the lines that show as a row stand on,
  // in order; rows not given follow on from the last given.
  [[nodiscard]] bool AppendToSale(const std::vector<SaleRecord>& lines, const std::vector<int>& grid_rows);
  const SaleSoFar& SaleSoFarNow();
  // The row of SaleSoFarNow's reading that grid row `grid_row` shows;
  // nothing for a row that shows no line of the sale.
  std::optional<int> LineRowShownAt(int grid_row);
  SaleLineRules SaleLineRulesOfTill();
  // The level the open sale is held at, kept beside it (sale/sale_level_keeping.cpp).
  SaleLevel SaleLevelNow() const;
  [[nodiscard]] bool KeepSaleLevel(const std::vector<SaleRecord>& lines);
  void KeepLevelOfOpenSale();
  void HoldSaleLevel(const SaleLevel& level);
  void HoldRebuiltSaleLevel(const SaleRecord& first_line, const struct SaleFigures& figures);

  // --- Controls, in drawing order (later ones lie above earlier ones) -------

  // The key pages on the left.
  forms::ControlArray<forms::CommandButton> Command1{*this, "Command1", {{0, 49}}};    // PLU / tab keys
  forms::ControlArray<forms::CommandButton> Command35{*this, "Command35", {{0, 39}}};  // group-search keys
  forms::ControlArray<forms::CommandButton> Command32{*this, "Command32", {{0, 19}}};  // group keys
  forms::CommandButton Command33{*this, "Command33"};  // group keys PG UP
  forms::CommandButton Command34{*this, "Command34"};  // group keys PG DN
  forms::CommandButton Command5{*this, "Command5"};    // HOME
  forms::CommandButton Command15{*this, "Command15"};  // PG UP
  forms::CommandButton Command16{*this, "Command16"};  // PG DN
  forms::CommandButton Command7{*this, "Command7"};    // REPORTS
  forms::CommandButton Command13{*this, "Command13"};  // SETTINGS
  forms::CommandButton Command14{*this, "Command14"};  // OPEN TAB
  forms::CommandButton Command27{*this, "Command27"};  // SAVE TAB
  forms::CommandButton Command11{*this, "Command11"};  // TAB PRINT

  // The sale grid, the entry box and the password box.
  forms::FlexGrid grid{*this, "grid"};
  forms::TextBox info{*this, "info"};    // entry box
  forms::TextBox Text2{*this, "Text2"};  // logon and supervisor passwords
  // The amount display laid over the grid after a tender.
  forms::CommandButton Command22{*this, "Command22"};  // its word
  forms::CommandButton Command21{*this, "Command21"};  // its amount

  // The keys on the right.
  forms::ControlArray<forms::CommandButton> Command17{*this, "Command17", {{0, 4}}};  // R10 .. R200
  forms::ControlArray<forms::CommandButton> Command12{*this, "Command12", {{0, 4}}};  // modifier keys
  forms::ControlArray<forms::CommandButton> Command2{*this, "Command2", {{0, 11}}};   // sale keypad
  forms::CommandButton Command3{*this, "Command3"};    // CLEAR
  forms::CommandButton Command4{*this, "Command4"};    // X
  forms::CommandButton Correction{*this, "Correction"};
  forms::CommandButton Command6{*this, "Command6"};    // VOID
  forms::CommandButton Refund1{*this, "Refund1"};
  forms::CommandButton Command8{*this, "Command8"};    // PLU
  forms::CommandButton Command19{*this, "Command19"};  // PLU SEARCH
  forms::CommandButton Command24{*this, "Command24"};  // TEXT
  forms::CommandButton Command20{*this, "Command20"};  // PRICE SHIFT
  forms::CommandButton buffprint{*this, "buffprint"};  // BUFFER PRINT
  forms::CommandButton Command18{*this, "Command18"};  // FUNCTION
  forms::CommandButton Command23{*this, "Command23"};  // CLERK ID
  forms::CommandButton CancelSale{*this, "CancelSale"};
  forms::CommandButton PO{*this, "PO"};                // pay out
  forms::CommandButton Command25{*this, "Command25"};  // PRICE O/R
  forms::CommandButton Command9{*this, "Command9"};    // NO SALE
  forms::CommandButton Command10{*this, "Command10"};  // SUB TOTAL
  forms::CommandButton EFT{*this, "EFT"};
  forms::CommandButton CreditCard{*this, "CreditCard"};
  forms::CommandButton Voucher{*this, "Voucher"};
  forms::CommandButton tip{*this, "tip"};
  forms::CommandButton Cash{*this, "Cash"};

  // The group list: product names of the chosen group, never shown.
  forms::ListBox List2{*this, "List2"};

  // "SELECT OPTION": EAT IN or TAKE AWAY.
  forms::Frame Frame3{*this, "Frame3"};
  forms::CommandButton Command36{*this, "Command36"};  // EAT IN
  forms::CommandButton Command37{*this, "Command37"};  // TAKE AWAY

  // "Keyboard": the on-screen keyboard.
  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label1{*this, "Label1"};  // prompt
  forms::TextBox Text1{*this, "Text1"};
  forms::ControlArray<forms::CommandButton> keyboard{*this, "keyboard", {{0, 39}, 52}};

  // "PLU SEARCH".
  forms::Frame Frame2{*this, "Frame2"};
  forms::TextBox Text3{*this, "Text3"};  // search box
  forms::ListBox List1{*this, "List1"};  // products by name
  forms::CommandButton Command29{*this, "Command29"};  // UP
  forms::CommandButton Command30{*this, "Command30"};  // DOWN
  forms::CommandButton Command28{*this, "Command28"};  // SELECT
  forms::CommandButton Command26{*this, "Command26"};  // QUIT
  forms::ControlArray<forms::CommandButton> Command31{*this, "Command31", {{0, 41}}};  // letter keys

  // "FOOD PREPARATION".
  forms::Frame Frame4{*this, "Frame4"};
  forms::ControlArray<forms::CommandButton> Command38{*this, "Command38", {{0, 19}}};  // choice keys
  forms::CommandButton Command39{*this, "Command39"};  // SKIP
  forms::TextBox Text4{*this, "Text4"};  // the picked choice, never shown

  // "Function Keys": discounts, the discount amount and password box, the
  // receipt switch, parked sales.
  forms::Frame Frame5{*this, "Frame5"};
  forms::CommandButton Command40{*this, "Command40"};  // RCPT ON/OFF
  forms::CommandButton Command48{*this, "Command48"};  // % Discount
  forms::CommandButton disc1{*this, "disc1"};          // %DISC1
  forms::CommandButton disc2{*this, "disc2"};          // %DISC2
  forms::CommandButton disc3{*this, "disc3"};          // Rand Discount
  forms::TextBox Text6{*this, "Text6"};  // password prompt of the discount keys
  forms::TextBox Text5{*this, "Text5"};  // discount amount and password
  forms::ControlArray<forms::CommandButton> Command44{*this, "Command44", {{0, 11}}};  // frame keypad
  forms::CommandButton storage{*this, "storage"};      // STORAGE
  forms::ListBox List3{*this, "List3"};  // parked sales
  forms::CommandButton Command47{*this, "Command47"};  // EXIT
  // Keys of the frame without caption or action.
  forms::CommandButton Command42{*this, "Command42"};
  forms::CommandButton Command43{*this, "Command43"};
  forms::CommandButton Command45{*this, "Command45"};
  forms::CommandButton Command46{*this, "Command46"};
  forms::CommandButton Command49{*this, "Command49"};
  forms::CommandButton Command50{*this, "Command50"};
  forms::CommandButton Command51{*this, "Command51"};
  forms::CommandButton Command52{*this, "Command52"};
  forms::CommandButton Command53{*this, "Command53"};
  forms::CommandButton Command54{*this, "Command54"};
  forms::CommandButton Command55{*this, "Command55"};
  forms::CommandButton Command56{*this, "Command56"};
  forms::CommandButton Command57{*this, "Command57"};
  forms::CommandButton Command58{*this, "Command58"};

  forms::Timer Timer1{*this, "Timer1"};  // multi-till exchange tick

  // The customer display's and the scale's serial ports.
  devices::SerialPort MSComm1;
  devices::SerialPort MSComm2;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& cancel, int unload_mode) override;
  // The function-key and numeric-pad shortcuts (app/keyboard_shortcuts.cpp).
  void Form_KeyUp(int& key_code, int shift) override;

 private:
  // The private steps, by subsystem.
#include "app/form1_app_steps.h"
#include "sale/form1_sale_steps.h"
#include "tender/form1_tender_steps.h"
#include "exchange/form1_exchange_steps.h"
#include "printing/form1_printing_steps.h"
#include "tabs/form1_tabs_steps.h"

  // The food-preparation sets (prep1..prep4) of the item whose choices are
  // being asked.
  std::array<std::uint8_t, 4> item_prep_sets_{};
  // The grid row the item's next preparation choice goes to: while it is the
  // next free row, the item is still the sale's current line.
  int prep_choice_row_ = 0;
  // The first grid row of this visit to a reopened account: the rows above
  // it are the account's saved lines.
  int tab_visit_first_row_ = 1;
  // Where a posting's notes wait while a close has not written its rows
  // (ClosePosting); none: they are told at once.
  std::vector<PostingNote>* held_posting_notes_ = nullptr;

  Till* till_;
  // Set while the logon shows its welcome, so that a "?" in a clerk's name
  // does not read as the end of a card swipe.
  bool showing_welcome_ = false;
  // irc addresses that are not addresses, logged once each.
  std::set<std::string> refused_till_addresses_;
  std::string cash_label_ = "CASH";
  std::string eft_label_ = "EFT";
  OpenSale open_sale_;
  SaleLevelKeeper sale_level_;
  // The sale SALE.NEW holds could not be read at the start: it waits for the
  // next start, and no line is added to it.
  bool sale_kept_unread_ = false;
};

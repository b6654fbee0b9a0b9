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

#include "app/drawn_key_page.h"
#include "app/flag_options.h"
#include "app/guarded_keys.h"
#include "app/sale_recovery.h"
#include "app/sale_screen_states.h"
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
#include "sale/filed_transaction.h"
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
struct OwnCopyRecall;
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
struct SaleReadBack;
struct CashTender;
struct CardTenderKind;
struct NoChangeClose;
struct PostedLine;
struct SalePostings;
struct CloseKey;
struct CloseParts;
struct ClosePosting;
struct PostingNote;
struct SaleFilesFailure;
struct SaleReadBackFile;
struct ClosedSaleFiles;
struct OwedLines;
struct OwedByClose;
struct SetAsideClose;
struct FoundSetAsideRecord;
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

  // The cash and EFT words under which the recovery finds tender lines.
  const std::string& cash_label() const { return cash_label_; }
  const std::string& eft_label() const { return eft_label_; }

  // The key handlers and the steps other parts of the till call, by subsystem.
#include "app/form1_app_keys.h"
#include "sale/form1_sale_keys.h"
#include "tender/form1_tender_keys.h"
#include "exchange/form1_exchange_keys.h"
#include "printing/form1_printing_keys.h"
#include "tabs/form1_tabs_keys.h"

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
  // The fixed key page as LoadSaleKeys last drew it; nothing when another
  // page, the tab keys or a page that names pictures stands there.
  std::optional<DrawnKeyPage> drawn_key_page_;
  SaleLevelKeeper sale_level_;
  // The sale SALE.NEW holds could not be read at the start, or is a close
  // the start could neither finish nor set aside: it waits for the next
  // start, and no line is added to it.
  bool sale_kept_unread_ = false;
  // A key set aside as SALE.NEW could not be read back left SALE.NEW's
  // removal waiting for the file to hold its lines again: done before the
  // next sale's first line.
  bool sale_removal_left_ = false;
  // Such a key was set aside this run: its file may come back after later
  // keys, and is looked for at each sale's first line.
  bool unread_key_set_aside_ = false;
};

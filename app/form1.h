// The sale screen. Its controls carry the names the till has always used;
// its handlers are member functions defined in the folder of the subsystem
// that owns them (app/ for the frame, sale/ for item entry and the sale
// keys, tender/ for tendering, ...), one file per topic.
#pragma once

#include <cstdint>

#include "app/flag_options.h"
#include "app/sale_state.h"
#include "app/till.h"
#include "platform/forms/command_button.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"

class Form1 : public forms::Form {
 public:
  // The version text the window caption carries after the shop's LOGO.
  static constexpr const char* kVersionTag = "Ver4.01ZR";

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

  // --- Sale file (sale/append_grid_row.cpp) --------------------------------
  // Appends the grid's current row to SALE.NEW as one sale line: an
  // information line (code "-1") when `info_flag` is -1, else one whose code
  // is the number in the CODE cell. False when the line could not be put on
  // the disk.
  [[nodiscard]] bool AppendGridRowToSale(const std::int16_t& info_flag);

  // --- Controls ------------------------------------------------------------
  forms::FlexGrid grid{*this, "grid"};
  forms::TextBox info{*this, "info"};  // entry box
  forms::Timer Timer1{*this, "Timer1"};  // multi-till exchange tick

  forms::CommandButton Correction{*this, "Correction"};
  forms::CommandButton Command6{*this, "Command6"};    // VOID
  forms::CommandButton Refund1{*this, "Refund1"};
  forms::CommandButton Command8{*this, "Command8"};    // PLU
  forms::CommandButton buffprint{*this, "buffprint"};
  forms::CommandButton Command40{*this, "Command40"};  // RCPT ON/OFF
  forms::CommandButton Command20{*this, "Command20"};  // PRICE SHIFT
  forms::CommandButton CancelSale{*this, "CancelSale"};
  forms::CommandButton Command24{*this, "Command24"};  // TEXT
  forms::CommandButton Command9{*this, "Command9"};    // NO SALE
  forms::CommandButton PO{*this, "PO"};                // pay out
  forms::CommandButton Command11{*this, "Command11"};  // TAB PRINT
  forms::CommandButton Voucher{*this, "Voucher"};
  forms::CommandButton CreditCard{*this, "CreditCard"};
  forms::CommandButton Cash{*this, "Cash"};
  forms::CommandButton Command14{*this, "Command14"};  // OPEN TAB
  forms::CommandButton Command27{*this, "Command27"};  // SAVE TAB
  forms::CommandButton Command25{*this, "Command25"};  // PRICE O/R
  forms::CommandButton EFT{*this, "EFT"};
  forms::CommandButton tip{*this, "tip"};
  forms::CommandButton Command10{*this, "Command10"};  // SUB TOTAL
  forms::CommandButton Command23{*this, "Command23"};  // CLERK ID
  forms::CommandButton Command19{*this, "Command19"};  // PLU SEARCH
  forms::CommandButton Command3{*this, "Command3"};    // CLEAR

  // "SELECT OPTION": EAT IN or TAKE AWAY.
  forms::Frame Frame3{*this, "Frame3"};
  forms::CommandButton Command36{*this, "Command36"};  // EAT IN
  forms::CommandButton Command37{*this, "Command37"};  // TAKE AWAY

  // "Function Keys": discounts, the discount password box, STORAGE.
  forms::Frame Frame5{*this, "Frame5"};
  forms::CommandButton Command48{*this, "Command48"};  // % Discount
  forms::CommandButton disc1{*this, "disc1"};          // %DISC1
  forms::CommandButton disc2{*this, "disc2"};          // %DISC2
  forms::CommandButton disc3{*this, "disc3"};          // Rand Discount
  forms::TextBox Text5{*this, "Text5"};
  forms::CommandButton Command18{*this, "Command18"};  // FUNCTION
  forms::CommandButton storage{*this, "storage"};

 private:
  void SetDesignValues();

  // Steps of ResetSaleState.
  void ClearPerSaleState();
  void EnsureTodaysJournal();
  void CopyFlagOptions(const FlagOptions& flags);
  void LogClerkOff();
  void OfferEatInChoice();
  void EndPriceShiftOfLastSale();
  void EndPriceShift();
  void ClearModesAndTotals();

  // Steps of ApplyButtonTable.
  void ApplyKeyRecords();
  void ApplyConfigLines();
  void ApplyTabKind();

  Till* till_;
};

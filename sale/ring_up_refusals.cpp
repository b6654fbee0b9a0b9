// How RingUpItem refuses a product: the refusals of its first steps and the
// closing steps they share. A refusal comes before anything is written, so
// the sale and its totals stay as they were.
#include "app/form1.h"
#include "common/config_file.h"
#include "sale/ring_up_call.h"

namespace {

constexpr forms::Color kRed = 0x0000FF;
constexpr forms::Color kYellow = 0x00FFFF;

constexpr std::string_view kTipTakenMessage = "Tip has been entered.....sale must be cashed out first to continue";
constexpr std::string_view kMustBeScannedMessage = "Item must be scanned";
constexpr std::string_view kNotFoundPrompt = "PLU NOT FOUND ...Press OK to continue...";
constexpr std::string_view kNotFoundMessage = "PLU NOT FOUND";
constexpr std::string_view kZeroPriceMessage = "Zero Price not allowed for open department / Sequence Error";

}  // namespace

// --- Closing steps shared by the refusals -----------------------------------

// The entry box emptied and ready for the next entry.
void Form1::ResetEntry() {
  info.SetText("");
  SelectEntryText();
}

// Removes the quantity line that the X key or the scale wrote for this item.
void Form1::UndoQuantityLine() {
  SaleState& s = state();
  if (s.grid_row > 1) {
    --s.grid_row;
    if (s.grid_row < grid.Rows()) grid.SetTextMatrix(s.grid_row, 1, "");
  }
  s.qty_multiplier = 1.0f;
  s.multiplier_line_shown = false;
}

// Removes the marker line of an armed VOID or REFUND and disarms it.
void Form1::UndoModeLine() {
  SaleState& s = state();
  if (!s.refund_mode && !s.void_mode) return;
  if (s.grid_row > 1) {
    --s.grid_row;
    if (s.grid_row < grid.Rows()) grid.SetTextMatrix(s.grid_row, 1, "");
  }
  s.refund_mode = false;
  s.void_mode = false;
}

// The exchange must not start in the middle of a sale.
void Form1::ApplyTimerRule() { Timer1.SetEnabled(!state().sale_active); }

// A database or number fault met while a product was looked up or written.
void Form1::RefuseForFault(const std::string& reason) {
  MsgBox("The item could not be rung up: " + reason);
  ResetEntry();
  ApplyTimerRule();
}

// --- Refusals ----------------------------------------------------------------

void Form1::RefuseAfterTip() {
  MsgBox(kTipTakenMessage);
  ResetEntry();
}

// A product sold by weight or length may be sold only through its in-store
// barcode when the shop says so.
bool Form1::RefuseUnscannedWeighedItem(const RingUpCall& call) {
  SaleState& s = state();
  if (!call.product || s.barcode_priced_item || !call.product->scale_item) return false;
  if (ReadConfigValue(till().data, "ENFORCE SCANNING FOR PRICE BY WEIGHT/LENGTH") != "YES") return false;
  MsgBox(kMustBeScannedMessage);
  if (s.price_override_armed) {
    s.price_override_armed = false;
    Command25.SetCaption("Price O/R");
  }
  if (s.qty_multiplier > 1) UndoQuantityLine();
  UndoModeLine();
  ResetEntry();
  return true;
}

// No product, or a barcode of a product not sold by weight. Only a missing
// product raises the banner and the tone, and asks until the clerk answers OK.
void Form1::RefuseItemNotFound(const RingUpCall& call) {
  SaleState& s = state();
  if (!call.not_allowed) {
    for (forms::CommandButton* banner : {&Command21, &Command22}) {
      banner->SetBackColor(kRed);
      banner->SetVisible(true);
    }
    Command21.SetCaption("ITEM NOT FOUND");
    Command22.SetCaption("");
    Beep(1000, 1000);
    int answer = 0;
    do {
      Timer1.SetEnabled(false);
      answer = MsgBox(kNotFoundPrompt, forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, "Confirm");
    } while (answer == forms::vbCancel);
  }
  ApplyTimerRule();
  for (forms::CommandButton* banner : {&Command21, &Command22}) {
    banner->SetVisible(false);
    banner->SetBackColor(kYellow);
  }
  if (s.qty_multiplier != 1.0f) UndoQuantityLine();
  s.modifier_offset = 0;
  ResetEntry();
}

bool Form1::RefuseUnnamedOrUnpriced(const RingUpCall& call) {
  SaleState& s = state();
  if (!call.product->ProductName.empty() && !call.open_price_missing) return false;
  Timer1.SetEnabled(false);
  if (call.open_price_missing) {
    MsgBox(kZeroPriceMessage);
    if (s.qty_multiplier > 1) UndoQuantityLine();
  } else {
    MsgBox(kNotFoundMessage);
  }
  s.modifier_offset = 0;
  ResetEntry();
  ApplyTimerRule();
  return true;
}

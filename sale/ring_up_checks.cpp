// The checks of RingUpItem between the look-up and the writing: the open
// price, the stock, the scale and the void of an item the sale does not hold.
#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "app/sale_recovery.h"
#include "platform/files/own_files.h"
#include "platform/forms/application.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/val.h"
#include "sale/item_figures.h"
#include "sale/sale_so_far.h"
#include "sale/ring_up_call.h"
#include "sale/scale_dialogue.h"

namespace {

constexpr std::string_view kNoScalePortMessage = "Com Port not available for scale....Item cannot be rung up";
constexpr std::string_view kBeyondStockMessage =
    "Cannot sell item...Quantity of sale exceeds current stock levels which are   ";

// The lines of the open sale; none when there is no SALE.NEW under its exact
// name. Damaged lines are left out: they were never part of the sale.
std::vector<SaleRecord> OpenSaleLines(const files::DataDirectory& data) {
  const std::filesystem::path path = SaleNewPath(data);
  if (files::OwnEntryAt(path) == files::OwnEntry::kNone) return {};
  std::optional<SaleFileContents> contents = ReadSaleFile(path);
  if (!contents) return {};
  return std::move(contents->records);
}

}  // namespace

// An open price is remembered: a price typed before an open-price product's
// key replaces it; a different product with nothing new typed drops it.
void Form1::CheckRememberedOpenPrice(RingUpCall& call) {
  SaleState& s = state();
  if (!call.product || call.product->preset_item) return;
  const std::string entry = info.Text();
  if (HasOpenPrice(s.open_price_entry) && HasOpenPrice(entry)) {
    s.open_price_entry = entry;
  } else if (HasOpenPrice(s.open_price_entry) && call.product->ProductName != entry) {
    s.open_price_entry = "0";
    call.open_price_missing = true;
  }
}

// An open-price product needs a price: a typed code never carries one, and
// a key needs a price above 0.00 in the entry box, unless one is remembered.
void Form1::CheckOpenPriceGiven(std::int16_t item_ref, RingUpCall& call) {
  const SaleState& s = state();
  if (!call.product || call.product->preset_item) return;
  if ((item_ref == -3 || !HasOpenPrice(info.Text())) && !HasOpenPrice(s.open_price_entry)) {
    call.open_price_missing = true;
  }
}

// A price that shows as 0.00 is none. One too large for a sale line is
// given, and refused as such when the line is worked out.
bool Form1::HasOpenPrice(const std::string& open_price) {
  try {
    return TypedPrice(open_price) > basic::Currency();
  } catch (const basic::OverflowError&) {
    return basic::Val(open_price) > 0;
  }
}

// A product with its own stock may not be sold beyond it unless the shop
// allows negative stock. The units already in this sale count as sold.
bool Form1::RefuseBeyondStock(const RingUpCall& call) {
  SaleState& s = state();
  const SaleProduct& product = *call.product;
  const bool allow_negative_stock = till().config.Value(till().data, "ALLOW_ZERO_STOCK_SALE") != "NO";
  if (allow_negative_stock || s.void_mode || s.refund_mode || !product.preset_item ||
      product.main_stk_item != product.PRODUCTID) {
    return false;
  }
  const float ratio = product.ratio2;
  double sold = 0;
  const std::string code = product.NumberText();
  for (const SaleRecord& line : OpenSaleLines(till().data)) {
    if (basic::EqualsIgnoringCase(line.code, code)) sold += static_cast<double>(line.quantity) * ratio;
  }
  const float available = static_cast<float>(product.soh - sold);
  if (!(s.qty_multiplier * ratio > available)) return false;
  MsgBox(std::string(kBeyondStockMessage) + basic::CStr(available));
  s.modifier_offset = 0;
  if (s.qty_multiplier > 1) UndoQuantityLine();
  ResetEntry();
  ApplyTimerRule();
  return true;
}

// A product marked "Use Scale" is weighed unless a quantity was keyed for it.
// False when refused.
bool Form1::WeighItem(const RingUpCall& call) {
  SaleState& s = state();
  if (call.product->price_embedded && !s.multiplier_line_shown) {
    if (!s.scale_comm_open) {
      MsgBox(kNoScalePortMessage);
      ResetEntry();
      return false;
    }
    // The screen shows the item's entry while the scale is asked.
    const ScaleReading reading = WeighOnScale(MSComm2, kScaleWaitLimit, [this] { App().RefreshScreen(); });
    switch (reading.outcome) {
      case ScaleOutcome::NoAnswer:
        MsgBox(reading.message);
        ResetEntry();
        return false;
      case ScaleOutcome::NoReply:
        MsgBox(reading.message);
        return false;
      case ScaleOutcome::NothingOnScale:
        s.qty_multiplier = 1.0f;
        MsgBox(reading.message);
        ResetEntry();
        return false;
      case ScaleOutcome::Weighed:
        break;
    }
    s.qty_multiplier = reading.weight;
    // The same quantity line the X key writes.
    EnsureGridRow(s.grid_row);
    grid.SetTextMatrix(s.grid_row, 1, basic::NumberText(reading.weight) + "   X");
    ++s.grid_row;
  }
  s.multiplier_line_shown = false;
  return true;
}

// A VOID may take back only what the sale holds of the product, unless an
// account is open; and no void or refund goes past what the sale can count.
bool Form1::RefuseVoidOfUnsoldItem(const RingUpCall& call, const SaleSoFar& sale) {
  SaleState& s = state();
  if (!s.void_mode && !s.refund_mode) return false;
  const TakenBack taken_back = s.void_mode ? TakenBack::kVoid : TakenBack::kRefund;
  const TakeBackProblem problem =
      TakeBackRefusal(sale, taken_back, call.product->NumberText(), -s.qty_multiplier, s.tab_open);
  if (problem == TakeBackProblem::kNone) return false;
  Timer1.SetEnabled(false);
  MsgBox(TakeBackMessage(problem, taken_back));
  // The quantity line stands below the VOID marker; both go.
  if (s.qty_multiplier != 1.0f) UndoQuantityLine();
  if (s.grid_row > 1) {
    --s.grid_row;
    if (s.grid_row < grid.Rows()) grid.SetTextMatrix(s.grid_row, 1, "");
  }
  s.void_mode = false;
  s.refund_mode = false;
  Text2.SetText("");
  Text2.SetVisible(false);
  ResetEntry();
  return true;
}

// The units of a product the sale holds are counted in 16 bits: an item
// that would go past them is refused, or no reading of the sale could
// count it again.
bool Form1::RefuseCountPastRange(const RingUpCall& call, const SaleSoFar& sale) {
  SaleState& s = state();
  // A label's price is for one unit.
  const float units = s.barcode_priced_item ? 1.0f : s.qty_multiplier;
  const float quantity = s.void_mode || s.refund_mode ? -units : units;
  try {
    (void)UnitsAfter(HeldUnitsOf(sale, call.product->NumberText()), quantity);
    return false;
  } catch (const basic::OverflowError&) {
  }
  Timer1.SetEnabled(false);
  MsgBox("No more of this product can be counted in this sale....finish it first");
  if (s.qty_multiplier != 1.0f) UndoQuantityLine();
  UndoModeLine();
  ResetEntry();
  ApplyTimerRule();
  return true;
}

void Form1::EnsureGridRow(int row) {
  if (grid.Rows() <= row) grid.SetRows(row + 1);
}

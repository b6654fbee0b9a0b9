// RingUpItem: the one routine that puts a product into the open sale. Every
// way of choosing a product ends here: a product key, the group list, the
// product search, a typed code and a scanned one. The checks that may refuse
// the product come first (this file and sale/ring_up_checks.cpp); once they
// have passed, sale/ring_up_write.cpp writes the item.
#include <exception>

#include "app/form1.h"
#include "platform/basic/errors.h"
#include "platform/db/db_error.h"
#include "platform/files/data_directory.h"
#include "sale/modifier_key_colours.h"
#include "sale/ring_up_call.h"

namespace {

constexpr int kKeysPerPage = 40;

}  // namespace

void Form1::RingUpItem(std::int16_t& item_ref) {
  // The item's look-ups and settings from one look at the data directory.
  const files::DataDirectory::KeyHold key(till().data);
  RingUpCall call;
  try {
    RingUp(item_ref, call);
  } catch (const db::DbError& error) {
    RefuseForFault(error.what());
  } catch (const basic::OverflowError&) {
    // A product number or price beyond what a sale line can hold.
    RefuseForFault("The number is too large for a sale line");
  }
  state().barcode_priced_item = false;
}

// The steps in their order; each refusal returns at once.
void Form1::RingUp(std::int16_t& item_ref, RingUpCall& call) {
  SaleState& s = state();
  BeginRingUp(call);
  // A pay out holds no item, whichever way the code came: its close posts
  // no sale, so an item there would be in the journal and nowhere else.
  if (s.pay_out_mode) return SelectEntryText();
  if (s.tip_active) return RefuseAfterTip();
  CheckHappyHour();
  call.price_field = s.price2_in_effect ? "price2" : "price1";
  s.last_item_corrected = false;
  s.vat_rate = ReadVatRate();
  if (item_ref != -3 && item_ref != -1) item_ref = static_cast<std::int16_t>(s.key_page * kKeysPerPage + item_ref);
  if (s.qty_multiplier == 1.0f && !s.sale_active) StartSaleGrid();
  if (s.modifier_offset >= 1000) {
    for (int key = 0; key <= 4; ++key) Command12[key].SetBackColor(kModifierBaseColour);
  }
  // The Products table is read afresh by every look-up below.
  if (item_ref == -1) TakeScannedCode();
  if (!LookUpItem(item_ref, call)) return;
  if (RefuseUnscannedWeighedItem(call)) return;
  CheckRememberedOpenPrice(call);
  ApplyModifierInGroupList(call);
  CheckOpenPriceGiven(item_ref, call);
  if (call.not_allowed || !call.product) return RefuseItemNotFound(call);
  if (RefuseUnnamedOrUnpriced(call)) return;
  if (!TakeNegativeQuantityAsRefund()) return;
  if (RefuseBeyondStock(call)) return;
  if (!WeighItem(call)) return;
  // One reading of the sale for both checks: nothing between them writes
  // its lines, and each reading asks after the file again.
  const SaleSoFar& sale = SaleSoFarNow();
  if (RefuseVoidOfUnsoldItem(call, sale)) return;
  PriceWeightBarcode(call);
  if (RefuseCountPastRange(call, sale)) return;
  WriteRungUpItem(call);
}

void Form1::BeginRingUp(RingUpCall& call) {
  call.start_reference = till().config.Value(till().data, "START_REFERENCE_FOR_SALE");
  call.print_plu_number = till().config.Value(till().data, "PRINT_PLU_NUMBER_ON_RECEIPT");
  call.barcode_flag = 0;
  Command21.SetVisible(false);
  Command22.SetVisible(false);
}

basic::Currency Form1::ReadVatRate() { return till().vat_rate.Rate(till().media()); }

// The first item of a sale starts on an empty grid. With a quantity keyed
// before it the grid is left alone, so the quantity line stays.
void Form1::StartSaleGrid() {
  ResetSaleGrid();
  grid.SetTopRow(1);
}

// The scanner sends ";" before the code; anything else in the box is no
// scanned code and finds no product.
void Form1::TakeScannedCode() {
  const std::string text = info.Text();
  if (!text.empty() && text.front() == ';') {
    info.SetText(text.substr(1));
  } else {
    info.SetText("0");
  }
}

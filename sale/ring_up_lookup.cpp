// Finding the product of a RingUpItem call: by key, by typed or scanned code
// (an in-store barcode decoded first) or by its name in the group list.
#include "app/form1.h"
#include "common/product_number.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/instore_barcode.h"
#include "sale/ring_up_call.h"

namespace {

constexpr std::string_view kSetWeightFlagMessage =
    "Please set the PRICE BY WEIGHT/LENGTH FLAG in the PLU MAINTENANCE screen to ring up this item";

}  // namespace

// False when the call was refused (a quantity keyed before an in-store
// barcode); otherwise `call.product` holds the product, if one was found.
bool Form1::LookUpItem(std::int16_t item_ref, RingUpCall& call) {
  SaleState& s = state();
  db::Database& veldo = till().veldo();
  if (item_ref == -1 || item_ref == -3) {
    if (!TakeInStoreBarcode(call)) return false;
    if (call.unknown_barcode) return true;
    // A code outside the product-number rule finds nothing: 0 and below
    // are the sale file's own rows.
    const double code = basic::Val(info.Text());
    if (IsProductNumber(code)) call.product = FindProductByNumber(veldo, code);
    if (s.barcode_priced_item && call.product && !call.product->scale_item) {
      MsgBox(kSetWeightFlagMessage);
      call.not_allowed = true;
    }
  } else if (!s.group_list_mode) {
    call.product = FindProductByNumber(veldo, static_cast<double>(item_ref) + 1 + s.modifier_offset);
  } else if (item_ref >= 0 && item_ref < List2.ListCount()) {
    call.product = FindProductByName(veldo, List2.List(item_ref));
  }
  return true;
}

// Decodes the entry box's code when it is an in-store barcode: the article
// number replaces the code, and the price or weight is kept for the line.
// False when refused.
bool Form1::TakeInStoreBarcode(RingUpCall& call) {
  SaleState& s = state();
  const InStoreBarcode code = DecodeInStoreBarcode(info.Text(), s.qty_multiplier, till().media());
  switch (code.outcome) {
    case InStoreBarcodeOutcome::NotInStoreCode:
      return true;
    case InStoreBarcodeOutcome::NotFound:
      // A prefix without a layout (or a field that is not digits) is no
      // product at all, never some other product at some other price.
      call.unknown_barcode = true;
      return true;
    case InStoreBarcodeOutcome::MultiplierNotAllowed:
      MsgBox(kMultiplierNotAllowedMessage);
      UndoQuantityLine();
      UndoModeLine();
      ResetEntry();
      return false;
    case InStoreBarcodeOutcome::Decoded:
      break;
  }
  s.scale_price = code.scale_price;
  info.SetText(code.article);
  s.barcode_priced_item = true;
  call.barcode_flag = 1;
  call.barcode_price = code.price;
  call.barcode_weight_kg = code.weight_kg;
  return true;
}

// A modifier chosen while the group list is shown rings up the product that
// many numbers further on.
void Form1::ApplyModifierInGroupList(RingUpCall& call) {
  const SaleState& s = state();
  if (!s.group_list_mode || s.modifier_offset <= 0 || !call.product) return;
  call.product = FindProductByNumber(till().veldo(), call.product->PRODUCTID + s.modifier_offset);
}

// A weight barcode's field is a weight: priced at the product's level-1
// price, in whole cents, as the line shows it: what is shown is what is
// taxed, at the counter as in every reading of the line.
void Form1::PriceWeightBarcode(RingUpCall& call) {
  SaleState& s = state();
  if (!call.product->weight_embedded || !s.barcode_priced_item) return;
  s.scale_price = basic::CStr(call.barcode_weight_kg);
  call.barcode_price = basic::RoundHalfAway(call.product->price1 * call.barcode_weight_kg, 2);
  s.scale_price = basic::CStr(call.barcode_price);
}

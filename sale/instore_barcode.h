// In-store barcodes: labels printed by the shop's own scale carry a prefix,
// an article number and a price or a weight. The layout of each prefix is a
// row of media.mdb's `scale` table; item entry decodes a typed or scanned
// code with it before the code is looked up as a product number.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/currency.h"
#include "platform/db/database.h"

// One row of the `scale` table, as far as decoding reads it. Its Check2
// (whether the code ends in a check digit) plays no part: the last digit is
// never read.
struct InStoreBarcodeLayout {
  int prefix_code = 0;  // 2 stands for a code beginning "02"
  int barcode = 4;      // digits of the article number
  int Check1 = 1;       // 1: a check digit follows the article number
  int price = 5;        // digits of the price or weight
};

inline constexpr std::string_view kMultiplierNotAllowedMessage =
    "Multiplier not allowed on a price or weight embedded barcode";

enum class InStoreBarcodeOutcome {
  NotInStoreCode,        // look the code up as an ordinary product number
  Decoded,               // article number and price/weight field read
  MultiplierNotAllowed,  // refused: a quantity above 1 was keyed first
  NotFound,              // an in-store prefix with no usable layout, or a field that is not digits
};

struct InStoreBarcode {
  InStoreBarcodeOutcome outcome = InStoreBarcodeOutcome::NotInStoreCode;
  // Decoded only:
  std::string article;      // the article number's digits, the entry box's new text
  basic::Currency price;    // the price/weight field read as cents, in rand
  std::string scale_price;  // the same amount as text, as the sale state keeps it
  // The field read as grams, in kilograms, for a product whose barcode
  // carries a weight. Kept as an exact decimal (3 places) rather than a
  // Single, because it is only ever multiplied by the product's price.
  basic::Currency weight_kg;
};

// The layout a code uses when it is an in-store barcode: its prefix and
// whether its article number starts at the third character (offset 1) or
// at the second (offset 0, a 12-digit code whose "02" lost its 0).
struct InStorePrefix {
  int prefix = 0;
  int offset = 0;
};

// Which codes count as in-store barcodes: prefix 2 (12 characters beginning
// 2, or at least 13 beginning "02"), 20 to 29 and 37, in codes of 12 to 14
// characters. Nothing for every other code.
std::optional<InStorePrefix> FindInStorePrefix(std::string_view code);

// Decodes `code` (a typed code, or a scanned one without its ";") with the
// first layout of its prefix in `layouts`. `qty_multiplier` is the quantity
// keyed with X before the code. Check digits are not verified: the first
// only moves the price field on by one place, the last is not read.
InStoreBarcode DecodeInStoreBarcode(std::string_view code, float qty_multiplier,
                                    std::span<const InStoreBarcodeLayout> layouts);

// The same, reading the layout of the code's prefix from media.mdb's `scale`
// table at each call, so a layout saved in the back office applies to the
// next code. The table is read only for a code with an in-store prefix.
// A media.mdb that cannot be read (locked, damaged) throws db::DbError.
InStoreBarcode DecodeInStoreBarcode(std::string_view code, float qty_multiplier, db::Database& media);

// The first row of the `scale` table whose prefix_code is `prefix`, in table
// order; nothing when there is none, when the table is missing, or when the
// row's lengths are empty (Null) or could not describe a code.
std::optional<InStoreBarcodeLayout> ReadInStoreBarcodeLayout(db::Database& media, int prefix);

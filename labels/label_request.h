// What one "Print Label" prints: the inputs gathered from the product editor's
// label frame, the product shown and the settings, before anything is sent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/basic/currency.h"

// The label printer's command language, media.barcode_emulation.
enum class LabelLanguage : std::uint8_t {
  kNone = 0,  // any value that selects no command stream
  kGodexDt2 = 1,
  kPpla = 2,
  kPplb = 3,
  kEplLp2844 = 4,
  kZpl = 5,
};

enum class LabelKind { kBarcode, kShelfEdge };

struct LabelRequest {
  LabelKind kind = LabelKind::kBarcode;
  bool rotated = false;        // shelf-edge labels only
  std::int16_t quantity = 1;
  std::string product_name;    // as stored; each language cuts it as it must
  std::string price_text;      // "R##0.00"
  double id_value = 0;         // PRODUCTID
  std::string id_text;         // its plain decimal text
  std::int16_t label_offset = 0;  // LABEL_OFFSET, PPLA barcode label only
  std::string tear_off_adj;       // TEAR_OFF_ADJ as a plain number, PPLA barcode label only
};

// The language a barcode_emulation value names; out of 1 to 5, none.
LabelLanguage LabelLanguageOf(std::int64_t barcode_emulation);

// The quantity box: a number rounded halves to even; anything else, and a
// number beyond the 16-bit range, one label.
std::int16_t LabelQuantity(std::string_view text);
// LABEL_OFFSET's value rounded the same way; missing, not a number or beyond
// the 16-bit range gives 0.
std::int16_t LabelOffset(std::string_view config_value);
// TEAR_OFF_ADJ's value as the plain decimal it stands for; "0" when missing
// or not a number.
std::string TearOffAdjustment(std::string_view config_value);

// Price 1 as the label shows it: R12.50, R0.99, R1500.00.
std::string LabelPriceText(basic::Currency price);
// The product number's digits as the barcode data: 5, 6001234567890.
std::string LabelIdText(double product_id);

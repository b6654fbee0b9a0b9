/*
 * Turns the raw text from the frame and CONFIG.INI into the request's typed fields with VB's
 * conversions. IsNumeric decides whether there is a number at all, Val reads it, and CInt rounds
 * it. Text that is not a number, or a value that overflows, gives a fixed default: one label, an
 * offset of 0, or "0".
 */
#include "labels/label_request.h"

#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

namespace {

// CInt of the text's number, or `otherwise` where VB would overflow.
std::int16_t RoundedOr(std::string_view text, std::int16_t otherwise) {
  try {
    return basic::CInt(basic::Val(text));
  } catch (const basic::OverflowError&) {
    // For example, a quantity of 40000 overflows CInt and prints one label.
    return otherwise;
  }
}

}  // namespace

LabelLanguage LabelLanguageOf(std::int64_t barcode_emulation) {
  if (barcode_emulation < 1 || barcode_emulation > 5) return LabelLanguage::kNone;
  return static_cast<LabelLanguage>(barcode_emulation);
}

std::int16_t LabelQuantity(std::string_view text) {
  if (!basic::IsNumeric(text)) return 1;
  return RoundedOr(text, 1);
}

std::int16_t LabelOffset(std::string_view config_value) {
  if (!basic::IsNumeric(config_value)) return 0;
  return RoundedOr(config_value, 0);
}

std::string TearOffAdjustment(std::string_view config_value) {
  if (!basic::IsNumeric(config_value)) return "0";
  return basic::NumberText(basic::Val(config_value));
}

std::string LabelPriceText(basic::Currency price) { return basic::Format(price, "R##0.00"); }

std::string LabelIdText(double product_id) { return basic::NumberText(product_id); }

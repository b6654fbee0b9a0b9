#include "sale/instore_barcode.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "platform/forms/text_utf8.h"

namespace {

constexpr int kShortestInStoreCode = 12;
// The label scales print 12 or 13 digits, and a 14-digit code beginning
// "02" still reads as one; anything longer is not a label at all, and
// cutting fields out of it would ring up a product at a made-up price.
constexpr int kLongestInStoreCode = 14;

bool IsInStorePrefixNumber(int p) { return p == 2 || (p >= 20 && p <= 29) || p == 37; }

// The first two characters as the byte the prefix is held in. A value that
// does not fit a byte (a typed minus sign) is no prefix at all: -1.
int PrefixByte(std::string_view first_two) {
  const double value = basic::Val(first_two);
  if (value < -0.5 || value >= 255.5) return -1;
  return basic::CInt(value);
}

bool IsUsable(const InStoreBarcodeLayout& layout) {
  return layout.barcode >= 1 && layout.barcode <= kLongestInStoreCode && layout.price >= 1 &&
         layout.price <= kLongestInStoreCode && (layout.Check1 == 0 || layout.Check1 == 1);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whole digits of a field no longer than the longest code: fits easily.
std::int64_t DigitsValue(std::string_view digits) {
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

InStoreBarcode Only(InStoreBarcodeOutcome outcome) {
  InStoreBarcode result;
  result.outcome = outcome;
  return result;
}

InStoreBarcode NotFound() { return Only(InStoreBarcodeOutcome::NotFound); }

// Mid$ positions: the article number from character offset + 2, the
// price/weight field right after it and its check digit, if any.
InStoreBarcode ReadFields(std::string_view code, const InStorePrefix& prefix, const InStoreBarcodeLayout& layout) {
  if (!IsUsable(layout)) return NotFound();
  const int article_start = prefix.offset + 1;  // 0-based
  const std::string article = forms::CharSlice(code, article_start, layout.barcode);
  const std::string field = forms::CharSlice(code, article_start + layout.barcode + layout.Check1, layout.price);
  // Letters or signs in a field would otherwise be read by their leading
  // digits: a different product, or a price of nothing.
  if (!AllDigits(article) || !AllDigits(field)) return NotFound();

  const std::int64_t value = DigitsValue(field);
  InStoreBarcode decoded = Only(InStoreBarcodeOutcome::Decoded);
  decoded.article = article;
  decoded.price = basic::Currency::FromRaw(value * (basic::Currency::kScale / 100));
  decoded.scale_price = basic::CStr(decoded.price);
  decoded.weight_kg = basic::Currency::FromRaw(value * (basic::Currency::kScale / 1000));
  return decoded;
}

using LayoutFinder = std::function<std::optional<InStoreBarcodeLayout>(int prefix)>;

InStoreBarcode Decode(std::string_view code, float qty_multiplier, const LayoutFinder& find_layout) {
  const std::optional<InStorePrefix> prefix = FindInStorePrefix(code);
  if (!prefix) return Only(InStoreBarcodeOutcome::NotInStoreCode);
  // A fraction of a unit passes: the line is forced to quantity 1 anyway.
  if (qty_multiplier > 1) return Only(InStoreBarcodeOutcome::MultiplierNotAllowed);
  const std::optional<InStoreBarcodeLayout> layout = find_layout(prefix->prefix);
  if (!layout) return NotFound();
  return ReadFields(code, *prefix, *layout);
}

std::optional<int> WholeNumber(const basic::Variant& value) {
  if (value.IsNull()) return std::nullopt;
  try {
    return value.ToLong();
  } catch (const basic::TypeMismatchError&) {
    return std::nullopt;
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<InStorePrefix> FindInStorePrefix(std::string_view code) {
  const int length = forms::CharCount(code);
  if (length > kLongestInStoreCode) return std::nullopt;
  InStorePrefix found{.prefix = PrefixByte(forms::CharSlice(code, 0, 2)), .offset = 0};
  if (length < kShortestInStoreCode) found.prefix = 0;
  if (basic::Val(forms::CharSlice(code, 0, 1)) == 2 && length == 12) found = {.prefix = 2, .offset = 0};
  if (forms::CharSlice(code, 0, 2) == "02" && length == 13) found = {.prefix = 2, .offset = 1};
  if (!IsInStorePrefixNumber(found.prefix)) return std::nullopt;
  if (found.prefix != 2) found.offset = 1;
  return found;
}

InStoreBarcode DecodeInStoreBarcode(std::string_view code, float qty_multiplier,
                                    std::span<const InStoreBarcodeLayout> layouts) {
  return Decode(code, qty_multiplier, [layouts](int prefix) -> std::optional<InStoreBarcodeLayout> {
    const auto row = std::find_if(layouts.begin(), layouts.end(),
                                  [prefix](const InStoreBarcodeLayout& layout) { return layout.prefix_code == prefix; });
    if (row == layouts.end()) return std::nullopt;
    return *row;
  });
}

InStoreBarcode DecodeInStoreBarcode(std::string_view code, float qty_multiplier, db::Database& media) {
  return Decode(code, qty_multiplier, [&media](int prefix) { return ReadInStoreBarcodeLayout(media, prefix); });
}

std::optional<InStoreBarcodeLayout> ReadInStoreBarcodeLayout(db::Database& media, int prefix) {
  if (!media.HasTable("scale")) return std::nullopt;
  db::Recordset rows =
      media.OpenRecordset("scale", {{.field = "prefix_code", .op = db::CompareOp::Like, .value = std::int32_t{prefix}}});
  if (rows.Eof()) return std::nullopt;
  const std::optional<int> barcode = WholeNumber(rows.Field("barcode"));
  const std::optional<int> check1 = WholeNumber(rows.Field("Check1"));
  const std::optional<int> price = WholeNumber(rows.Field("price"));
  if (!barcode || !check1 || !price) return std::nullopt;
  const InStoreBarcodeLayout layout{.prefix_code = prefix, .barcode = *barcode, .Check1 = *check1, .price = *price};
  if (!IsUsable(layout)) return std::nullopt;
  return layout;
}

// The figures an item adds to the open sale, worked out the one way the
// keys work them out: by item entry, CORR, VOID and PRICE O/R, and by the
// recall of a parked sale, which must arrive at the same totals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sale_record.h"
#include "platform/basic/currency.h"

// The sale's VAT once `quantity` units at the VAT-inclusive `unit_price`
// are added (worked in double precision, kept to four places).
basic::Currency VatAfterItem(basic::Currency sale_vat, basic::Currency vat_rate, basic::Currency unit_price,
                             float quantity);

// The VAT contained in a VAT-inclusive amount, kept to four places.
basic::Currency ContainedVat(basic::Currency amount, basic::Currency vat_rate);

// The sale's item count once the item is added: a weighed item priced from
// its product counts once whatever its weight (`counts_once`), anything else
// by its quantity.
std::int16_t ItemCountAfter(std::int16_t item_count, float quantity, bool counts_once);

// Whether a VOID of `quantity` units (negative) takes back no more than the
// sale holds of the product.
bool VoidTakesBackOnlyWhatIsHeld(double held_units, float quantity);

// The unit price a typed text gives, as the PRICE cell shows it: in whole
// cents, halves away from zero, for PRICE O/R and an open price alike.
// Throws basic::OverflowError for a price Currency cannot hold.
basic::Currency TypedPrice(const std::string& typed);

// The message refusing a price override (nothing: a price Currency cannot
// hold), or nothing when the price may serve.
std::optional<std::string_view> OverridePriceRefusal(std::optional<basic::Currency> price);

// The amounts a tender reads: what is typed into the entry box, and the
// number of receipts a close prints.
#pragma once

#include <optional>
#include <string_view>

#include "platform/basic/currency.h"
#include "common/config_cache.h"
#include "platform/files/data_directory.h"

// The amount typed, rounded to cents as the tenders book it, when the whole
// text is a number; nothing when it is not (the tender is then exact). A
// number beyond what an amount can hold reads as less than nothing, so the
// tender refuses it.
std::optional<basic::Currency> TypedTenderAmount(std::string_view text);

// NUMBER_OF_RECEIPT_COPIES as a whole number; 0 when missing or no number.
int ReceiptCopiesSetting(const files::DataDirectory& data, ConfigCache& config);

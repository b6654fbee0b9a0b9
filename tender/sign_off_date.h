// The day a sale's sign-off line gives, whose day journal its lines
// belong in.
#pragma once

#include <optional>
#include <vector>

#include "common/sale_record.h"
#include "platform/basic/date.h"

// The day of the sign-off line "#001  ANNA  5/3/26  14:32:05" (d/m/yy, as
// the cash close writes it, or the short date form of the other closes);
// nothing when it cannot be read.
std::optional<basic::Date> SignOffDate(const std::vector<SaleRecord>& records);

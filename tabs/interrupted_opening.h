// An account's opening cut short. The OPEN TAB keys write the opening line
// to SALE.NEW before they mark the account's row in use, so a kill between
// leaves the line and a free row: the start finishes the opening from the
// line, as the key would have, before it sets the sale aside.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/till.h"
#include "common/sale_record.h"

// Marks the account the sale's opening line names in use under the name the
// line gives, its free row's old files set aside first. A row in use, or
// none, is left as it is. The reason when the opening could not be
// finished; nothing when it is, or was nothing to finish.
std::optional<std::string> FinishAccountOpening(Till& till, const std::vector<SaleRecord>& sale);

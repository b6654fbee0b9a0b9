// An amount as the screens, slips and reports write it: "###.00".
#pragma once

#include <string>

#include "platform/basic/currency.h"
#include "platform/basic/format.h"

inline std::string MoneyText(basic::Currency amount) { return basic::Format(amount, "###.00"); }

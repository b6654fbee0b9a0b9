// The amount a sale-grid cell shows. Every step that reads an amount back
// from the grid goes through here.
#pragma once

#include <optional>
#include <string_view>

#include "platform/basic/currency.h"

// "12.50", ".00", "-5.00", and the recovered form with a blank after the
// sign ("- 2.00"); an empty cell or one without a number is 0. Nothing when
// the number is beyond what an amount can hold.
std::optional<basic::Currency> ShownAmount(std::string_view cell);

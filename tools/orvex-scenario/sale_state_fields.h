// The members of the till's sale state that `expect state` reads, by their
// documented names (the names SaleState gives them), as text in the form the
// till writes them into its files: numbers by NumberText ("12.5", ".5",
// "999"), flags "True" or "False", texts as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/sale_state.h"

namespace scenario {

struct SaleStateValue {
  std::string text;
  bool is_flag = false;  // "True" or "False"
};

// The member called `name` (in any letter case); nothing when there is none.
std::optional<SaleStateValue> SaleStateValueOf(const SaleState& state, std::string_view name);

}  // namespace scenario

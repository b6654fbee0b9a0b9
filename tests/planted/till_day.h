// A day of the till through its keys, step by step, each on a run of its
// own (a new start over the same data directory): sales, an account saved,
// billed and settled, a park and a recall, the exchange both ways, X, Z and
// Z PLU, fenmar's daily copies and repair, and the utilities that empty and
// clear. A step that is refused (a message, an exception) is still a step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/common/temp_data_dir.h"

namespace planted_day {

struct DayStep {
  std::string name;
  // Runs the step; true when its work was seen done. With nothing planted
  // every step is done, so none passes by doing nothing.
  std::function<bool(const common_test::TempDataDir&)> run;
};

const std::vector<DayStep>& TheDay();

// Whether a sale rung up on a new start closes: SALE.NEW goes and its
// lines reach SALE.OLD (a sale left open first closed).
bool NextSaleCloses(const common_test::TempDataDir& dir);

}  // namespace planted_day

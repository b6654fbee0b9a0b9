#include "common/day_codes.h"

#include <cstdint>

std::string JournalDayCode(basic::Date today) {
  // dd & mm & yyyy read as a number is the same as this sum: the year has at
  // most four digits, the month exactly two.
  const std::int64_t code = std::int64_t{basic::Day(today)} * 1'000'000 +
                            std::int64_t{basic::Month(today)} * 10'000 + basic::Year(today);
  return std::to_string(code);
}

std::string ReportDayCode(basic::Date today) {
  return std::to_string(basic::Day(today)) + std::to_string(basic::Month(today)) +
         std::to_string(basic::Year(today));
}

/*
 * Finds the day a sale's records give in its sign-off line: the records are searched from the last
 * back, and the first description beginning with "#" is split on spaces, dropping empty pieces.
 * Its second-to-last word is read as d/m/yy, else by the platform's date parsing.
 */
#include "tender/sign_off_date.h"

#include <string_view>

#include "platform/basic/date_format.h"
#include "platform/basic/split.h"
#include "platform/basic/val.h"

namespace {

// "5/3/26", as the cash close writes the day.
std::optional<basic::Date> ShortDayMonthYear(std::string_view text) {
  const std::vector<std::string_view> date = basic::Split(text, '/');
  if (date.size() != 3 || date[2].size() != 2) return std::nullopt;
  const int day = static_cast<int>(basic::Val(date[0]));
  const int month = static_cast<int>(basic::Val(date[1]));
  // A two-digit year is taken as 20yy: "26" gives 2026.
  const int year = 2000 + static_cast<int>(basic::Val(date[2]));
  if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
  return basic::DateSerial(year, month, day);
}

}  // namespace

std::optional<basic::Date> SignOffDate(const std::vector<SaleRecord>& records) {
  for (std::size_t i = records.size(); i-- > 0;) {
    const std::string& text = records[i].description;
    if (!text.starts_with("#")) continue;
    std::vector<std::string_view> words;
    for (std::string_view word : basic::Split(text, ' ')) {
      if (!word.empty()) words.push_back(word);
    }
    // Only the latest "#" line is read: if it has fewer than three words the result is nothing,
    // and earlier lines are not tried.
    if (words.size() < 3) return std::nullopt;
    const std::string_view date = words[words.size() - 2];
    if (const std::optional<basic::Date> day = ShortDayMonthYear(date)) return day;
    return basic::ParseDateText(date);
  }
  return std::nullopt;
}


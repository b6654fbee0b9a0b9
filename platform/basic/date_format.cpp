/*
 * Writes Dates through VB-style patterns and reads them back from text. FormatDate walks the
 * pattern once, measuring each run of one letter and handing it to a helper that picks digits or
 * English names. An "m" run is resolved to minutes or months by looking at the last letter field
 * before it and the next one after it. DateText picks which patterns to join, as CStr does. The
 * parsing half splits text at separators into integers, checks their ranges and builds the Date
 * through DateSerial and TimeSerial.
 */
#include "platform/basic/date_format.h"

#include <array>
#include <ostream>
#include <cctype>

namespace basic {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string Number(int value, std::size_t run) {
    return run >= 2 ? TwoDigits(value) : std::to_string(value);
}

// Length of the run of `letter` (either case) starting at `at`.
std::size_t RunLength(std::string_view pattern, std::size_t at, char letter) {
    std::size_t end = at;
    while (end < pattern.size() &&
           std::tolower(static_cast<unsigned char>(pattern[end])) == letter) {
        ++end;
    }
    return end - at;
}

// Whether the next field after `from` (skipping separators) is a seconds field.
bool SecondsFollow(std::string_view pattern, std::size_t from) {
    for (std::size_t i = from; i < pattern.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        if (c == 's') return true;
        if (std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return false;
}

std::string YearText(int year, std::size_t run) {
    if (run >= 3) return std::to_string(year);
    // Runs of one and two both give two digits: 2005 with "yy" gives "05".
    return TwoDigits(year % 100);
}

std::string DayText(Date date, std::size_t run) {
    if (run <= 2) return Number(Day(date), run);
    std::string_view name = kDayNames[static_cast<std::size_t>(Weekday(date) - 1)];
    // Weekday's 1..7 indexes the names 0..6. A run of three gives the three-letter short name, and
    // four or more gives the whole name.
    return std::string(run == 3 ? name.substr(0, 3) : name);
}

std::string MonthText(Date date, std::size_t run) {
    if (run <= 2) return Number(Month(date), run);
    std::string_view name = kMonthNames[static_cast<std::size_t>(Month(date) - 1)];
    return std::string(run == 3 ? name.substr(0, 3) : name);
}

}  // namespace

std::string FormatDate(Date date, std::string_view pattern) {
    std::string out;
    bool after_hour = false;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        std::size_t run = 1;
        switch (c) {
            case 'd': run = RunLength(pattern, i, 'd'); out += DayText(date, run); break;
            case 'y': run = RunLength(pattern, i, 'y'); out += YearText(Year(date), run); break;
            case 'h': run = RunLength(pattern, i, 'h'); out += Number(Hour(date), run); break;
            case 'n': run = RunLength(pattern, i, 'n'); out += Number(Minute(date), run); break;
            case 's': run = RunLength(pattern, i, 's'); out += Number(Second(date), run); break;
            case 'm':
                run = RunLength(pattern, i, 'm');
                // Only runs of one or two can be minutes. "mmm" and longer are always month names.
                if (run <= 2 && (after_hour || SecondsFollow(pattern, i + run))) {
                    out += Number(Minute(date), run);
                } else {
                    out += MonthText(date, run);
                }
                break;
            // An unknown character is copied alone, and run stays 1.
            default: out += pattern[i]; break;
        }
        // Any letter, even one that is not a field, resets after_hour, while ':' and other
        // non-letters keep it. So in "hh:mm" the "mm" is read as minutes.
        if (std::isalpha(static_cast<unsigned char>(c))) after_hour = c == 'h';
        i += run;
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, Date date) {
    return out << FormatDate(date, "yyyy/mm/dd hh:mm:ss");
}

std::string DateText(Date date, std::string_view short_date_pattern) {
    // Both tests read the serial's parts, so serial 0 has neither part and falls to the short date
    // alone.
    bool has_time = TimeOnly(date).serial != 0;
    bool has_day = DateOnly(date).serial != 0;
    if (!has_time) return FormatDate(date, short_date_pattern);
    if (!has_day) return FormatDate(date, "hh:mm:ss");
    return FormatDate(date, short_date_pattern) + " " + FormatDate(date, "hh:mm:ss");
}

}  // namespace basic

#include <charconv>
#include <vector>

namespace basic {
namespace {

// Splits "12:05:30" at `separator` into numbers; empty on any other character.
std::optional<std::vector<int>> Fields(std::string_view text, char separator) {
    std::vector<int> fields;
    while (true) {
        std::size_t end = text.find(separator);
        std::string_view part = text.substr(0, end);
        int value = 0;
        auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars takes a leading '-' for an int, so signs pass here and the callers reject
        // them with range checks. An empty part, as in "12::30", fails.
        if (part.empty() || error != std::errc() || ptr != part.data() + part.size()) {
            return std::nullopt;
        }
        fields.push_back(value);
        if (end == std::string_view::npos) return fields;
        text.remove_prefix(end + 1);
    }
}

std::optional<Date> ParseDay(std::string_view text) {
    // One separator is chosen for the whole day. In "2024-01/05" the part "01/05" leaves
    // characters unread, and the text is refused.
    char separator = text.find('-') != std::string_view::npos ? '-' : '/';
    auto f = Fields(text, separator);
    if (!f || f->size() != 3) return std::nullopt;
    int year = (*f)[0], month = (*f)[1], day = (*f)[2];
    // The month is bounded here because DateSerial would roll it over. The day's upper bound is
    // checked by reading it back: 2024/4/31 rolls to May 1, whose day 1 is not 31.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    Date date = DateSerial(year, month, day);
    if (Day(date) != day) return std::nullopt;  // 31 April and the like
    return date;
}

std::optional<double> ParseTime(std::string_view text) {
    auto f = Fields(text, ':');
    if (!f || f->size() < 2 || f->size() > 3) return std::nullopt;
    int h = (*f)[0], m = (*f)[1], s = f->size() == 3 ? (*f)[2] : 0;
    // Bounds reject what TimeSerial would roll over, such as "24:00".
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
    return TimeSerial(h, m, s).serial;
}

}  // namespace

std::optional<Date> ParseDateText(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    // Only blanks are trimmed, not tabs.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) {
        if (text.find(':') != std::string_view::npos) {
            auto time = ParseTime(text);
            // A time alone is a serial in [0, 1) on day 0, 1899-12-30.
            return time ? std::optional<Date>(Date{*time}) : std::nullopt;
        }
        return ParseDay(text);
    }
    auto day = ParseDay(text.substr(0, blank));
    // Any number of blanks may separate the date and the time. After trimming, the text ends in a
    // non-blank, so the search always finds one.
    auto time = ParseTime(text.substr(text.find_first_not_of(' ', blank)));
    if (!day || !time) return std::nullopt;
    // Joining on the straight line gives dates before 1899-12-30 VB's encoding, with a negative
    // day and a positive time.
    return FromLinearDays(LinearDays(*day) + *time);
}

}  // namespace basic

// The numbers of the comma files: the short readings of plain amounts and
// whole numbers give what the general reading gives, sign, rounding and
// range included.
#include "common/file_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

// An exponent sends a text the general way with its value unchanged.
std::string GeneralWay(const std::string& text) { return text + "e0"; }
// So do leading zeros past the short reading's 18 digits.
std::string LongWay(const std::string& text) {
  // Puts 19 zeros after any minus sign, so "-5" becomes "-00000000000000000005". The value stays
  // the same, but the digit count passes the short reading's limit.
  return text.starts_with('-') ? "-0000000000000000000" + text.substr(1) : "0000000000000000000" + text;
}

// Each text is read directly and again with "e0" appended. Both readings must accept or refuse it
// alike and give the same raw value. The list includes rounding ties at the fifth place, the range
// edges and one step past them, and malformed texts such as ".", "", "1..2", "+5" and " 5".
TEST(FileNumbers, ShortAmountsReadAsTheGeneralReadingReadsThem) {
  const char* texts[] = {"0", "-0", "5", "-5", ".5", "-.5", "5.", "0.5", "12.3456", "12.34565", "12.34575",
                         "-12.34565", "999999999999999", "922337203685477.5807", "-922337203685477.5808",
                         "922337203685477.5808", "1234567890123456", "00000000000000012", ".", "-", "", "1..2",
                         "1.2.3", "-.", "12a", "+5", " 5"};
  for (const char* text : texts) {
    const std::optional<basic::Currency> amount = ParseAmount(text);
    const std::optional<basic::Currency> general = ParseAmount(GeneralWay(text));
    EXPECT_EQ(amount.has_value(), general.has_value()) << text;
    if (amount && general) {
      EXPECT_EQ(amount->raw(), general->raw()) << text;
    }
  }
  // The fixed seed makes the 50000 random texts the same on every run.
  std::mt19937_64 random(3);
  for (int n = 0; n < 50000; ++n) {
    // An optional minus, 0 to 16 whole digits, and in two of three cases a point with 0 to 6
    // places. This also yields texts such as "", "-", "." and "-.".
    std::string text = random() % 2 ? "-" : "";
    const int whole = static_cast<int>(random() % 17);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
    if (random() % 3) {
      text += '.';
      const int places = static_cast<int>(random() % 7);
      for (int d = 0; d < places; ++d) text += static_cast<char>('0' + random() % 10);
    }
    const std::optional<basic::Currency> amount = ParseAmount(text);
    const std::optional<basic::Currency> general = ParseAmount(GeneralWay(text));
    // ASSERT stops at the first mismatch, so one fault cannot flood 50000 failures.
    ASSERT_EQ(amount.has_value(), general.has_value()) << text;
    if (amount) {
      ASSERT_EQ(amount->raw(), general->raw()) << text;
    }
  }
}

// Each text is read as int16, uint8 and long long, directly and zero-padded. The pair 255/256
// crosses the uint8 edge, and 32767/32768 and -32768/-32769 cross the int16 edges. Both readings
// must agree, including on refusing a value.
TEST(FileNumbers, ShortWholeNumbersReadAsTheGeneralReadingReadsThem) {
  const char* texts[] = {"0",     "-0",    "1",     "255",   "256",   "-1",   "32767", "32768", "-32768",
                         "-32769", "0001", "+1", "1.0", "1e2", " 1", "999999999999999999",
                         "-999999999999999999"};
  for (const char* text : texts) {
    EXPECT_EQ(ParseWhole<std::int16_t>(text), ParseWhole<std::int16_t>(LongWay(text))) << text;
    EXPECT_EQ(ParseWhole<std::uint8_t>(text), ParseWhole<std::uint8_t>(LongWay(text))) << text;
    EXPECT_EQ(ParseWhole<long long>(text), ParseWhole<long long>(LongWay(text))) << text;
  }
  // Empty text, a lone sign, a doubled sign and a trailing sign are all refused.
  for (const char* text : {"", "-", "--1", "1-"}) EXPECT_FALSE(ParseWhole<long long>(text)) << text;
  // INT64_MAX is read, and one more than it overflows and is refused.
  EXPECT_EQ(ParseWhole<long long>("9223372036854775807"), INT64_MAX);
  EXPECT_FALSE(ParseWhole<long long>("9223372036854775808"));
}

// Quantities are read as float, directly and with "e0" appended, and must agree on acceptance,
// value and sign.
TEST(FileNumbers, ShortQuantitiesReadAsTheGeneralReadingReadsThem) {
  const char* texts[] = {"0", "-0", "1", "-1", "3", "1234567", "-123456", "9999999", "12345678", "0000001", "",
                         "-", "+1", "1.5", "-.25"};
  for (const char* text : texts) {
    const std::optional<float> quantity = ParseFloating<float>(text);
    const std::optional<float> general = ParseFloating<float>(GeneralWay(text));
    ASSERT_EQ(quantity.has_value(), general.has_value()) << text;
    // When both readings refuse, there is no value to compare.
    if (!quantity) continue;
    EXPECT_EQ(*quantity, *general) << text;
    // EXPECT_EQ treats -0 and 0 as equal, so the sign of zero is checked on its own.
    EXPECT_EQ(std::signbit(*quantity), std::signbit(*general)) << text;
  }
}

}  // namespace

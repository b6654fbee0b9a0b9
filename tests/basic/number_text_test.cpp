/*
 * Checks the text forms numbers take. NumberText drops the zero before the point and keeps 7
 * significant digits for a Single and 15 for a Double; Str and PrintedNumber put a space in the
 * sign place, PrintedNumber adding one after; CStr keeps the leading zero and turns to E notation
 * for large or small values. AppendNumberText must append exactly what NumberText returns.
 */
#include "platform/basic/number_text.h"

#include <gtest/gtest.h>

namespace basic {
namespace {

// A Currency keeps up to four decimals with trailing zeros dropped, so CCur(1.5351) gives
// "1.5351", and zero gives "0", not ".".
TEST(NumberTextTest, CurrencyInTheFileForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"}, {0.5, ".5"},   {-0.75, "-.75"}, {1.5351, "1.5351"}, {1, "1"},
        {0, "0"},       {-3, "-3"},    {100, "100"},    {0.0001, ".0001"},  {-0.05, "-.05"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(CCur(c.value)), c.text) << c.value;
    // The most negative raw keeps all four decimals, -922337203685477.5808, which no Double in the
    // table could carry exactly.
    EXPECT_EQ(NumberText(Currency::FromRaw(INT64_MIN)), "-922337203685477.5808");
}

// Appended, a number is the text NumberText gives, after what was there; a
// Currency's text agrees with a Double's of the same value.
TEST(NumberTextTest, AppendedAsNumberTextGivesIt) {
    // Each raw is compared with the Double of the same value, so the Currency and Double forms
    // must agree over ±25 in steps of 0.0007.
    for (std::int64_t raw = -250000; raw <= 250000; raw += 7) {
        std::string text = "x";
        AppendNumberText(text, Currency::FromRaw(raw));
        EXPECT_EQ(text, "x" + NumberText(static_cast<double>(raw) / 10000)) << raw;
    }
    // At the extremes a Double would lose digits, so these raws are compared with NumberText of
    // the Currency itself.
    for (const std::int64_t raw : {INT64_MIN, INT64_MAX, std::int64_t{-10000}, std::int64_t{10001}}) {
        std::string text = "x";
        AppendNumberText(text, Currency::FromRaw(raw));
        EXPECT_EQ(text, "x" + NumberText(Currency::FromRaw(raw))) << raw;
    }
    // Floats cover both zeros, the seven-digit edge at 9999999 and 1e7, 12345678, which rounds to
    // seven digits, and very small and very large magnitudes.
    for (const float value : {0.0f, -0.0f, 1.0f, -3.0f, 9999999.0f, -9999999.0f, 1e7f, 12345678.0f, 0.5f, -0.75f,
                              1.0f / 3, 2.5e-6f, 1e20f}) {
        std::string text = "x";
        AppendNumberText(text, value);
        EXPECT_EQ(text, "x" + NumberText(value)) << value;
    }
    // For integers the appended text is plain std::to_string, with no sign place.
    for (const std::int64_t value : {INT64_MIN, INT64_MAX, std::int64_t{0}, std::int64_t{-1}, std::int64_t{32767}}) {
        std::string text = "x";
        AppendNumberText(text, value);
        EXPECT_EQ(text, "x" + std::to_string(value)) << value;
    }
}

// 12345678.0f has eight digits and shows at seven as 12345680; -0.0f prints "0" with no sign.
TEST(NumberTextTest, SinglesKeepSevenSignificantDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.1f, "1.1"},           {123456.7f, "123456.7"}, {0.1f * 3, ".3"},
        {0.5f, ".5"},            {-0.75f, "-.75"},        {3, "3"},
        {1.0f / 3, ".3333333"},  {2.5f, "2.5"},           {12345678.0f, "12345680"},
        {0.00001f, ".00001"},    {-0.0f, "0"},            {1.25f, "1.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// The Double of 1.1f shows its binary error at 15 digits, while the float itself gives "1.1"; 1e15
// has 16 digits yet prints in full.
TEST(NumberTextTest, DoublesKeepFifteenSignificantDigits) {
    EXPECT_EQ(NumberText(0.1 + 0.2), ".3");
    EXPECT_EQ(NumberText(1.0 / 3), ".333333333333333");
    EXPECT_EQ(NumberText(static_cast<double>(1.1f)), "1.10000002384186");
    EXPECT_EQ(NumberText(1e15), "1000000000000000");
    EXPECT_EQ(NumberText(-2.5), "-2.5");
    EXPECT_EQ(NumberText(101), "101");
}

// Str puts a space where a minus would go for zero and positive values; PrintedNumber adds a space
// after as well.
TEST(NumberTextTest, StrAndPrintGiveASignPlace) {
    EXPECT_EQ(Str(12.5), " 12.5");
    EXPECT_EQ(Str(0.5f), " .5");
    EXPECT_EQ(Str(CCur(-0.75)), "-.75");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-12), "-12");
    EXPECT_EQ(PrintedNumber(0.5f), " .5 ");
    EXPECT_EQ(PrintedNumber(1), " 1 ");
    EXPECT_EQ(PrintedNumber(-1.5), "-1.5 ");
}

// Whole numbers take a short way (the quantities and numbers of a report);
// the edges of it, and the values beside them that take the general way.
TEST(NumberTextTest, PrintedWholeNumbersAndTheirNeighbours) {
    // Past seven digits a whole Single is still shown at seven, so 16777216 prints 16777220, as
    // 12345678 prints 12345680.
    const struct {
        float value;
        const char* text;
    } singles[] = {
        {0, " 0 "},          {-0.0f, " 0 "},         {3, " 3 "},
        {-3, "-3 "},         {9999999, " 9999999 "}, {-9999999, "-9999999 "},
        {1e7f, " 10000000 "}, {16777216, " 16777220 "}, {12345678, " 12345680 "},
        {2.5f, " 2.5 "},     {-0.5f, "-.5 "},        {1.0f / 3, " .3333333 "},
    };
    for (const auto& c : singles) EXPECT_EQ(PrintedNumber(c.value), c.text) << c.value;
    // Doubles show 15 digits: 999999999999999 prints whole, 1234567890123456 rounds to
    // 1234567890123460, and 1e15 needs no rounding.
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {0, " 0 "},           {101, " 101 "},
        {-7, "-7 "},          {999999999999999, " 999999999999999 "},
        {1e15, " 1000000000000000 "}, {1234567890123456, " 1234567890123460 "},
        {100.5, " 100.5 "},   {static_cast<double>(1.1f), " 1.10000002384186 "},
    };
    for (const auto& c : doubles) EXPECT_EQ(PrintedNumber(c.value), c.text) << c.value;
}

TEST(NumberTextTest, CStrAsTextBoxesShowNumbers) {
    EXPECT_EQ(CStr(0.5), "0.5");
    EXPECT_EQ(CStr(-0.75f), "-0.75");
    EXPECT_EQ(CStr(CCur(0.5)), "0.5");
    EXPECT_EQ(CStr(1.1f), "1.1");
    EXPECT_EQ(CStr(12345678.0f), "1.234568E+07");
    EXPECT_EQ(CStr(1234567.0f), "1234567");
    EXPECT_EQ(CStr(0.0001), "0.0001");
    EXPECT_EQ(CStr(0.00001), "1E-05");
    EXPECT_EQ(CStr(1e15), "1E+15");
    EXPECT_EQ(CStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(CStr(0.0), "0");
}

}  // namespace
}  // namespace basic

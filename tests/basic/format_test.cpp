/*
 * Checks that Format turns numbers, Currency amounts, dates and Variants into text by a pattern,
 * each case pairing an input and a pattern with the exact text expected. In number patterns # is
 * an optional digit and 0 a forced one, other characters pass through as literals, and halves are
 * rounded away from zero at the digits the value shows. Currency amounts are also checked against
 * the Double of the same value, so the two ways must agree wherever their patterns are shared.
 */
#include "platform/basic/format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"

namespace basic {
namespace {

// One row of a table test: a Double, the pattern it is formatted with and the exact text Format
// must return.
struct NumberCase {
    double value;
    const char* pattern;
    const char* text;
};

// Amounts as the receipts, grid and reports show them.
TEST(FormatTest, NumberPatterns) {
    // With only # before the point no digit is written for a whole part of zero, so 0.07 gives
    // ".07", while a 0 forces it, so 0.5 at "###0.00" gives "0.50". A sign goes before any literal
    // prefix, as -2 at " ###.00" gives "- 2.00", and a whole part longer than the pattern is
    // written in full, as 123456 at "00000" gives "123456".
    const NumberCase cases[] = {
        {0, "###.00", ".00"},          {0.07, "###.00", ".07"},
        {0.5, "###.00", ".50"},        {-0.5, "###.00", "-.50"},
        {12.3, "###.00", "12.30"},     {12.5, "###.00", "12.50"},
        {86.5, "###.00", "86.50"},     {1050.5, "###.00", "1050.50"},
        {-5, "###.00", "-5.00"},       {123456789, "###.00", "123456789.00"},
        {12.5, " ###.00", " 12.50"},   {0, " ###.00", " .00"},
        {-2, " ###.00", "- 2.00"},     {0.02, "-###.00", "-.02"},
        {0.5, "###0.00", "0.50"},      {0, "###0.00", "0.00"},
        {12.5, "###0.00", "12.50"},    {0.5, "##0.00", "0.50"},
        {50, "R###0.00", "R50.00"},    {0.5, "R###0.00", "R0.50"},
        {1000.5, "R###0.00", "R1000.50"}, {0.5, "R##0.00", "R0.50"},
        {0.5, "##0.000", "0.500"},     {9.6666, "####.000", "9.667"},
        {0.25, "####.000", ".250"},    {12.5, "####.00", "12.50"},
        {124, "00000", "00124"},       {123456, "00000", "123456"},
        {5, "000", "005"},             {5, "#000", "005"},
        {1234, "#000", "1234"},        {2.5, "000", "003"},
        // Five whole digits and more: a Double keeps its three decimals.
        {10000.125, "####.000", "10000.125"},     {12345.678, "##0.000", "12345.678"},
        {99999999.999, "####.000", "99999999.999"}, {10000.0005, "####.000", "10000.001"},
        {-54321.0625, "####.000", "-54321.063"},  {123456.5, "###.00", "123456.50"},
        {12345678901234, "00000", "12345678901234"},
    };
    // The streamed value and pattern name the failing row, since the whole table runs in one test.
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    }
}

// A Single is taken at the 7 digits VB shows of it, so from five whole
// digits on its third decimal is gone: a stored figure is rounded by value
// (DecimalValue, RoundHalfAway) and formatted as a Double.
TEST(FormatTest, ASingleOfFiveWholeDigitsKeepsSevenDigits) {
    // as_single is what Format gives the float directly, at seven significant digits; by_value is
    // what it gives once DecimalValue has read the float as the decimal it shows. For 16383.999f
    // seven digits give 16384.00, so the direct way prints "16384.000" while the by-value way
    // keeps "16383.999".
    const struct {
        float value;
        const char* pattern;
        const char* as_single;
        const char* by_value;
    } cases[] = {
        {12345.678f, "##0.000", "12345.680", "12345.678"},
        {10000.125f, "####.000", "10000.120", "10000.125"},
        {99999.99f, "####.000", "99999.990", "99999.990"},
        {16383.999f, "##0.000", "16384.000", "16383.999"},
        {9999.999f, "####.000", "9999.999", "9999.999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.as_single) << c.by_value;
        EXPECT_EQ(Format(DecimalValue(c.value), c.pattern), c.by_value) << c.by_value;
    }
}

// Halves go away from zero for Doubles, Currency and Singles alike: 0.125 at two places gives
// ".13" and -0.125 gives "-.13", where half to even would give .12.
TEST(FormatTest, HalvesGoAwayFromZero) {
    EXPECT_EQ(Format(0.125, "###.00"), ".13");
    EXPECT_EQ(Format(-0.125, "###.00"), "-.13");
    EXPECT_EQ(Format(2.675, "###.00"), "2.68");  // the double just below 2.675
    EXPECT_EQ(Format(1.005, "###0.00"), "1.01");
    // CCur(0.025) is exactly 250 ten-thousandths, a true half, so it goes up to .03; CCur(0.0049)
    // is below the half and drops to .00.
    EXPECT_EQ(Format(CCur(0.025), "###.00"), ".03");
    EXPECT_EQ(Format(CCur(0.015), "###.00"), ".02");
    EXPECT_EQ(Format(CCur(-0.035), "###.00"), "-.04");
    EXPECT_EQ(Format(CCur(0.0049), "###.00"), ".00");
    // Round of the same Single to three places gives 2.0 by half to even, as the rounding tests
    // show; Format rounds it away instead.
    EXPECT_EQ(Format(2.0005f, "####.000"), "2.001");  // as the Single shows: 2.0005
}

// A figure worked out in doubles lands a hair beside the half it stands
// for (a GP% of 61.125 is 61.124999999999993): Format takes it at the 15
// digits CStr shows, 61.125, and rounds that half away from zero, so the
// report prints what CStr would show rounded. A Single is taken at 7 digits.
TEST(FormatTest, AHalfAtTheDigitsShownRoundsAwayFromZero) {
    // cstr records CStr's text of the value and is checked first, so each row shows the 15-digit
    // figure Format rounds from.
    struct HalfCase {
        double value;
        const char* cstr;  // what CStr shows of it
        const char* pattern;
        const char* text;
    };
    // Zero as nextafter's target steps each value one double toward zero, giving the double just
    // below each positive half.
    const double below = 0;
    const HalfCase cases[] = {
        {std::nextafter(61.125, below), "61.125", "###.00", "61.13"},
        {std::nextafter(190.675, below), "190.675", "###.00", "190.68"},
        {std::nextafter(190.675, 1000.0), "190.675", "###.00", "190.68"},
        {-std::nextafter(61.125, below), "-61.125", "###.00", "-61.13"},
        {std::nextafter(1.005, below), "1.005", "###0.00", "1.01"},
        {std::nextafter(0.125, below), "0.125", "###.00", ".13"},
        {std::nextafter(9.6665, below), "9.6665", "####.000", "9.667"},
        {std::nextafter(2.5, below), "2.5", "000", "003"},
        {61.1249999999999, "61.1249999999999", "###.00", "61.12"},
        {(100.0 - 38.875) / 100.0 * 100.0, "61.125", "###.00", "61.13"},
    };
    for (const HalfCase& c : cases) {
        EXPECT_EQ(CStr(c.value), c.cstr) << c.pattern;
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.cstr << " " << c.pattern;
    }
    // A Single is taken at 7 digits, so the float just below 2.675f still shows as 2.675 and
    // prints 2.68.
    const float single_below = std::nextafter(2.675f, 0.0f);
    EXPECT_EQ(CStr(single_below), "2.675");
    EXPECT_EQ(Format(single_below, "###.00"), "2.68");
    // A Double inside a Variant takes the same 15-digit path as a bare Double.
    EXPECT_EQ(Format(Variant(std::nextafter(61.125, below)), "###.00"), "61.13");
}

// The sign follows the rounded value: -0.004 as currency and -0.0001 both round to zero and print
// with no minus.
TEST(FormatTest, ANegativeThatRoundsToZeroShowsNoSign) {
    EXPECT_EQ(Format(CCur(-0.004), "###.00"), ".00");
    EXPECT_EQ(Format(-0.0001, "###0.00"), "0.00");
}

// The INT64_MAX raw stands for 922337203685477.5807 and INT64_MIN for -922337203685477.5808; each
// rounds to .58 at two places. A negative integer puts its sign before the forced zeros, as -7 at
// "000" gives "-007".
TEST(FormatTest, CurrencyAndWholeNumbers) {
    EXPECT_EQ(Format(CCur(1.5351), "###.00"), "1.54");
    EXPECT_EQ(Format(Currency::FromRaw(INT64_MAX), "###.00"), "922337203685477.58");
    EXPECT_EQ(Format(Currency::FromRaw(INT64_MIN), "###.00"), "-922337203685477.58");
    EXPECT_EQ(Format(7, "000"), "007");
    EXPECT_EQ(Format(std::int64_t{-7}, "000"), "-007");
    EXPECT_EQ(Format(0, "00000"), "00000");
}

// Amounts take a short way, in 64-bit steps, for patterns of up to four
// decimals; more decimals take the general way.
TEST(FormatTest, AmountsAtTheirPatterns) {
    // raw counts ten-thousandths, so 50 is 0.0050, a half at two places that goes to ".01", while
    // 49 stays ".00". At "#.##" the optional decimals drop but the point stays, so 1 gives "1."
    // and 0 gives "."; INT64_MIN at "0.00000" keeps all four stored digits and pads a fifth zero.
    const struct {
        std::int64_t raw;  // ten-thousandths
        const char* pattern;
        const char* text;
    } cases[] = {
        {0, "###.00", ".00"},              {50, "###.00", ".01"},
        {49, "###.00", ".00"},             {-50, "###.00", "-.01"},
        {-49, "###.00", ".00"},            {9950, "###.00", "1.00"},
        {125000, "###.00", "12.50"},       {999999950, "###.00", "100000.00"},
        {-125050, "###.00", "-12.51"},     {0, "###0.00", "0.00"},
        {5000, "###0.00", "0.50"},         {-5000, "###0.00", "-0.50"},
        {-49, "###0.00", "0.00"},          {125000, " ###.00", " 12.50"},
        {-20000, " ###.00", "- 2.00"},     {500000, "R###0.00", "R50.00"},
        {5000, "R##0.00", "R0.50"},        {96666, "####.000", "9.667"},
        {2500, "####.000", ".250"},        {1240000, "00000", "00124"},
        {25000, "000", "003"},             {-25000, "000", "-003"},
        {12345, "0.0000", "1.2345"},       {-5, "0.0000", "-0.0005"},
        {12345, "0.00000", "1.23450"},     {12345, "#.##", "1.23"},
        {10000, "#.##", "1."},             {0, "#.##", "."},
        {125000, "###", "13"},             {0, "###", ""},
        {125000, "###.00%", "12.50%"},     {-125000, "(###.00)", "-(12.50)"},
        {INT64_MAX, "###0.00", "922337203685477.58"},
        {INT64_MIN, "###0.00", "-922337203685477.58"},
        {INT64_MIN, "0.00000", "-922337203685477.58080"},
    };
    // Currency::FromRaw builds each amount straight from its raw count, so no conversion from a
    // Double touches the case first.
    for (const auto& c : cases) {
        EXPECT_EQ(Format(Currency::FromRaw(c.raw), c.pattern), c.text) << c.raw << " " << c.pattern;
    }
}

// An amount shows as the number it stands for: the same text as that
// number's through the general way, over a sweep of amounts and halves.
TEST(FormatTest, AmountsFormatAsTheNumbersTheyStandFor) {
    // Every pattern here has at most four decimals, so each amount takes the short way and is
    // checked against the general way of its Double.
    const char* patterns[] = {"###.00", "###0.00", " ###.00", "R##0.00", "####.000", "0.0000", "#.#", "000"};
    // Stepping by 7, which shares no factor with 10, reaches every remainder by 100 over the
    // range, so halves at each pattern's last place come up.
    for (std::int64_t raw = -30000; raw <= 30000; raw += 7) {
        // Times 50 every raw is a multiple of 50, so each odd multiple lands on a half at two
        // places; times 123457 the amounts reach about 370371 in size.
        for (const std::int64_t value : {raw, raw * 50, raw * 123457}) {
            for (const char* pattern : patterns) {
                // Dividing by 10000 gives the Double nearest the amount; with at most ten
                // significant digits it shows the same decimal at 15 digits, so both sides round
                // the same figure.
                EXPECT_EQ(Format(Currency::FromRaw(value), pattern), Format(static_cast<double>(value) / 10000, pattern))
                    << value << " " << pattern;
            }
        }
    }
}

// In "hh:mm" and "mm:ss" mm is minutes and elsewhere the month; a single d or m drops the leading
// zero; mmm and mmmm give the short and full month names and dddd the weekday.
TEST(FormatTest, DatePatterns) {
    const Date d = DateTime(2026, 3, 5, 14, 5, 9);
    const Date december = DateTime(2026, 12, 13, 9, 7, 0);
    EXPECT_EQ(Format(d, "hh:mm:ss"), "14:05:09");
    EXPECT_EQ(Format(d, "hh:mm"), "14:05");
    EXPECT_EQ(Format(d, "d mmm yyyy"), "5 Mar 2026");
    EXPECT_EQ(Format(december, "dd-mm-yy"), "13-12-26");
    EXPECT_EQ(Format(december, "mmdd"), "1213");
    EXPECT_EQ(Format(d, "mmdd"), "0305");
    EXPECT_EQ(Format(d, "dd/mm/yyyy"), "05/03/2026");
    EXPECT_EQ(Format(d, "dd/mm/yy"), "05/03/26");
    EXPECT_EQ(Format(d, "d/m/yy"), "5/3/26");
    EXPECT_EQ(Format(d, "yyyy/mm/dd"), "2026/03/05");
    // n is a minute too, and a lone h drops the hour's leading zero, so 09:07 prints "9:07".
    EXPECT_EQ(Format(december, "h:nn"), "9:07");
    EXPECT_EQ(Format(d, "dddd d mmmm"), "Thursday 5 March");
    EXPECT_EQ(Format(d, "mm:ss"), "05:09");  // minutes before seconds
}

// With no pattern a number gives the text CStr would, keeping the leading zero as in "0.5", and a
// date gives year/month/day.
TEST(FormatTest, EmptyPatternGivesTheValuesText) {
    EXPECT_EQ(Format(0.5, ""), "0.5");
    EXPECT_EQ(Format(CCur(12.5), ""), "12.5");
    EXPECT_EQ(Format(DateSerial(2026, 3, 5), ""), "2026/03/05");
}

// A Variant is formatted by what it holds: numeric text such as " 12.5" is read as a number first,
// other text comes back unchanged and date text is read as a date. Null and an empty Variant both
// give "".
TEST(FormatTest, Variants) {
    EXPECT_EQ(Format(Variant(CCur(12.5)), "###.00"), "12.50");
    EXPECT_EQ(Format(Variant(0.5f), "###.00"), ".50");
    EXPECT_EQ(Format(Variant(std::int16_t{3}), "000"), "003");
    EXPECT_EQ(Format(Variant(" 12.5"), "###.00"), "12.50");
    EXPECT_EQ(Format(Variant("COKE"), "###.00"), "COKE");
    EXPECT_EQ(Format(Variant("2026/03/05"), "dd/mm/yyyy"), "05/03/2026");
    EXPECT_EQ(Format(Variant(DateTime(2026, 3, 5, 1, 2, 3)), "hh:mm:ss"), "01:02:03");
    EXPECT_EQ(Format(Variant::Null(), "###.00"), "");
    EXPECT_EQ(Format(Variant(), "###.00"), "");
}

}  // namespace
}  // namespace basic

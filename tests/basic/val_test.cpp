/*
 * Checks Val, which reads the longest number at the start of a text and gives 0 where none is
 * found, and IsNumeric and NumericValue, which accept a text only when all of it, apart from
 * surrounding blanks, is one number. NumericValue must give the same value Val reads.
 */
#include "platform/basic/val.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace basic {
namespace {

struct ValCase {
    const char* text;
    double value;
};

// Reading skips leading blanks, stops at the first character that cannot continue the number and
// drops an unfinished exponent, so "2e+" gives 2. &H and &O read hex and octal, &HFFFF as -1 but
// &H10000 as 65536; an exponent out of range gives 0.
TEST(ValTest, ReadsTheNumberAtTheStart) {
    const ValCase cases[] = {
        {"12", 12},        {"  12abc", 12},   {"1.5.3", 1.5},   {"-.5", -0.5},
        {".5", 0.5},       {"+7", 7},         {"abc", 0},       {"", 0},
        {"-", 0},          {".", 0},          {"1e3", 1000},    {"1E-2", 0.01},
        {"2e", 2},         {"2e+", 2},        {"12.50 ", 12.5}, {"\t 3", 3},
        {"12 34", 12},     {"1,000", 1},      {"0.5", 0.5},     {"00123", 123},
        {"&H10", 16},      {"&h1f", 31},      {"&O17", 15},     {"&HFFFF", -1},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&H", 0},      {"&X1", 0},
        {"1e999", 0},      {"1e-999", 0},     {"-0", 0},        {"$5", 0},
        {"- 5", 0},        {"12.", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

// Val must reach the same nearest double as the compiler's literal for the same digits.
TEST(ValTest, ReadsTheSameDoubleAsTheCompiler) {
    EXPECT_EQ(Val("0.1"), 0.1);
    EXPECT_EQ(Val("1.015"), 1.015);
    EXPECT_EQ(Val("123456789.123456789"), 123456789.123456789);
}

// Text past an embedded NUL is not read.
TEST(ValTest, StopsAtANulInsideTheText) {
    EXPECT_EQ(Val(std::string("12\0" "34", 5)), 12);
}

struct NumericCase {
    const char* text;
    bool numeric;
};

// Blanks around the number are allowed but not inside it, so " 12 " is numeric and "1 000" is not;
// a lone sign, point or &H is not.
TEST(IsNumericTest, TheWholeTextMustBeOneNumber) {
    const NumericCase cases[] = {
        {"12", true},     {" 12 ", true},   {"-.5", true},   {".5", true},
        {"+5", true},     {"12.", true},    {"1e3", true},   {"1.5E-3", true},
        {"&H10", true},   {"0012", true},   {"", false},     {" ", false},
        {"-", false},     {".", false},     {"12abc", false}, {"1.5.3", false},
        {"1e", false},    {"1 000", false}, {"1,000", false}, {"abc", false},
        {"- 5", false},   {"$5", false},    {"1e999", false}, {"&H", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
        // Read once: the value Val gives, for a numeric text alone.
        const std::optional<double> value = NumericValue(c.text);
        EXPECT_EQ(value.has_value(), c.numeric) << '"' << c.text << '"';
        if (value) {
            EXPECT_EQ(*value, Val(c.text)) << '"' << c.text << '"';
        }
    }
    // NumericValue reads "-0" as positive zero.
    EXPECT_FALSE(std::signbit(*NumericValue("-0")));
}

}  // namespace
}  // namespace basic

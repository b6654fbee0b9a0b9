#include "platform/basic/text_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace basic {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

TEST(TextCompareTest, ComparesFoldingAsciiAndLatin1Letters) {
    const CompareCase cases[] = {
        {"REPORTS", "reports", 0},  {"Abc", "abd", -1},      {"abd", "ABC", 1},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 0},  // "Été" and "éTÉ"
        {"\xC3\x97", "\xC3\xB7", -1},                    // "×" and "÷" are not letters
        {"ab", "abc", -1},          {"ABC", "ab", 1},        {"", "", 0},
        {"", "a", -1},              {"Z", "a", 1},           {"\xC9", "\xC3\xA9", 0},  // Latin-1 byte "É"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareIgnoringCase(c.a, c.b)), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.sign == 0) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

TEST(TextCompareTest, StartsWithAPrefixInAnyCase) {
    EXPECT_TRUE(StartsWithIgnoringCase("Coffee", "CO"));
    EXPECT_TRUE(StartsWithIgnoringCase("\xC3\x89" "clair", "\xC3\xA9"));
    EXPECT_TRUE(StartsWithIgnoringCase("tea", ""));
    EXPECT_FALSE(StartsWithIgnoringCase("te", "tea"));
    EXPECT_FALSE(StartsWithIgnoringCase("Coffee", "cof fee"));
}

struct CaseChange {
    std::string text;
    std::string upper;
    std::string lower;
};

TEST(TextCompareTest, UCaseAndLCaseChangeOnlyLetters) {
    const CaseChange cases[] = {
        {"Printer.Kitchen 2", "PRINTER.KITCHEN 2", "printer.kitchen 2"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},  // "été"
        {"\xC3\x9F\xC3\xBF\xC3\x97", "\xC3\x9F\xC3\xBF\xC3\x97", "\xC3\x9F\xC3\xBF\xC3\x97"},  // "ßÿ×" stay
        {"caf\xE9", "CAF\xE9", "caf\xE9"},  // a Windows-1252 byte keeps its value
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UCase(c.text), c.upper) << '"' << c.text << '"';
        EXPECT_EQ(LCase(c.text), c.lower) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace basic

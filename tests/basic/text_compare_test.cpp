/*
 * Checks case-free handling of text holding ASCII, UTF-8 and stray single bytes. Letters compare
 * folded and non-letters as they are, a single Latin-1 byte matches the UTF-8 form of the same
 * letter, and characters beyond ASCII sort after all ASCII ones. The 64-bit sort key must order
 * texts as the comparison does, and UCase and LCase change letters alone.
 */
#include "platform/basic/text_compare.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace basic {
namespace {

// Reduces a comparison result to -1, 0 or 1, so any magnitude CompareIgnoringCase returns matches
// the expected sign.
int Sign(int value) { return (value > 0) - (value < 0); }

struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

// The cases show letters folded to lower case: "[" sorts below "A" because it is compared with
// "a", and "Z" sorts above "a".
TEST(TextCompareTest, ComparesFoldingAsciiAndLatin1Letters) {
    const CompareCase cases[] = {
        {"REPORTS", "reports", 0},  {"Abc", "abd", -1},      {"abd", "ABC", 1},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 0},  // "Été" and "éTÉ"
        {"\xC3\x97", "\xC3\xB7", -1},                    // "×" and "÷" are not letters
        {"ab", "abc", -1},          {"ABC", "ab", 1},        {"", "", 0},
        {"", "a", -1},              {"Z", "a", 1},           {"\xC9", "\xC3\xA9", 0},  // Latin-1 byte "É"
        {"[", "A", -1},             {"_", "a", -1},          {"@", "`", -1},  // not letters: kept as they are
        {"COL\xC3\x89", "col\xC3\xA9s", -1},                // ASCII, then a letter beyond it
        {"z", "\xC3\xA9", -1},       {"\xC3\x89" "a", "\xC3\xA9" "B", -1},  // "É" sorts after every ASCII character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareIgnoringCase(c.a, c.b)), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.sign == 0) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

// A prefix must match in full, case folded for plain and accented letters alike; an empty prefix
// matches, and "[" does not match "{" because non-letters are not folded.
TEST(TextCompareTest, StartsWithAPrefixInAnyCase) {
    EXPECT_TRUE(StartsWithIgnoringCase("Coffee", "CO"));
    EXPECT_TRUE(StartsWithIgnoringCase("\xC3\x89" "clair", "\xC3\xA9"));
    EXPECT_TRUE(StartsWithIgnoringCase("tea", ""));
    EXPECT_FALSE(StartsWithIgnoringCase("te", "tea"));
    EXPECT_FALSE(StartsWithIgnoringCase("Coffee", "cof fee"));
    EXPECT_FALSE(StartsWithIgnoringCase("[tea", "{"));
    EXPECT_TRUE(StartsWithIgnoringCase("Caf\xC3\xA9 Latte", "CAF\xC3\x89 l"));
}

// Wherever two keys differ they order their texts as the comparison does.
TEST(TextCompareTest, SortKeyAgreesWithTheComparison) {
    // Equal keys make no claim, so only pairs with different keys are checked; the texts include
    // an embedded NUL, a Latin-1 byte and long texts sharing a prefix.
    const std::vector<std::string> texts = {
        "", "a", "A", "ab", "AB", "abc", "abcdefgh", "ABCDEFGHI", "abcdefgz", "[", "_", "z", "Z 1",
        "\xC3\xA9", "\xC3\x89t\xC3\xA9", "a\xC3\xA9", "a\xC3\x89" "B", "az", "caf\xE9", "cafe", "CAF\xC3\x89 LATTE",
        std::string("ab\0c", 4), "coke -  [R 12.50 ]", "COKE -  [R 9.50 ]",
    };
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            const std::uint64_t ka = CaseFreeSortKey(a);
            const std::uint64_t kb = CaseFreeSortKey(b);
            if (ka != kb) {
                EXPECT_EQ(ka < kb, CompareIgnoringCase(a, b) < 0) << '"' << a << "\" vs \"" << b << '"';
            }
        }
    }
    EXPECT_EQ(CaseFreeSortKey("COKE"), CaseFreeSortKey("coke"));
}

struct CaseChange {
    std::string text;
    std::string upper;
    std::string lower;
};

// Digits and punctuation are left alone, and the empty text stays empty.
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

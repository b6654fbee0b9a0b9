#include "platform/basic/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LeftCase {
    std::string text;
    std::size_t count;
    std::string expected;
};

// Characters are counted, not bytes: a cut never splits a UTF-8 character,
// and a stray Windows-1252 byte counts as one character.
TEST(LeftChars, TakesWholeCharactersFromTheStart) {
    const LeftCase cases[] = {
        {"", 5, ""},
        {"MILK", 0, ""},
        {"MILK", 2, "MI"},
        {"MILK", 4, "MILK"},
        {"MILK", 22, "MILK"},
        {"CAF\xC3\x89 NOIR", 4, "CAF\xC3\x89"},
        {"\xE2\x82\xAC" "12", 1, "\xE2\x82\xAC"},
        {"AB\xE9" "CD", 3, "AB\xE9"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 22, "ABCDEFGHIJKLMNOPQRSTUV"},
    };
    for (const LeftCase& c : cases) {
        EXPECT_EQ(basic::LeftChars(c.text, c.count), c.expected) << c.text << " " << c.count;
    }
}


// C0, DEL and a UTF-8 C1 control are controls; a lone Windows-1252 byte of
// the same value and every printable letter are not.
TEST(HoldsControlCharacter, FindsC0DelAndEncodedC1) {
    const struct {
        std::string text;
        bool control;
    } cases[] = {
        {"SPRITE", false},
        {"CAF\xC3\x89", false},
        {"CAF\xC9", false},
        {"TWO\x80", false},
        {std::string("SP\0RITE", 7), true},
        {"A\tB", true},
        {"A\x1B", true},
        {"A\x7F", true},
        {"A\xC2\x85", true},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(basic::HoldsControlCharacter(c.text), c.control) << c.text;
}

}  // namespace

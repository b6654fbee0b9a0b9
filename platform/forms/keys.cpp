/*
 * Turns SendKeys text into key strokes. ParseSendKeys reads modifier signs, parenthesised groups,
 * "~", "{...}" groups (through ParseBraces) and plain characters (through KeyForCharacter). Each
 * key found then gets its pending and group modifiers through WithModifiers, which works out the
 * typed character again from the US layout table. KeyByName looks names up in a fixed table and
 * also accepts F1 to F16.
 */
#include "platform/forms/keys.h"

#include <array>
#include <string>

#include "platform/basic/text_compare.h"
#include "platform/forms/errors.h"
#include "platform/forms/text_utf8.h"

namespace forms {
namespace {

// The keys of a US keyboard that type a character, with and without Shift.
struct CharacterKey {
    char plain;
    char shifted;
    int key_code;
};

// Pairs each non-letter character key with its shifted character and its key code. KeyForCharacter
// searches it by character, and CharacterFor by key code.
constexpr std::array<CharacterKey, 22> kCharacterKeys = {{
    {'1', '!', 49}, {'2', '@', 50}, {'3', '#', 51}, {'4', '$', 52}, {'5', '%', 53},
    {'6', '^', 54}, {'7', '&', 55}, {'8', '*', 56}, {'9', '(', 57}, {'0', ')', 48},
    {'-', '_', 189}, {'=', '+', 187}, {'[', '{', 219}, {']', '}', 221}, {'\\', '|', 220},
    {';', ':', 186}, {'\'', '"', 222}, {',', '<', 188}, {'.', '>', 190}, {'/', '?', 191},
    {'`', '~', 192}, {' ', ' ', vbKeySpace},
}};

struct NamedKey {
    std::string_view name;
    KeyStroke stroke;
};

// Several names map to one key. The third field is the character the key types, or 0 for keys that
// type none.
constexpr std::array<NamedKey, 33> kNamedKeys = {{
    {"BACKSPACE", {vbKeyBack, 0, 8}},
    {"BS", {vbKeyBack, 0, 8}},
    {"BKSP", {vbKeyBack, 0, 8}},
    {"BREAK", {3, 0, 0}},
    {"CAPSLOCK", {vbKeyCapital, 0, 0}},
    {"DELETE", {vbKeyDelete, 0, 0}},
    {"DEL", {vbKeyDelete, 0, 0}},
    {"DOWN", {vbKeyDown, 0, 0}},
    {"END", {vbKeyEnd, 0, 0}},
    {"ENTER", {vbKeyReturn, 0, 13}},
    {"ESC", {vbKeyEscape, 0, 27}},
    {"ESCAPE", {vbKeyEscape, 0, 27}},
    {"HELP", {vbKeyHelp, 0, 0}},
    {"HOME", {vbKeyHome, 0, 0}},
    {"INSERT", {vbKeyInsert, 0, 0}},
    {"INS", {vbKeyInsert, 0, 0}},
    {"LEFT", {vbKeyLeft, 0, 0}},
    {"NUMLOCK", {vbKeyNumlock, 0, 0}},
    {"PGDN", {vbKeyPageDown, 0, 0}},
    {"PGUP", {vbKeyPageUp, 0, 0}},
    {"PRTSC", {vbKeySnapshot, 0, 0}},
    {"RIGHT", {vbKeyRight, 0, 0}},
    {"SCROLLLOCK", {vbKeyScrollLock, 0, 0}},
    {"TAB", {vbKeyTab, 0, 9}},
    {"UP", {vbKeyUp, 0, 0}},
    {"ADD", {vbKeyAdd, 0, '+'}},
    {"SUBTRACT", {vbKeySubtract, 0, '-'}},
    {"MULTIPLY", {vbKeyMultiply, 0, '*'}},
    {"DIVIDE", {vbKeyDivide, 0, '/'}},
    {"DECIMAL", {vbKeyDecimal, 0, '.'}},
    {"SPACE", {vbKeySpace, 0, ' '}},
    {"PGDOWN", {vbKeyPageDown, 0, 0}},
    {"RETURN", {vbKeyReturn, 0, 13}},
}};

bool IsLetterKey(int key_code) { return key_code >= vbKeyA && key_code < vbKeyA + 26; }

// The character a character key types with the given modifiers.
int CharacterFor(int key_code, int shift) {
    // Alt types nothing. Ctrl types only on letters, giving 1 to 26: Ctrl+D, code 68, gives 4.
    if (shift & vbAltMask) return 0;
    if (shift & vbCtrlMask) return IsLetterKey(key_code) ? key_code - vbKeyA + 1 : 0;
    const bool shifted = (shift & vbShiftMask) != 0;
    // A letter's key code equals its capital's character code, so Shift keeps it and no Shift adds
    // 32: code 65 types 97, "a".
    if (IsLetterKey(key_code)) return shifted ? key_code : key_code + 32;
    for (const CharacterKey& key : kCharacterKeys) {
        if (key.key_code == key_code) return static_cast<unsigned char>(shifted ? key.shifted : key.plain);
    }
    return 0;
}

bool TypesCharacterByLayout(const KeyStroke& stroke) {
    if (stroke.key_code == 0) return false;
    if (IsLetterKey(stroke.key_code)) return true;
    for (const CharacterKey& key : kCharacterKeys) {
        if (key.key_code == stroke.key_code) return true;
    }
    return false;
}

// Modifiers from SendKeys on top of a key: a character key types what the
// key types with them held; Ctrl or Alt on a named key types nothing.
KeyStroke WithModifiers(KeyStroke stroke, int modifiers) {
    // A stroke with no modifiers, or with key 0 (a character outside ASCII), stays as it is.
    if (modifiers == 0 || stroke.key_code == 0) return stroke;
    stroke.shift |= modifiers;
    // For "^c", the stroke 67 with ascii 99 becomes Ctrl with ascii 3. For "+{LEFT}", only Shift
    // is added and ascii stays 0. For "^{ENTER}", the ascii 13 is dropped.
    if (TypesCharacterByLayout(stroke)) {
        stroke.ascii = CharacterFor(stroke.key_code, stroke.shift);
    } else if (modifiers & (vbCtrlMask | vbAltMask)) {
        stroke.ascii = 0;
    }
    return stroke;
}

// One "{...}" group starting at text[pos] == '{'; pos ends after the "}".
std::vector<KeyStroke> ParseBraces(std::string_view text, std::size_t& pos) {
    // The name is at least one character, so "{}}" names "}".
    const std::size_t close = text.find('}', pos + 2);
    // A "{" at the end of the text, or one with no later "}", raises InvalidProcedureCall.
    if (pos + 1 >= text.size() || close == std::string_view::npos) throw InvalidProcedureCall();
    std::string_view inside = text.substr(pos + 1, close - pos - 1);
    pos = close + 1;

    int count = 1;
    const std::size_t blank = inside.rfind(' ');
    // A blank at position 0 is part of the name, so "{ }" is not read as a count. "{LEFT 3}" gives
    // count 3 and the name LEFT.
    if (blank != std::string_view::npos && blank > 0) {
        const std::string_view digits = inside.substr(blank + 1);
        // At most four digits are allowed, so a count is 0 to 9999; a count of 0 yields no
        // strokes.
        if (digits.empty() || digits.size() > 4) throw InvalidProcedureCall();
        count = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') throw InvalidProcedureCall();
            count = count * 10 + (c - '0');
        }
        inside = inside.substr(0, blank);
    }

    KeyStroke stroke;
    std::size_t at = 0;
    if (const auto named = KeyByName(inside)) {
        stroke = *named;
    } else if (CharCount(inside) == 1) {
        stroke = KeyForCharacter(NextCodePoint(inside, at));
    } else {
        throw InvalidProcedureCall();
    }
    return std::vector<KeyStroke>(static_cast<std::size_t>(count), stroke);
}

}  // namespace

KeyStroke KeyForCharacter(char32_t character) {
    // These four come before the control-character range, so Tab (9), Backspace (8) and LF (10)
    // are not read as Ctrl+I, Ctrl+H and Ctrl+J.
    if (character == U'\r' || character == U'\n') return {vbKeyReturn, 0, 13};
    if (character == U'\t') return {vbKeyTab, 0, 9};
    if (character == U'\b') return {vbKeyBack, 0, 8};
    if (character == 27) return {vbKeyEscape, 0, 27};
    if (character >= 1 && character <= 26) {
        return {vbKeyA + static_cast<int>(character) - 1, vbCtrlMask, static_cast<int>(character)};
    }
    if (character >= U'a' && character <= U'z') {
        return {vbKeyA + static_cast<int>(character - U'a'), 0, static_cast<int>(character)};
    }
    if (character >= U'A' && character <= U'Z') {
        return {vbKeyA + static_cast<int>(character - U'A'), vbShiftMask, static_cast<int>(character)};
    }
    for (const CharacterKey& key : kCharacterKeys) {
        if (static_cast<char32_t>(key.plain) == character) return {key.key_code, 0, key.plain};
        if (static_cast<char32_t>(key.shifted) == character) {
            return {key.key_code, vbShiftMask, key.shifted};
        }
    }
    // A character no key types, such as a code point outside ASCII, keeps its code point with key
    // 0.
    return {0, 0, static_cast<int>(character)};
}

std::optional<KeyStroke> KeyByName(std::string_view name) {
    const std::string upper = basic::UCase(name);
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == upper) return key.stroke;
    }
    // Only "F" followed by one or two digits qualifies. F1 to F16 map onto consecutive codes from
    // vbKeyF1, while F0, F17 and F123 are not keys.
    if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F') {
        int number = 0;
        for (std::size_t i = 1; i < upper.size(); ++i) {
            if (upper[i] < '0' || upper[i] > '9') return std::nullopt;
            number = number * 10 + (upper[i] - '0');
        }
        if (number >= 1 && number <= 16) return KeyStroke{vbKeyF1 + number - 1, 0, 0};
    }
    return std::nullopt;
}

std::vector<KeyStroke> ParseSendKeys(std::string_view keys) {
    std::vector<KeyStroke> strokes;
    int pending = 0;       // modifiers waiting for their key
    int group = 0;         // modifiers of the open "( )" group
    bool in_group = false;

    auto add = [&](const std::vector<KeyStroke>& found) {
        for (const KeyStroke& stroke : found) strokes.push_back(WithModifiers(stroke, pending | group));
        pending = 0;
    };

    std::size_t pos = 0;
    while (pos < keys.size()) {
        const char c = keys[pos];
        if (c == '+' || c == '^' || c == '%') {
            pending |= c == '+' ? vbShiftMask : c == '^' ? vbCtrlMask : vbAltMask;
            ++pos;
        } else if (c == '(') {
            if (in_group) throw InvalidProcedureCall();
            in_group = true;
            // Modifiers typed just before "(" apply to every key inside the group: "%(ab)" sends A
            // and B with Alt, and neither types a character.
            group = pending;
            pending = 0;
            ++pos;
        } else if (c == ')') {
            // A ")" with modifiers still waiting for a key, as in "(a+)", is refused.
            if (!in_group || pending != 0) throw InvalidProcedureCall();
            in_group = false;
            group = 0;
            ++pos;
        } else if (c == '{') {
            add(ParseBraces(keys, pos));
        } else if (c == '}') {
            throw InvalidProcedureCall();
        } else if (c == '~') {
            add({KeyStroke{vbKeyReturn, 0, 13}});
            ++pos;
        } else {
            // Any other character, read as one code point from pos onward, is typed as
            // KeyForCharacter gives it.
            add({KeyForCharacter(NextCodePoint(keys, pos))});
        }
    }
    // A trailing "+", "^" or "%", or a "(" that is never closed, raises InvalidProcedureCall.
    if (pending != 0 || in_group) throw InvalidProcedureCall();
    return strokes;
}

}  // namespace forms

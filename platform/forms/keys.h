#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace forms {

// Windows virtual-key codes, as KeyDown and KeyUp receive them (VB's KeyCode).
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;
inline constexpr int vbKeyPause = 19;
inline constexpr int vbKeyCapital = 20;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeySnapshot = 44;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyHelp = 47;
inline constexpr int vbKey0 = 48;  // to vbKey0 + 9
inline constexpr int vbKeyA = 65;  // to vbKeyA + 25
inline constexpr int vbKeyNumpad0 = 96;  // to vbKeyNumpad0 + 9
inline constexpr int vbKeyMultiply = 106;
inline constexpr int vbKeyAdd = 107;
inline constexpr int vbKeySeparator = 108;
inline constexpr int vbKeySubtract = 109;
inline constexpr int vbKeyDecimal = 110;
inline constexpr int vbKeyDivide = 111;
inline constexpr int vbKeyF1 = 112;  // to vbKeyF1 + 15
inline constexpr int vbKeyNumlock = 144;
inline constexpr int vbKeyScrollLock = 145;

// The Shift argument of KeyDown and KeyUp.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// Ctrl+A, which selects the whole text of an edit field.
inline constexpr bool IsSelectAllKey(int key_code, int shift) { return key_code == vbKeyA && shift == vbCtrlMask; }

// One key stroke: the key (KeyCode), the modifiers held (Shift), and the
// character it types (KeyAscii; 0 for keys that type none, such as Delete or
// F1). A character outside ASCII is typed as its code point, with key 0.
struct KeyStroke {
    int key_code = 0;
    int shift = 0;
    int ascii = 0;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// The key stroke that types `character` on a US keyboard: "A" is Shift+A,
// "*" is Shift+8, Chr(4) is Ctrl+D, CR or LF is Enter.
KeyStroke KeyForCharacter(char32_t character);

// A key by its SendKeys name ("ENTER", "{ENTER}" without the braces, "F12",
// "DEL", and the numeric-pad "ADD", "SUBTRACT", "MULTIPLY", "DIVIDE");
// letter case does not matter.
std::optional<KeyStroke> KeyByName(std::string_view name);

// VB's SendKeys text as key strokes: plain characters; "+", "^", "%" for
// Shift, Ctrl and Alt on the next key or on a "( )" group; "~" for Enter;
// "{NAME}" and "{NAME count}"; "{+}", "{^}", "{%}", "{~}", "{(}", "{)}",
// "{{}" and "{}}" for those characters. A text VB would refuse raises error 5.
std::vector<KeyStroke> ParseSendKeys(std::string_view keys);

}  // namespace forms

/*
 * Turns a Qt key event into a forms key stroke: a key code, a Shift/Ctrl/Alt mask and the
 * character typed. StrokeFromKeyEvent builds the mask once and then tries three sources in order,
 * and the first match wins. Numeric-pad keys come first, but only when the event carries the
 * keypad modifier. The named-key table and the function keys come next, and the typed character
 * comes last. So a pad 7 gets its numpad code before the character path could give it the main
 * 7's. Nothing comes back only when the event has no text and its key lies outside A to Z.
 */
#include "gui/qt_keys.h"

#include <array>

namespace gui {
namespace {

// One table row: the Qt key, the forms key code it becomes, and the character it types, with 0
// where it types none.
struct KeyCodeOf {
    int qt_key;
    int key_code;
    int ascii;
};

// Keys that type no character, or whose character is fixed whatever the layout.
constexpr std::array<KeyCodeOf, 26> kNamedKeys = {{
    {Qt::Key_Backspace, forms::vbKeyBack, 8},
    {Qt::Key_Tab, forms::vbKeyTab, 9},
    {Qt::Key_Backtab, forms::vbKeyTab, 9},
    {Qt::Key_Return, forms::vbKeyReturn, 13},
    {Qt::Key_Enter, forms::vbKeyReturn, 13},
    {Qt::Key_Escape, forms::vbKeyEscape, 27},
    {Qt::Key_Shift, forms::vbKeyShift, 0},
    {Qt::Key_Control, forms::vbKeyControl, 0},
    {Qt::Key_Alt, forms::vbKeyMenu, 0},
    {Qt::Key_Pause, forms::vbKeyPause, 0},
    {Qt::Key_CapsLock, forms::vbKeyCapital, 0},
    {Qt::Key_PageUp, forms::vbKeyPageUp, 0},
    {Qt::Key_PageDown, forms::vbKeyPageDown, 0},
    {Qt::Key_End, forms::vbKeyEnd, 0},
    {Qt::Key_Home, forms::vbKeyHome, 0},
    {Qt::Key_Left, forms::vbKeyLeft, 0},
    {Qt::Key_Up, forms::vbKeyUp, 0},
    {Qt::Key_Right, forms::vbKeyRight, 0},
    {Qt::Key_Down, forms::vbKeyDown, 0},
    {Qt::Key_Print, forms::vbKeySnapshot, 0},
    {Qt::Key_Insert, forms::vbKeyInsert, 0},
    {Qt::Key_Delete, forms::vbKeyDelete, 0},
    {Qt::Key_Help, forms::vbKeyHelp, 0},
    {Qt::Key_NumLock, forms::vbKeyNumlock, 0},
    {Qt::Key_ScrollLock, forms::vbKeyScrollLock, 0},
    {Qt::Key_Space, forms::vbKeySpace, ' '},
}};

// The numeric pad's own keys.
constexpr std::array<KeyCodeOf, 5> kPadKeys = {{
    {Qt::Key_Asterisk, forms::vbKeyMultiply, '*'},
    {Qt::Key_Plus, forms::vbKeyAdd, '+'},
    {Qt::Key_Minus, forms::vbKeySubtract, '-'},
    {Qt::Key_Slash, forms::vbKeyDivide, '/'},
    {Qt::Key_Period, forms::vbKeyDecimal, '.'},
}};

// Each Qt modifier sets its own bit, and no other modifier is carried over, so Ctrl+Shift gives
// vbShiftMask | vbCtrlMask.
int ShiftMask(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= forms::vbShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= forms::vbCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= forms::vbAltMask;
    return shift;
}

// Qt numbers the digit keys consecutively, and the numpad codes are offset the same way. So
// Qt::Key_7 gives vbKeyNumpad0 + 7 with the character '7'. Unlike the named keys, Ctrl or Alt does
// not clear the character here.
std::optional<forms::KeyStroke> PadStroke(int key, int shift) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int digit = key - Qt::Key_0;
        return forms::KeyStroke{forms::vbKeyNumpad0 + digit, shift, '0' + digit};
    }
    for (const KeyCodeOf& pad : kPadKeys) {
        if (pad.qt_key == key) return forms::KeyStroke{pad.key_code, shift, pad.ascii};
    }
    return std::nullopt;
}

// Qt reports Shift+Tab as Key_Backtab; it becomes Tab with the Shift bit forced on, so the model
// sees Shift+Tab even when the modifiers lacked Shift.
std::optional<forms::KeyStroke> NamedStroke(int key, int shift) {
    for (const KeyCodeOf& named : kNamedKeys) {
        if (named.qt_key != key) continue;
        if (key == Qt::Key_Backtab) shift |= forms::vbShiftMask;
        // Ctrl or Alt drops the character: Ctrl+Return gives vbKeyReturn with character 0.
        const int ascii = (shift & (forms::vbCtrlMask | forms::vbAltMask)) ? 0 : named.ascii;
        return forms::KeyStroke{named.key_code, shift, ascii};
    }
    // Function keys map by offset, so F5 becomes vbKeyF1 + 4, and they never type a character.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16) {
        return forms::KeyStroke{forms::vbKeyF1 + (key - Qt::Key_F1), shift, 0};
    }
    return std::nullopt;
}

// A key that types a character: the character decides (so a scanner or a
// card reader types exactly what it sends, Ctrl+D as Chr(4) included); the
// key code is that of the US key for it.
std::optional<forms::KeyStroke> CharacterStroke(const QKeyEvent& event, int shift) {
    const QString text = event.text();
    if (text.isEmpty()) {
        // Ctrl or Alt with a letter may come without text.
        const int key = event.key();
        if (key < Qt::Key_A || key > Qt::Key_Z) return std::nullopt;
        // Alt outranks Ctrl. Ctrl+D gives 'D' - 'A' + 1 = 4 (Chr(4)); Alt+Ctrl+D and a bare letter
        // give 0. The key code is vbKeyA + 3 in each case.
        const int ascii = (shift & forms::vbAltMask) ? 0 : (shift & forms::vbCtrlMask) ? key - Qt::Key_A + 1 : 0;
        return forms::KeyStroke{forms::vbKeyA + (key - Qt::Key_A), shift, ascii};
    }
    // Only the first code point of the text counts. The event's modifiers are ORed into whatever
    // shift the character's own stroke carries.
    const char32_t character = text.toUcs4().value(0);
    forms::KeyStroke stroke = forms::KeyForCharacter(character);
    stroke.shift |= shift;
    // Alt clears the character but Ctrl keeps it, so a Ctrl+D that arrives as text types Chr(4).
    if (shift & forms::vbAltMask) stroke.ascii = 0;
    return stroke;
}

}  // namespace

std::optional<forms::KeyStroke> StrokeFromKeyEvent(const QKeyEvent& event) {
    const int shift = ShiftMask(event.modifiers());
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (auto pad = PadStroke(key, shift)) return pad;
    }
    if (auto named = NamedStroke(key, shift)) return named;
    return CharacterStroke(event, shift);
}

}  // namespace gui

// Qt key events as the key strokes VB handlers expect.
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "gui/qt_keys.h"
#include "platform/forms/keys.h"

namespace {

// One row of the table: the key, modifiers and text a QKeyEvent carries, the stroke expected back,
// and a name printed with any failure.
struct KeyCase {
    const char* name;
    int qt_key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    forms::KeyStroke expected;
};

TEST(QtKeysTest, KeyEventsBecomeWindowsKeyCodesShiftMasksAndCharacters) {
    using namespace forms;
    // The main-row 7 gives 55 while the keypad 7 gives vbKeyNumpad0 + 7 with the same character.
    // Ctrl+D arrives as the text QChar(4) and gives vbKeyA + 3 with vbCtrlMask. An Alt letter
    // gives character 0 though its text is "x". An accented letter gives key code 0 and only its
    // character 0xE9.
    const KeyCase cases[] = {
        {"digit", Qt::Key_7, Qt::NoModifier, "7", {55, 0, '7'}},
        {"pad digit", Qt::Key_7, Qt::KeypadModifier, "7", {vbKeyNumpad0 + 7, 0, '7'}},
        {"pad star", Qt::Key_Asterisk, Qt::KeypadModifier, "*", {vbKeyMultiply, 0, '*'}},
        {"main star", Qt::Key_Asterisk, Qt::ShiftModifier, "*", {56, vbShiftMask, '*'}},
        {"pad point", Qt::Key_Period, Qt::KeypadModifier, ".", {vbKeyDecimal, 0, '.'}},
        {"pad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {vbKeyReturn, 0, 13}},
        {"enter", Qt::Key_Return, Qt::NoModifier, "\r", {vbKeyReturn, 0, 13}},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", {vbKeyA, vbShiftMask, 'A'}},
        {"small", Qt::Key_A, Qt::NoModifier, "a", {vbKeyA, 0, 'a'}},
        {"scanner Ctrl+D", Qt::Key_D, Qt::ControlModifier, QString(QChar(4)), {vbKeyA + 3, vbCtrlMask, 4}},
        {"card track end", Qt::Key_Question, Qt::ShiftModifier, "?", {191, vbShiftMask, '?'}},
        {"card track start", Qt::Key_Semicolon, Qt::NoModifier, ";", {186, 0, ';'}},
        {"delete", Qt::Key_Delete, Qt::NoModifier, "", {vbKeyDelete, 0, 0}},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", {vbKeyBack, 0, 8}},
        {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", {vbKeyEscape, 0, 27}},
        {"shift tab", Qt::Key_Backtab, Qt::ShiftModifier, "", {vbKeyTab, vbShiftMask, 9}},
        {"F12", Qt::Key_F12, Qt::NoModifier, "", {vbKeyF1 + 11, 0, 0}},
        {"arrow", Qt::Key_Down, Qt::NoModifier, "", {vbKeyDown, 0, 0}},
        {"alt letter", Qt::Key_X, Qt::AltModifier, "x", {vbKeyA + 23, vbAltMask, 0}},
        {"accented", Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"), {0, 0, 0xE9}},
    };
    // Each case becomes a key-press event and all three fields are compared. ASSERT_TRUE ends the
    // test at the first case that yields no stroke, since the lines after it would dereference an
    // empty optional.
    for (const KeyCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qt_key, c.modifiers, c.text);
        const std::optional<KeyStroke> stroke = gui::StrokeFromKeyEvent(event);
        ASSERT_TRUE(stroke.has_value()) << c.name;
        EXPECT_EQ(stroke->key_code, c.expected.key_code) << c.name;
        EXPECT_EQ(stroke->shift, c.expected.shift) << c.name;
        EXPECT_EQ(stroke->ascii, c.expected.ascii) << c.name;
    }
}

// A key with no Windows code yields an empty optional, not a zero stroke.
TEST(QtKeysTest, KeysWindowsHasNoCodeForGiveNothing) {
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_VolumeUp, Qt::NoModifier);
    EXPECT_FALSE(gui::StrokeFromKeyEvent(event).has_value());
}

}  // namespace

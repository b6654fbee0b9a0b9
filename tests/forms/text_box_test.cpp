/*
 * Tests TextBox behaviour on an EntryForm that traces its Change events. The tests cover when
 * Change is raised and how it nests, how SelStart, SelLength and SelText are clamped and count
 * characters, and MaxLength, Locked and PasswordChar. A table of cases shows how typed and editing
 * keys change the text and the selection. SelectAllTest checks that Ctrl+A selects the whole text
 * of a text box or a combo box unless a KeyDown handler clears the key code. Tests that type or
 * send keys show the form first, while those that only set properties from code do not.
 */
#include "forms_fixture.h"

using forms::TextBox;

namespace {

class TextBoxTest : public FormsTest {
protected:
    EntryForm form{app, trace};
};

TEST_F(TextBoxTest, ChangeRunsForCodeChangesButNotForTheSameText) {
    form.info.SetText("12");
    // Setting the same text a second time raises no Change, but setting it to empty does, which is
    // traced as "info_Change " with nothing after the space.
    form.info.SetText("12");
    form.info.SetText("");
    EXPECT_EQ(trace, (Trace{"info_Change 12", "info_Change "}));
}

TEST_F(TextBoxTest, ChangeHandlerThatChangesTheTextAgainRunsNested) {
    // A handler that empties its own box, as the password box does.
    form.Text2.Change = [&] {
        trace.push_back("Text2_Change " + form.Text2.Text());
        if (!form.Text2.Text().empty()) form.Text2.SetText("");
        trace.push_back("Text2_Change end");
    };
    // The handler empties its own box, so a second Change runs inside the first one, and both
    // "end" entries come after the inner handler's empty-text entry.
    form.Text2.SetText("1234");
    EXPECT_EQ(trace, (Trace{"Text2_Change 1234", "Text2_Change ", "Text2_Change end",
                            "Text2_Change end"}));
    EXPECT_EQ(form.Text2.Text(), "");
}

TEST_F(TextBoxTest, SettingTextPutsTheCaretAtTheStart) {
    form.info.SetText("abc");
    form.info.SetSelStart(2);
    // New text moves the caret to 0 and clears the selection, whatever SelStart was before.
    form.info.SetText("wxyz");
    EXPECT_EQ(form.info.SelStart(), 0);
    EXPECT_EQ(form.info.SelLength(), 0);
}

TEST_F(TextBoxTest, SelectionIsClampedAndNegativeValuesAreRefused) {
    form.info.SetText("hello");
    form.info.SetSelStart(3);
    // SelLength is cut to what follows SelStart: in "hello" with a start of 3 only 2 characters
    // remain, "lo". A start of 99 is clamped to the length, 5, and the selection drops to 0. A
    // negative length throws error 380 and is not clamped.
    form.info.SetSelLength(10);
    EXPECT_EQ(form.info.SelStart(), 3);
    EXPECT_EQ(form.info.SelLength(), 2);
    EXPECT_EQ(form.info.SelText(), "lo");
    form.info.SetSelStart(99);
    EXPECT_EQ(form.info.SelStart(), 5);
    EXPECT_EQ(form.info.SelLength(), 0);
    try {
        form.info.SetSelLength(-1);
        FAIL() << "a negative SelLength was taken";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.number(), 380);
    }
}

TEST_F(TextBoxTest, SelTextReplacesTheSelectionAndRaisesChange) {
    form.info.SetText("12*3");
    trace.clear();
    form.info.SetSelStart(2);
    form.info.SetSelLength(1);
    // Replacing the selected "*" with "x" puts the caret just after the insertion, at 3, and
    // raises exactly one Change.
    form.info.SetSelText("x");
    EXPECT_EQ(form.info.Text(), "12x3");
    EXPECT_EQ(form.info.SelStart(), 3);
    EXPECT_EQ(trace, (Trace{"info_Change 12x3"}));
}

TEST_F(TextBoxTest, PositionsCountCharactersNotBytes) {
    // Positions count characters, so a start of 3 and a length of 1 select the whole é even where
    // the string stores it in more than one byte.
    form.info.SetText("café au lait");
    form.info.SetSelStart(3);
    form.info.SetSelLength(1);
    EXPECT_EQ(form.info.SelText(), "é");
    form.info.SetSelText("E");
    EXPECT_EQ(form.info.Text(), "cafE au lait");
}

TEST_F(TextBoxTest, MaxLengthStopsTypingAndTruncatesTextFromCode) {
    form.Show();
    form.info.SetMaxLength(4);
    // Only the first four of the six characters are taken, and TypeInto still reports success.
    ASSERT_TRUE(forms::TypeInto(form.info, "123456"));
    EXPECT_EQ(form.info.Text(), "1234");
    // A selection makes room: typing over it is allowed.
    form.info.SelectAll();
    // With all four characters selected, the typed 9 replaces them, so a full box still accepts a
    // key.
    ASSERT_TRUE(forms::TypeText(app, "9"));
    EXPECT_EQ(form.info.Text(), "9");
    // Text set from code is cut down to MaxLength and is not refused.
    form.info.SetText("abcdefgh");
    EXPECT_EQ(form.info.Text(), "abcd");
}

TEST_F(TextBoxTest, LockedBoxIgnoresEditingKeysButNotCode) {
    form.Show();
    form.info.SetText("77");
    form.info.SetLocked(true);
    trace.clear();
    // Typing, BACKSPACE, HOME and DEL all leave "77", while SetText from code still changes the
    // locked box.
    ASSERT_TRUE(forms::TypeInto(form.info, "5"));
    app.SendKeys("{BACKSPACE}{HOME}{DEL}");
    app.DoEvents();
    EXPECT_EQ(form.info.Text(), "77");
    form.info.SetText("8");
    EXPECT_EQ(form.info.Text(), "8");
}

TEST_F(TextBoxTest, PasswordCharHidesTheTextAndCanChangeAtRunTime) {
    form.Text2.SetText("4711");
    EXPECT_EQ(form.Text2.DisplayText(), "4711");
    // DisplayText shows one password character for each character while Text keeps the real value;
    // an empty PasswordChar shows the text again.
    form.Text2.SetPasswordChar("*");
    EXPECT_EQ(form.Text2.DisplayText(), "****");
    EXPECT_EQ(form.Text2.Text(), "4711");
    form.Text2.SetPasswordChar("");
    EXPECT_EQ(form.Text2.DisplayText(), "4711");
}

// One editing case: the starting text and selection, the keys sent, and the text, caret and
// selection length expected after DoEvents; name labels the generated test.
struct EditCase {
    const char* name;
    const char* start_text;
    int sel_start;
    int sel_length;
    const char* keys;
    const char* text;
    int result_start;
    int result_length;
};

class TextBoxEditing : public TextBoxTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextBoxEditing, KeysEditTheTextAsAnEditControlDoes) {
    const EditCase& c = GetParam();
    form.Show();
    form.info.SetText(c.start_text);
    ASSERT_TRUE(form.info.TrySetFocus());
    // The selection is set after TrySetFocus, so the keys act on the case's own selection.
    form.info.SetSelStart(c.sel_start);
    form.info.SetSelLength(c.sel_length);
    app.SendKeys(c.keys);
    app.DoEvents();
    EXPECT_EQ(form.info.Text(), c.text);
    EXPECT_EQ(form.info.SelStart(), c.result_start);
    EXPECT_EQ(form.info.SelLength(), c.result_length);
}

// For example, "1234" with start 1 and length 2 selects "23", and typing x replaces it to give
// "1x4" with the caret at 2. BACKSPACE with a selection deletes the selection and not the
// character before the caret, and ENTER and Ctrl+D add nothing to a single-line box. The lambda
// names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextBoxEditing,
    ::testing::Values(
        EditCase{"TypeAtCaret", "1234", 2, 0, "x", "12x34", 3, 0},
        EditCase{"TypeOverSelection", "1234", 1, 2, "x", "1x4", 2, 0},
        EditCase{"BackspaceBeforeCaret", "1234", 2, 0, "{BS}", "134", 1, 0},
        EditCase{"BackspaceAtStartDoesNothing", "1234", 0, 0, "{BS}", "1234", 0, 0},
        EditCase{"BackspaceDeletesSelection", "1234", 1, 2, "{BS}", "14", 1, 0},
        EditCase{"DeleteAfterCaret", "1234", 2, 0, "{DEL}", "124", 2, 0},
        EditCase{"DeleteAtEndDoesNothing", "1234", 4, 0, "{DEL}", "1234", 4, 0},
        EditCase{"HomeThenShiftEndSelectsAll", "1234", 2, 0, "{HOME}+{END}", "1234", 0, 4},
        EditCase{"EndThenShiftHomeSelectsAll", "1234", 1, 0, "{END}+{HOME}", "1234", 0, 4},
        EditCase{"ShiftLeftGrowsSelection", "1234", 3, 0, "+{LEFT}+{LEFT}", "1234", 1, 2},
        EditCase{"RightCollapsesSelection", "1234", 1, 2, "{RIGHT}", "1234", 3, 0},
        EditCase{"EnterTypesNothingInASingleLineBox", "12", 2, 0, "{ENTER}", "12", 2, 0},
        EditCase{"CtrlDTypesNothing", "12", 2, 0, "^d", "12", 2, 0},
        EditCase{"ShiftTypesCapitals", "", 0, 0, "+a+(bc)d", "ABCd", 4, 0}),
    [](const ::testing::TestParamInfo<EditCase>& param) { return param.param.name; });

}  // namespace

namespace {

// Ctrl+A selects the whole text, so what is typed next replaces it; a
// handler that gives the key a meaning of its own (KeyCode 0) keeps it.
class SelectAllTest : public FormsTest {
protected:
    EntryForm form{app, trace};
    forms::ComboBox Combo1{form, "Combo1"};
    const forms::KeyStroke ctrl_a{forms::vbKeyA, forms::vbCtrlMask, 1};
};

TEST_F(SelectAllTest, CtrlAThenTypingReplacesTheWholeText) {
    form.Show();
    form.info.SetText("GROUP6");
    // TypeInto with empty text types nothing and is used so that the box is the target when
    // PressKey sends Ctrl+A through the app.
    ASSERT_TRUE(forms::TypeInto(form.info, ""));
    form.info.SetSelStart(3);
    // From a caret at 3, Ctrl+A selects all 6 characters of "GROUP6" from 0, so BAKERY then
    // replaces the whole text.
    ASSERT_TRUE(forms::PressKey(app, ctrl_a));
    EXPECT_EQ(form.info.SelStart(), 0);
    EXPECT_EQ(form.info.SelLength(), 6);
    ASSERT_TRUE(forms::TypeInto(form.info, "BAKERY"));
    EXPECT_EQ(form.info.Text(), "BAKERY");

    Combo1.SetText("12");
    ASSERT_TRUE(forms::TypeInto(Combo1, ""));
    // Ctrl+A selects the combo's "12" in the same way, so typing 1 leaves just "1".
    ASSERT_TRUE(forms::PressKey(app, ctrl_a));
    ASSERT_TRUE(forms::TypeInto(Combo1, "1"));
    EXPECT_EQ(Combo1.Text(), "1");
}

TEST_F(SelectAllTest, AKeyDownHandlerThatTakesCtrlAKeepsIt) {
    form.Show();
    form.info.KeyDown = [](int& key_code, int shift) {
        // Setting key_code to 0 stops the select-all; the caret stays at 6 with nothing selected,
        // so X is appended.
        if (key_code == forms::vbKeyA && shift == forms::vbCtrlMask) key_code = 0;
    };
    form.info.SetText("GROUP6");
    ASSERT_TRUE(forms::TypeInto(form.info, ""));
    form.info.SetSelStart(6);
    ASSERT_TRUE(forms::PressKey(app, ctrl_a));
    EXPECT_EQ(form.info.SelLength(), 0);
    ASSERT_TRUE(forms::TypeInto(form.info, "X"));
    EXPECT_EQ(form.info.Text(), "GROUP6X");
}

}  // namespace

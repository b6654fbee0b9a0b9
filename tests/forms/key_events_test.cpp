/*
 * Tests key events on the focused info box. SetUp shows the form, focuses info and clears the
 * trace, so each test sees only its own keys. A key raises KeyDown, then KeyPress, then the box's
 * Change, then KeyUp. With KeyPreview the form hears each of these before the control. SendKeys
 * queues keys and DoEvents delivers them, while helpers such as TypeText deliver them at once.
 */
#include "forms_fixture.h"

namespace {

class KeyEventsTest : public FormsTest {
protected:
    void SetUp() override {
        form.Show();
        ASSERT_TRUE(form.info.TrySetFocus());
        trace.clear();
    }
    EntryForm form{app, trace};
};

TEST_F(KeyEventsTest, KeyPreviewLetsTheFormSeeEachKeyFirst) {
    form.SetKeyPreview(true);
    ASSERT_TRUE(forms::TypeText(app, "7"));
    // "7" gives 55 as both key code and character. Form_KeyUp already sees info=7, so the box has
    // taken the key before KeyUp.
    EXPECT_EQ(trace, (Trace{"Form_KeyDown 55 0", "info_KeyDown 55 0", "Form_KeyPress 55",
                            "info_KeyPress 55", "info_Change 7", "Form_KeyUp 55 info=7",
                            "info_KeyUp 55"}));
}

TEST_F(KeyEventsTest, WithoutKeyPreviewTheFormSeesNoKeys) {
    ASSERT_TRUE(forms::TypeText(app, "7"));
    EXPECT_EQ(trace, (Trace{"info_KeyDown 55 0", "info_KeyPress 55", "info_Change 7", "info_KeyUp 55"}));
}

TEST_F(KeyEventsTest, FormKeyUpComesAfterTheBoxHasTakenTheNumericPadStar) {
    form.SetKeyPreview(true);
    form.info.SetText("12");
    form.info.SetSelStart(2);
    std::string seen_by_key_up;
    form.on_form_key_up = [&](int& key_code, int) {
        if (key_code == forms::vbKeyMultiply) seen_by_key_up = form.info.Text();
    };
    // The queued key takes effect only once DoEvents runs. With the caret after "12", the star
    // lands at the end.
    app.SendKeys("{MULTIPLY}");
    app.DoEvents();
    EXPECT_EQ(seen_by_key_up, "12*");
}

TEST_F(KeyEventsTest, KeyPressCanCancelOrChangeTheKey) {
    // "a-b1" becomes A, then nothing, then B, then 1, so a zero character is dropped and a changed
    // one is inserted as changed.
    form.on_info_key_press = [](int& key_ascii) {
        if (key_ascii == '-') key_ascii = 0;                            // refused
        if (key_ascii >= 'a' && key_ascii <= 'z') key_ascii -= 'a' - 'A';  // upper case
    };
    ASSERT_TRUE(forms::TypeText(app, "a-b1"));
    EXPECT_EQ(form.info.Text(), "AB1");
}

TEST_F(KeyEventsTest, FormKeyPressCancellingKeepsTheKeyFromTheControl) {
    // A zero set by the form's KeyPress, which runs first under KeyPreview, keeps the key from the
    // box.
    struct CancellingForm : EntryForm {
        using EntryForm::EntryForm;
        void Form_KeyPress(int& key_ascii) override { key_ascii = 0; }
    };
    CancellingForm other(app, trace);
    other.SetKeyPreview(true);
    other.Show();
    ASSERT_TRUE(forms::TypeInto(other.info, "5"));
    EXPECT_EQ(other.info.Text(), "");
}

TEST_F(KeyEventsTest, EnterAndCtrlDReachKeyPressWithTheirCodes) {
    std::vector<int> codes;
    form.on_info_key_press = [&](int& key_ascii) { codes.push_back(key_ascii); };
    // Enter arrives as 13, Ctrl+D as 4, and the ~ of SendKeys as Enter again. None of them adds
    // text to the box.
    app.SendKeys("{ENTER}^d~");
    app.DoEvents();
    EXPECT_EQ(codes, (std::vector<int>{13, 4, 13}));
    EXPECT_EQ(form.info.Text(), "");
}

TEST_F(KeyEventsTest, KeyUpGoesToTheControlThatHasTheFocusByThen) {
    // Enter in info moves on to Text2, as a handler may do.
    form.on_info_key_press = [&](int& key_ascii) {
        if (key_ascii == 13) form.Text2.SetFocus();
    };
    form.Text2.KeyUp = [&](int& key_code, int) { trace.push_back("Text2_KeyUp " + std::to_string(key_code)); };
    // KeyByName gives an optional, taken here as present. KeyUp follows the focus, which moved to
    // Text2 during KeyPress.
    ASSERT_TRUE(forms::PressKey(app, *forms::KeyByName("ENTER")));
    EXPECT_EQ(trace.back(), "Text2_KeyUp 13");
    EXPECT_TRUE(form.Text2.HasFocus());
}

TEST_F(KeyEventsTest, DeleteRaisesKeyDownAndEditsBeforeKeyUp) {
    form.SetKeyPreview(true);
    form.info.SetText("12");
    trace.clear();
    app.SendKeys("{DEL}");
    app.DoEvents();
    // Delete raises no KeyPress. It removes the first character, leaving "2", before the KeyUp
    // events run.
    EXPECT_EQ(trace, (Trace{"Form_KeyDown 46 0", "info_KeyDown 46 0", "info_Change 2",
                            "Form_KeyUp 46 info=2", "info_KeyUp 46"}));
}

TEST_F(KeyEventsTest, TabMovesAlongTheTabOrderSkippingControlsThatCannotTakeTheFocus) {
    // Text2 is disabled and Command1(0) is hidden, so Tab from info lands on Command1(1), and
    // Shift+Tab skips both on the way back.
    form.Text2.SetEnabled(false);
    form.Command1(0).SetVisible(false);
    app.SendKeys("{TAB}");
    app.DoEvents();
    EXPECT_TRUE(form.Command1(1).HasFocus());
    app.SendKeys("+{TAB}");
    app.DoEvents();
    EXPECT_TRUE(form.info.HasFocus());
}

TEST_F(KeyEventsTest, ExplicitTabIndexDecidesTheOrder) {
    // With Check1 at 0 and info at 1, info comes next after Check1 whatever their order as
    // members.
    form.Check1.SetTabIndex(0);
    form.info.SetTabIndex(1);
    ASSERT_TRUE(form.Check1.TrySetFocus());
    app.SendKeys("{TAB}");
    app.DoEvents();
    EXPECT_TRUE(form.info.HasFocus());
}

TEST_F(KeyEventsTest, EnterOrSpaceOnAFocusedButtonClicksIt) {
    ASSERT_TRUE(form.Command1(5).TrySetFocus());
    trace.clear();
    // Enter and a space each click the focused button once.
    app.SendKeys("{ENTER} ");
    app.DoEvents();
    EXPECT_EQ(trace, (Trace{"Command1_Click 5", "Command1_Click 5"}));
}

}  // namespace

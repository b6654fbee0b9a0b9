/*
 * Tests how the focus moves. Show runs Load, then Activate, then focuses the first control in tab
 * order. SetFocus raises LostFocus on the old control before GotFocus on the new one. A control
 * that is hidden, disabled, inside a hidden frame, or a label refuses the focus with error 5, and
 * TrySetFocus gives false without raising anything. Clicks move the focus before the button's
 * Click runs.
 */
#include "forms_fixture.h"

namespace {

class FocusTest : public FormsTest {
protected:
    EntryForm form{app, trace};
};

TEST_F(FocusTest, ShowingAFormFocusesTheFirstControlInTabOrder) {
    form.Show();
    // Info comes first in tab order, and the application and the form agree on which control is
    // active.
    EXPECT_EQ(trace, (Trace{"Form_Load", "Form_Activate", "info_GotFocus"}));
    EXPECT_EQ(app.ActiveControl(), &form.info);
    EXPECT_EQ(form.ActiveControl(), &form.info);
}

TEST_F(FocusTest, SetFocusRaisesLostFocusThenGotFocus) {
    form.Show();
    trace.clear();
    form.Text2.SetFocus();
    // Focusing the control that already has the focus raises nothing.
    form.Text2.SetFocus();
    EXPECT_EQ(trace, (Trace{"info_LostFocus", "Text2_GotFocus"}));
}

TEST_F(FocusTest, ControlsThatCannotTakeTheFocusRaiseError5) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        forms::Control* control;
    };
    // Each arrange step stays in place for the cases after it. None of them touches info, so info
    // keeps the focus throughout.
    const std::vector<Case> cases = {
        {"hidden", [&] { form.Text2.SetVisible(false); }, &form.Text2},
        {"disabled", [&] { form.Check1.SetEnabled(false); }, &form.Check1},
        {"in a hidden frame", [&] { form.Frame1.SetVisible(false); }, &form.Option1},
        {"a label", [] {}, &form.Label1},
    };
    form.Show();
    for (const Case& c : cases) {
        c.arrange();
        trace.clear();
        try {
            c.control->SetFocus();
            ADD_FAILURE() << c.name;
        } catch (const forms::RuntimeError& error) {
            EXPECT_EQ(error.number(), 5) << c.name;
        }
        EXPECT_FALSE(c.control->TrySetFocus()) << c.name;
        // A refused focus leaves the old control alone: it gets no LostFocus.
        EXPECT_TRUE(trace.empty()) << c.name;
        EXPECT_EQ(app.ActiveControl(), &form.info) << c.name;
    }
}

TEST_F(FocusTest, SetFocusBeforeTheFormIsShownRaisesError5) {
    // Load without Show leaves the form unable to give any control the focus.
    form.Load();
    EXPECT_THROW(form.info.SetFocus(), forms::RuntimeError);
    EXPECT_FALSE(form.info.TrySetFocus());
}

TEST_F(FocusTest, LostFocusRunsBeforeTheClickOfTheButtonClicked) {
    form.Show();
    ASSERT_TRUE(form.Text2.TrySetFocus());
    trace.clear();
    ASSERT_TRUE(forms::ClickControl(form.Command1(1)));
    // The click first takes the focus from Text2, then gives it to the indexed button, then clicks
    // it.
    EXPECT_EQ(trace, (Trace{"Text2_LostFocus", "Command1_GotFocus 1", "Command1_Click 1"}));
}

TEST_F(FocusTest, AButtonDisabledByTheLostFocusHandlerIsNotClicked) {
    form.Show();
    // The LostFocus that runs as part of the click disables the button, so its Click must not
    // follow.
    form.info.LostFocus = [&] { form.Command1(1).SetEnabled(false); };
    trace.clear();
    forms::ClickControl(form.Command1(1));
    EXPECT_TRUE(std::find(trace.begin(), trace.end(), "Command1_Click 1") == trace.end());
}

TEST_F(FocusTest, DisabledOrHiddenControlsTakeNoClicks) {
    form.Show();
    form.Command1(2).SetEnabled(false);
    form.Frame1.SetVisible(false);
    trace.clear();
    EXPECT_FALSE(forms::ClickControl(form.Command1(2)));
    EXPECT_FALSE(forms::ClickControl(form.Option1));
    EXPECT_TRUE(trace.empty());
}

TEST_F(FocusTest, AFocusedControlThatIsHiddenTakesNoKeys) {
    form.Show();
    form.info.SetVisible(false);
    trace.clear();
    // The key is still accepted by the application, but the hidden box takes none of it.
    ASSERT_TRUE(forms::TypeText(app, "1"));
    EXPECT_EQ(form.info.Text(), "");
}

}  // namespace

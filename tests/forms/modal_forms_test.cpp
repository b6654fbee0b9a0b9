/*
 * Tests modal and modeless forms using the main EntryForm and two MenuForm instances, all of which
 * write the events they raise into the shared trace. A modal Show is driven by the actions queued
 * on the dialogs fixture, which run in turn while a modal form is up, so a test can click a form's
 * keys or unload the form and then check the order of events. SetUp shows the main form and then
 * clears the trace, so each expected trace starts with the test's own first event. Key looks up a
 * form's buttons by control name.
 */
#include "forms_fixture.h"

namespace {

// A back-office form in miniature: EXIT unloads it; it may open another.
class MenuForm : public forms::Form {
public:
    // Turns off the control box, which makes CloseForm refuse the form, and wires the buttons:
    // Exit unloads, HideKey hides, and Open shows child modally when one is set, tracing before
    // and after.
    MenuForm(forms::Application& app, std::string name, Trace& trace)
        : Form(app, std::move(name)), trace_(trace) {
        SetControlBox(false);
        Exit.Click = [this] { Unload(); };
        Open.Click = [this] {
            trace_.push_back(Name() + " opens child");
            // The modal Show returns only once the child has been unloaded or hidden, so "child
            // closed" follows all of the child's events in the trace.
            if (child != nullptr) child->Show(forms::vbModal);
            trace_.push_back(Name() + " child closed");
        };
        Hide_.Click = [this] { Hide(); };
    }

    forms::Form* child = nullptr;
    forms::CommandButton Exit{*this, "Exit"};
    forms::CommandButton Open{*this, "Open"};
    // The control's name is "HideKey", and that is the name the tests pass to Key.
    forms::CommandButton Hide_{*this, "HideKey"};

protected:
    void Form_Load() override { trace_.push_back(Name() + " Load"); }
    void Form_Activate() override { trace_.push_back(Name() + " Activate"); }
    void Form_Unload(int&) override { trace_.push_back(Name() + " Unload"); }

private:
    Trace& trace_;
};

class ModalFormsTest : public FormsTest {
protected:
    void SetUp() override {
        main.Show();
        // Set after Show, so only later activations of main switch the timer on; the first test
        // disables the timer and then expects it back on once main is activated again.
        main.on_activate = [this] { main.Timer1.SetEnabled(true); };
        trace.clear();
    }
    // The cast assumes the named control is a CommandButton; the tests pass only Exit, Open and
    // HideKey.
    forms::CommandButton& Key(forms::Form& form, const char* name) {
        return static_cast<forms::CommandButton&>(*form.FindControl(name));
    }

    EntryForm main{app, trace};
    MenuForm settings{app, "settings", trace};
    MenuForm reports{app, "Reports", trace};
};

TEST_F(ModalFormsTest, ShowModalReturnsWhenTheFormUnloadsAndTheOwnerIsActivatedAgain) {
    main.Timer1.SetEnabled(false);
    dialogs.QueueModalAction([&](forms::Form& form) {
        EXPECT_EQ(&form, &settings);
        EXPECT_EQ(app.ActiveForm(), &settings);
        forms::ClickControl(Key(form, "Exit"));
    });
    settings.Show(forms::vbModal);
    // The new form loads, main deactivates, the modal form activates and info on main loses focus;
    // after Exit the form unloads, main activates again and info gets the focus back.
    EXPECT_EQ(trace, (Trace{"settings Load", "Form_Deactivate", "settings Activate", "info_LostFocus",
                            "settings Unload", "Form_Activate", "info_GotFocus"}));
    EXPECT_FALSE(settings.IsLoaded());
    EXPECT_EQ(app.ActiveForm(), &main);
    EXPECT_EQ(app.ActiveControl(), &main.info);
    EXPECT_TRUE(main.Timer1.Enabled());  // the owner's Activate ran
}

TEST_F(ModalFormsTest, HidingAModalFormAlsoEndsItsShow) {
    dialogs.QueueModalAction([&](forms::Form& form) { forms::ClickControl(Key(form, "HideKey")); });
    settings.Show(forms::vbModal);
    EXPECT_TRUE(settings.IsLoaded());
    EXPECT_FALSE(settings.Visible());
    EXPECT_EQ(app.ActiveForm(), &main);
}

TEST_F(ModalFormsTest, NestedModalFormsReturnInOrderAndEachOwnerIsActivated) {
    settings.child = &reports;
    dialogs.QueueModalAction([&](forms::Form& form) { forms::ClickControl(Key(form, "Open")); });
    dialogs.QueueModalAction([&](forms::Form& form) {
        EXPECT_EQ(&form, &reports);
        // The form underneath takes no input while the child is up.
        EXPECT_FALSE(forms::ClickControl(Key(settings, "Exit")));
        EXPECT_FALSE(main.info.TrySetFocus());
        forms::ClickControl(Key(form, "Exit"));
    });
    // There is one action for each modal turn: settings clicks Open, reports checks the form
    // beneath it and exits, and settings, once activated again, exits.
    dialogs.QueueModalAction([&](forms::Form& form) { forms::ClickControl(Key(form, "Exit")); });
    settings.Show(forms::vbModal);
    const Trace expected = {"settings Load", "Form_Deactivate", "settings Activate", "info_LostFocus",
                            "settings opens child", "Reports Load", "Reports Activate",
                            "Reports Unload", "settings Activate", "settings child closed",
                            "settings Unload", "Form_Activate", "info_GotFocus"};
    EXPECT_EQ(trace, expected);
    // Unused() of 0 shows that every queued action was taken.
    EXPECT_EQ(dialogs.Unused(), 0u);
}

TEST_F(ModalFormsTest, AModalFormLeftOpenWithNothingQueuedFailsWithItsName) {
    try {
        settings.Show(forms::vbModal);
        FAIL();
    } catch (const forms::UnexpectedDialog& error) {
        // With nothing queued, the show throws UnexpectedDialog with the form's name in quotes,
        // and no modal form is left open afterwards.
        EXPECT_NE(std::string(error.what()).find("\"settings\""), std::string::npos);
    }
    EXPECT_EQ(app.TopModalForm(), nullptr);
}

TEST_F(ModalFormsTest, TheModalLoopPumpsQueuedKeysForTheModalForm) {
    // Keys sent before the form opens reach it once it has the focus.
    app.SendKeys("{ENTER}");
    // Moving Exit to tab index 5 changes which key gets the first focus; the test expects the
    // ENTER queued earlier to be pumped by the modal loop and to click Open.
    settings.Open.Click = [&] { trace.push_back("settings Open clicked"); };
    settings.Exit.SetTabIndex(5);
    dialogs.QueueModalAction([&](forms::Form& form) {
        EXPECT_EQ(trace.back(), "settings Open clicked");
        form.Unload();
    });
    settings.Show(forms::vbModal);
}

TEST_F(ModalFormsTest, ADriverCanWorkTheModalFormStepByStep) {
    int steps = 0;
    // Called again and again while the form is up; on the second call it clicks Exit, which ends
    // the show after exactly two calls.
    dialogs.SetModalDriver([&](forms::Form& form) {
        ++steps;
        if (steps == 2) forms::ClickControl(Key(form, "Exit"));
        return true;
    });
    settings.Show(forms::vbModal);
    EXPECT_EQ(steps, 2);
}

TEST_F(ModalFormsTest, ShowingAnotherFormModelessUnderAModalFormIsRefused) {
    dialogs.QueueModalAction([&](forms::Form& form) {
        try {
            // While settings is modal, showing reports modeless throws error 401; the action then
            // unloads settings so that the show ends.
            reports.Show();
            ADD_FAILURE();
        } catch (const forms::RuntimeError& error) {
            EXPECT_EQ(error.number(), 401);
        }
        form.Unload();
    });
    settings.Show(forms::vbModal);
    // Once unloaded, settings can be shown modeless, and a modal Show of a form already shown
    // throws.
    settings.Show();
    EXPECT_THROW(settings.Show(forms::vbModal), forms::RuntimeError);  // already shown
}

TEST_F(ModalFormsTest, QueryUnloadCanKeepTheFormOpen) {
    // A nonzero cancel makes Unload return false and keeps the form loaded. Each attempt adds a
    // QueryUnload entry, but only the attempt that goes through adds Form_Unload.
    main.query_unload_cancel = 1;
    EXPECT_FALSE(main.Unload());
    EXPECT_TRUE(main.IsLoaded());
    main.query_unload_cancel = 0;
    EXPECT_TRUE(main.Unload());
    EXPECT_EQ(trace, (Trace{"Form_QueryUnload 1", "Form_QueryUnload 1", "Form_Unload"}));
    EXPECT_FALSE(app.AnyFormLoaded());
    EXPECT_EQ(app.ActiveControl(), nullptr);
}

TEST_F(ModalFormsTest, TheCloseBoxIsRefusedWithoutAControlBox) {
    settings.Show();
    // settings has no control box, so closing it is refused, while closing main goes through, with
    // QueryUnload traced with 0 here where Unload from code traced 1.
    EXPECT_FALSE(forms::CloseForm(settings));
    EXPECT_TRUE(settings.IsLoaded());
    EXPECT_TRUE(forms::CloseForm(main));
    EXPECT_EQ(trace.back(), "Form_Unload");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Form_QueryUnload 0"), 1);
}

TEST_F(ModalFormsTest, ClosingAModelessFormActivatesTheOneShownBeforeIt) {
    settings.Show();
    trace.clear();
    // Hiding the modeless settings form activates main, the form shown before it, and info gets
    // the focus again.
    settings.Hide();
    EXPECT_EQ(app.ActiveForm(), &main);
    EXPECT_EQ(trace, (Trace{"Form_Activate", "info_GotFocus"}));
}

}  // namespace

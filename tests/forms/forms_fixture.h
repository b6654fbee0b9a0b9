/*
 * Shared test fixture. Each test gets a TestClock, a scripted dialog host, an application built
 * from them, and a trace vector. EntryForm is a small form whose handlers write each event, with
 * its arguments, into that trace, so tests compare event order as lists of strings. Public hook
 * members let a test add behaviour to some handlers, and query_unload_cancel sets the answer
 * QueryUnload gives.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/basic/clock.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/forms/user_input.h"

// A fresh application per test: a test clock, scripted dialogs, and a trace
// that the test forms write their events into.
class FormsTest : public ::testing::Test {
protected:
    basic::TestClock clock;
    forms::ScriptedDialogHost dialogs;
    // Declared after the clock and the dialog host so both exist when the application is built
    // from them. Reverse destruction then ends the application first.
    forms::Application app{clock, dialogs, "orvex"};
    // Forms declared in derived fixtures are destroyed before this vector, so their handlers never
    // write into a vector that has gone.
    std::vector<std::string> trace;
};

// The entry screen in miniature: an entry box, a password box, keys with a
// gap in their indices, a list, a frame with option buttons, a timer.
class EntryForm : public forms::Form {
public:
    // The controls are members and are already built when this body runs. The trace_ reference is
    // used only by the handlers, once they fire.
    EntryForm(forms::Application& app, std::vector<std::string>& trace)
        : Form(app, "Entry"), trace_(trace) {
        Frame1.SetVisible(true);
        Option1.SetContainer(Frame1);
        Option2.SetContainer(Frame1);
        Label1.SetContainer(Frame1);
        List1.SetSorted(true);
        // The height 60 + 5 × 195 = 1035 is what the list tests rely on for five rows in view.
        List1.Move(0, 0, 2000, 60 + 5 * 195);  // five rows in view

        info.Change = [this] { Log("info_Change " + info.Text()); };
        // Codes are passed by reference, so a handler can change or cancel the key.
        info.KeyDown = [this](int& key_code, int shift) {
            Log("info_KeyDown " + std::to_string(key_code) + " " + std::to_string(shift));
        };
        // The code is logged before the hook runs, so the trace shows the key as it arrived even
        // when the hook changes it.
        info.KeyPress = [this](int& key_ascii) {
            Log("info_KeyPress " + std::to_string(key_ascii));
            if (on_info_key_press) on_info_key_press(key_ascii);
        };
        info.KeyUp = [this](int& key_code, int) { Log("info_KeyUp " + std::to_string(key_code)); };
        info.GotFocus = [this] { Log("info_GotFocus"); };
        info.LostFocus = [this] { Log("info_LostFocus"); };
        Text2.Change = [this] { Log("Text2_Change " + Text2.Text()); };
        Text2.GotFocus = [this] { Log("Text2_GotFocus"); };
        Text2.LostFocus = [this] { Log("Text2_LostFocus"); };
        // One handler serves every element of the array and receives the element's index.
        Command1.On(&forms::CommandButton::Click, [this](int index) {
            Log("Command1_Click " + std::to_string(index));
        });
        Command1.On(&forms::CommandButton::GotFocus, [this](int index) {
            Log("Command1_GotFocus " + std::to_string(index));
        });
        List1.Click = [this] { Log("List1_Click " + List1.Text()); };
        List1.DblClick = [this] { Log("List1_DblClick " + List1.Text()); };
        Check1.Click = [this] { Log("Check1_Click " + std::to_string(Check1.Value())); };
        Option1.Click = [this] { Log("Option1_Click"); };
        Option2.Click = [this] { Log("Option2_Click"); };
        Timer1.Tick = [this] {
            Log("Timer1_Timer");
            if (on_timer) on_timer();
        };
    }

    // Each hook is empty unless a test sets it, and is checked before it is called.
    std::function<void(int&)> on_info_key_press;
    std::function<void(int&, int)> on_form_key_up;
    std::function<void()> on_activate;
    std::function<void()> on_timer;
    // Copied into cancel by Form_QueryUnload, so a test can make the form refuse to unload.
    int query_unload_cancel = 0;

    forms::TextBox info{*this, "info"};
    forms::TextBox Text2{*this, "Text2"};
    // Tests use elements 0, 1, 2 and 5 of this array.
    forms::ControlArray<forms::CommandButton> Command1{*this, "Command1", {{0, 2}, 5}};
    forms::ListBox List1{*this, "List1"};
    forms::CheckBox Check1{*this, "Check1"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::Label Label1{*this, "Label1"};
    forms::Timer Timer1{*this, "Timer1"};

protected:
    void Form_Load() override { Log("Form_Load"); }
    void Form_Activate() override {
        Log("Form_Activate");
        if (on_activate) on_activate();
    }
    void Form_Deactivate() override { Log("Form_Deactivate"); }
    void Form_QueryUnload(int& cancel, int unload_mode) override {
        Log("Form_QueryUnload " + std::to_string(unload_mode));
        cancel = query_unload_cancel;
    }
    void Form_Unload(int&) override { Log("Form_Unload"); }
    void Form_KeyDown(int& key_code, int shift) override {
        Log("Form_KeyDown " + std::to_string(key_code) + " " + std::to_string(shift));
    }
    void Form_KeyPress(int& key_ascii) override { Log("Form_KeyPress " + std::to_string(key_ascii)); }
    void Form_KeyUp(int& key_code, int shift) override {
        // Info's text is logged here so tests can see whether the box took the key before the
        // form's KeyUp ran.
        Log("Form_KeyUp " + std::to_string(key_code) + " info=" + info.Text());
        if (on_form_key_up) on_form_key_up(key_code, shift);
    }

private:
    void Log(std::string line) { trace_.push_back(std::move(line)); }
    std::vector<std::string>& trace_;
};

using Trace = std::vector<std::string>;

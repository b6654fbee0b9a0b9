/*
 * Three forms for the GUI tests, each built on forms::Form with its controls as members. The
 * constructors size everything in twips and wire handlers. For ScreenForm and SettingsForm each
 * handler appends one line, such as "Command1_Click 2", to a trace vector the caller owns, so a
 * test drives the widgets and then compares the trace. ReportsForm keeps no trace; its EXIT key
 * unloads it.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/forms/forms.h"

// A small sale screen: keys (one graphical), an entry box, a grid, a list,
// a label, a hidden frame with a key in it, and a timer; designed at
// 1024 x 768 pixels (15360 x 11520 twips).
class ScreenForm : public forms::Form {
public:
    // trace_ binds the caller's vector by reference, so that vector must outlive the form.
    ScreenForm(forms::Application& app, std::vector<std::string>& trace) : Form(app, "Screen"), trace_(trace) {
        Move(0, 0, 15360, 11520);
        SetCaption("Test Till");
        // With KeyPreview on, the Form_KeyDown and Form_KeyPress overrides below can log strokes
        // alongside info's own handlers.
        SetKeyPreview(true);
        Command1(0).SetCaption("CASH");
        Command1(0).Move(1500, 300, 1200, 900);
        Command1(1).SetCaption("  CLERK   ID");
        Command1(1).Move(2700, 300, 1200, 900);
        Command1(2).SetCaption("COKE");
        // Only this key is graphical, and only it gets a back color.
        Command1(2).SetStyle(forms::vbButtonGraphical);
        Command1(2).SetBackColor(forms::RGB(255, 86, 117));
        Command1(2).Move(3900, 300, 1200, 900);
        info.Move(1500, 1500, 3600, 450);
        info.SetFontSize(12);
        grid.Move(6000, 300, 6000, 4000);
        // Four columns, none fixed; row 0 takes the two headings at columns 0 and 1.
        grid.SetCols(4);
        grid.SetFixedCols(0);
        grid.SetTextMatrix(0, 0, "CODE");
        grid.SetTextMatrix(0, 1, "DESCRIPTION");
        List1.Move(1500, 5000, 3000, 2000);
        Label1.SetCaption("TOTAL");
        Label1.Move(6000, 4500, 3000, 600);
        Frame1.SetCaption("Function Keys");
        Frame1.Move(1500, 8000, 6000, 3000);
        Frame1.SetVisible(false);
        // storage is given Frame1 as its container before it is moved, making it the key inside
        // the hidden frame.
        storage.SetContainer(Frame1);
        storage.SetCaption("STORAGE");
        storage.Move(300, 600, 1500, 900);
        Timer1.SetInterval(0);
        Combo1.Move(9000, 5000, 3000, 400);
        Combo1.SetStyle(forms::vbComboDropdownList);
        Combo1.AddItem("PRICE 1");
        Combo1.AddItem("PRICE 2");
        // The handler reads Text() when it runs, so the trace shows the item chosen at the moment
        // of the click.
        Combo1.Click = [this] { Log("Combo1_Click " + Combo1.Text()); };

        // One handler serves the whole array and receives the index; a touch on COKE logs
        // "Command1_Click 2".
        Command1.On(&forms::CommandButton::Click, [this](int index) { Log("Command1_Click " + std::to_string(index)); });
        info.KeyDown = [this](int& key_code, int shift) {
            Log("info_KeyDown " + std::to_string(key_code) + " " + std::to_string(shift));
        };
        info.KeyPress = [this](int& key_ascii) {
            Log("info_KeyPress " + std::to_string(key_ascii));
            // key_ascii is a reference: setting it to 0 refuses the character, but the trace
            // already holds "info_KeyPress 53" for the refused '5'.
            if (key_ascii == '5') key_ascii = 0;  // refused, as a handler may
        };
        info.Change = [this] { Log("info_Change " + info.Text()); };
        List1.Click = [this] { Log("List1_Click " + List1.Text()); };
        // Logs the current cell; row 1, column 2 gives "grid_Click 1,2".
        grid.Click = [this] { Log("grid_Click " + std::to_string(grid.Row()) + "," + std::to_string(grid.Col())); };
        Timer1.Tick = [this] { Log("Timer1_Timer"); };
    }

    void Form_KeyDown(int& key_code, int shift) override {
        Log("Form_KeyDown " + std::to_string(key_code) + " " + std::to_string(shift));
    }
    void Form_KeyPress(int& key_ascii) override { Log("Form_KeyPress " + std::to_string(key_ascii)); }
    void Form_Activate() override { Log("Form_Activate"); }

    // The array covers the indices 0, 1 and 2 that the constructor sets up.
    forms::ControlArray<forms::CommandButton> Command1{*this, "Command1", {{0, 2}}};
    forms::TextBox info{*this, "info"};
    forms::FlexGrid grid{*this, "grid"};
    forms::ListBox List1{*this, "List1"};
    forms::Label Label1{*this, "Label1"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::CommandButton storage{*this, "storage"};
    forms::Timer Timer1{*this, "Timer1"};
    forms::ComboBox Combo1{*this, "Combo1"};

private:
    void Log(std::string line) { trace_.push_back(std::move(line)); }
    // Members are initialised in declaration order, so the controls exist before trace_ is bound.
    // That is harmless only because nothing calls Log until a handler fires.
    std::vector<std::string>& trace_;
};

// A small back-office form shown modally: EXIT unloads it.
class ReportsForm : public forms::Form {
public:
    explicit ReportsForm(forms::Application& app) : Form(app, "Reports") {
        Move(0, 0, 6000, 4000);
        SetCaption("Reports");
        Command7.SetCaption("EXIT");
        Command7.Move(3000, 2500, 2000, 900);
        // The form unloads itself from its own key's Click handler.
        Command7.Click = [this] { Unload(); };
    }

    forms::CommandButton Command7{*this, "Command7"};
};

// The other kinds of control: a check box, two option buttons in a frame,
// a list view, a label and a picture box.
class SettingsForm : public forms::Form {
public:
    SettingsForm(forms::Application& app, std::vector<std::string>& trace) : Form(app, "Settings"), trace_(trace) {
        Move(0, 0, 9000, 6000);
        SetCaption("Settings");
        Check1.SetCaption("Print receipts");
        Check1.Move(300, 300, 3000, 400);
        Frame1.SetCaption("Printer");
        Frame1.Move(300, 900, 4000, 1500);
        Option1.SetContainer(Frame1);
        Option1.SetCaption("80 mm");
        Option1.Move(200, 400, 2000, 400);
        Option2.SetContainer(Frame1);
        Option2.SetCaption("58 mm");
        Option2.Move(200, 900, 2000, 400);
        ListView1.Move(4500, 300, 4000, 3000);
        ListView1.AddColumn("CLERK", 2000);
        ListView1.AddColumn("SALES", 1500, forms::lvwColumnRight);
        ListView1.AddItem("ANNA");
        // Items are addressed from 1 in the order added: ANNA is 1, BEN is 2, and sub-item 1 is
        // the SALES column.
        ListView1.SetSubItem(1, 1, "120.00");
        ListView1.AddItem("BEN");
        ListView1.SetSubItem(2, 1, "80.50");
        // Heading spans 2400 to 4200 across and 1000 to 1300 down, which lies within the frame's
        // 300 to 4300 and 900 to 2400. Yet it is not put in the frame, so it overlaps it as a
        // sibling.
        Heading.SetCaption("PAPER");  // over the frame, not inside it
        Heading.Move(2400, 1000, 1800, 300);
        Label1.SetCaption("Tap to refresh");
        Label1.Move(300, 3000, 3000, 400);
        Picture1.Move(300, 3600, 2000, 1500);

        Check1.Click = [this] { Log("Check1_Click " + std::to_string(Check1.Value())); };
        Option1.Click = [this] { Log("Option1_Click"); };
        Option2.Click = [this] { Log("Option2_Click"); };
        // Logs the selected item's number, such as "ListView1_Click 2" once BEN is chosen.
        ListView1.Click = [this] { Log("ListView1_Click " + std::to_string(ListView1.SelectedItem())); };
        Label1.Click = [this] { Log("Label1_Click"); };
        // Label1 logs Click and DblClick apart, so a test can tell one from the other in the
        // trace.
        Label1.DblClick = [this] { Log("Label1_DblClick"); };
    }

    forms::CheckBox Check1{*this, "Check1"};
    forms::Label Heading{*this, "Heading"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::ListView ListView1{*this, "ListView1"};
    forms::Label Label1{*this, "Label1"};
    forms::PictureBox Picture1{*this, "Picture1"};

private:
    void Log(std::string line) { trace_.push_back(std::move(line)); }
    // As in ScreenForm, a reference to the caller's vector, which must outlive the form.
    std::vector<std::string>& trace_;
};

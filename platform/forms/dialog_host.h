#pragma once

#include <optional>
#include <string>

namespace forms {

class Form;

struct MessageBoxRequest {
    std::string prompt;
    int buttons = 0;  // button set + icon + default button, as MsgBox takes them
    std::string title;
};

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string default_text;
    // The entry shows "*" for each character: a code or password.
    bool masked = false;
};

// Where message boxes, input boxes, modal forms and beeps go: the Qt front
// end shows real dialogs, tests use ScriptedDialogHost. Every call blocks
// the handler that made it until the user has answered, as in VB.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The button pressed: vbOK, vbCancel, vbYes, vbNo, ...
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // The text entered, or nothing when the user cancelled.
    virtual std::optional<std::string> ShowInputBox(const InputBoxRequest& request) = 0;
    // Runs the modal form until it is hidden or unloaded (Form::IsShownModal
    // turns false), pumping the application's events meanwhile: a nested
    // event loop in a GUI, scripted actions in tests.
    virtual void RunModal(Form& form) = 0;
    virtual void Beep(int frequency, int duration_ms) = 0;
    // Brings the screen up to date while a handler is still at work (a wait
    // on a device, DoEvents): what the handler changed so far is drawn. The
    // user's input waits until the handler is done.
    virtual void RefreshScreen() {}
};

// The button set, icon and default button of MsgBox's flags.
int ButtonSet(int buttons);
int IconOf(int buttons);
// The answer of the default button (Enter): vbDefaultButton2 on vbYesNo is vbNo.
int DefaultAnswer(int buttons);
// Whether `answer` is one of the buttons of the set.
bool AnswerFits(int buttons, int answer);
// "OK", "Cancel", "Yes", ... for messages and scripts.
std::string AnswerName(int answer);
std::optional<int> AnswerByName(std::string_view name);

}  // namespace forms

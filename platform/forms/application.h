#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/clock.h"
#include "platform/forms/dialog_constants.h"
#include "platform/forms/dialog_host.h"
#include "platform/forms/property.h"

namespace forms {

class Control;
class Element;
class Form;
class Timer;

// The running program's user interface: its forms, the focus, the one event
// queue (SendKeys, posted work) and the timers, the clock they run on, and
// the dialog host. Everything runs on one thread; nothing here is global,
// so a test builds a fresh Application with a TestClock and scripted dialogs.
class Application {
public:
    // `title` is App.Title: the title of a message or input box given none.
    Application(const basic::Clock& clock, DialogHost& dialogs, std::string title);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    const basic::Clock& Clock() const { return *clock_; }
    DialogHost& Dialogs() const { return *dialogs_; }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // --- Dialogs ---------------------------------------------------------
    int MsgBox(std::string_view prompt, int buttons = vbOKOnly);
    int MsgBox(std::string_view prompt, int buttons, std::string_view title);
    // The text entered; "" when the user cancels.
    std::string InputBox(std::string_view prompt);
    std::string InputBox(std::string_view prompt, std::string_view title,
                         std::string_view default_text = "");
    // An input box whose entry shows "*" for each character, for codes.
    std::string MaskedInputBox(std::string_view prompt, std::string_view title,
                               std::string_view default_text = "");
    void Beep(int frequency, int duration_ms);

    // --- The event queue -------------------------------------------------
    // Queues work to run at the next DoEvents (or front-end idle).
    void Post(std::function<void()> work);
    // VB's SendKeys: the key strokes are queued and each goes, when its turn
    // comes, to the control that has the focus then. With `wait` they are
    // processed before SendKeys returns.
    void SendKeys(std::string_view keys, bool wait = false);
    // VB's DoEvents: runs the queued work, including what that work queues,
    // then each due timer once, then what the timers queued. A handler may
    // call DoEvents again; a timer never re-enters its own handler.
    void DoEvents();
    // Lets the screen show what a handler has changed so far, while it goes
    // on waiting (a device's answer, a long job); runs nothing else.
    void RefreshScreen() { dialogs_->RefreshScreen(); }
    bool HasQueuedWork() const { return !queue_.empty(); }
    // When the next timer is due, on the clock's monotonic milliseconds, so
    // a front end knows when to pump next; nothing when no timer runs.
    std::optional<std::int64_t> NextTimerDue() const;

    // --- Forms and focus -------------------------------------------------
    const std::vector<Form*>& Forms() const { return forms_; }
    Form* FindForm(std::string_view name) const;
    // "Form1", "Form1.info" or "Form1.Command1(3)"; null when there is none.
    Element* FindElement(std::string_view path) const;
    Control* FindControl(std::string_view path) const;

    Form* ActiveForm() const { return active_form_; }
    // Screen.ActiveControl: the control that has the focus.
    Control* ActiveControl() const { return focused_; }
    // The modal form on top, which alone takes input; null when none is shown.
    Form* TopModalForm() const { return modal_stack_.empty() ? nullptr : modal_stack_.back(); }
    // Whether the user can work the form now: loaded, visible, enabled, and
    // not under a modal form.
    bool TakesInput(const Form& form) const;
    bool AnyFormLoaded() const;

    // Hears every property change of every form and control, after the
    // element's own listener: a front end mirrors the whole model with it,
    // forms made later included (a form's Visible turning true is the cue
    // to build its window).
    using ChangeListener = std::function<void(Element&, Property)>;
    void SetChangeListener(ChangeListener listener) { change_listener_ = std::move(listener); }

private:
    friend class Control;
    friend class Element;
    friend class Form;
    friend class InputDispatch;
    friend class Timer;

    void AddForm(Form& form);
    void RemoveForm(Form& form);
    void ShowModal(Form& form);
    // Makes the form the active one (Form_Deactivate / Form_Activate when it
    // changes) and gives the focus to its control.
    void ActivateForm(Form& form);
    // A form was hidden or unloaded: it loses the focus and, unless a modal
    // Show is about to re-activate its owner, the form shown before it
    // becomes active.
    void FormClosed(Form& form);
    // Moves the focus to a control that can take it: LostFocus, GotFocus.
    void MoveFocus(Control& control);
    void FocusFirstControl(Form& form);
    void ForgetControl(Control& control);
    std::int64_t NowMs() const { return clock_->MonotonicMs(); }

    void NotifyChanged(Element& element, Property property) {
        if (change_listener_) change_listener_(element, property);
    }
    void RunQueuedWork();
    bool FireDueTimers();

    const basic::Clock* clock_;
    DialogHost* dialogs_;
    std::string title_;
    std::deque<std::function<void()>> queue_;
    std::vector<Form*> forms_;
    std::vector<Form*> activation_order_;  // visible forms, the latest last
    std::vector<Form*> modal_stack_;
    Form* active_form_ = nullptr;
    Control* focused_ = nullptr;
    ChangeListener change_listener_;
};

}  // namespace forms

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/dialog_constants.h"
#include "platform/forms/element.h"

namespace forms {

class Application;
class Control;
class Timer;

// A form: derive from it, declare the controls as members with the
// controls' names, wire their events in the constructor, and override the
// form's own events (Form_Load, Form_Activate, ...) by their VB names.
//
//     class Reports : public forms::Form {
//     public:
//         explicit Reports(forms::Application& app) : Form(app, "Reports") {
//             Command7.Click = [this] { Command7_Click(); };
//         }
//     private:
//         void Form_Load() override;
//         void Command7_Click() { Unload(); }
//         forms::CommandButton Command7{*this, "Command7"};
//     };
//
// Forms must be destroyed before their Application. A form's controls keep
// their values across Unload and Load; a caller that needs the designed
// values again makes a fresh form object.
class Form : public Element {
public:
    Form(Application& app, std::string name);
    ~Form() override;

    // VB's Load statement: raises Form_Load once, when not loaded yet.
    void Load();
    // Loads, shows and activates the form. vbModal returns only once the
    // form is hidden or unloaded again, and then re-activates the form that
    // was active before (its Form_Activate runs).
    void Show(int style = vbModeless);
    void Hide();
    // VB's Unload statement: Form_QueryUnload, then Form_Unload, either of
    // which may cancel; false when cancelled.
    bool Unload(int unload_mode = vbFormCode);

    bool IsLoaded() const { return loaded_; }
    bool IsShownModal() const { return shown_modal_; }
    // Visible and Show/Hide are one: SetVisible(true) is Show.
    void SetVisible(bool visible) override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool KeyPreview() const { return key_preview_; }
    void SetKeyPreview(bool key_preview) { key_preview_ = key_preview; }
    // Without a control box the window manager's close (and Alt+F4) does
    // nothing; the form's own keys are the only way out.
    bool ControlBox() const { return control_box_; }
    void SetControlBox(bool control_box);
    int WindowState() const { return window_state_; }
    void SetWindowState(int window_state);
    int StartUpPosition() const { return start_up_position_; }
    void SetStartUpPosition(int position);

    // The control that has (or last had) the focus on this form.
    Control* ActiveControl() const { return active_control_; }

    // The controls in the order they were declared.
    const std::vector<Control*>& Controls() const { return controls_; }
    // By name, without regard to case; index -1 for a control of its own.
    Control* FindControl(std::string_view name, int index = -1) const;

    std::optional<std::string> PropertyText(std::string_view property) const override;

    // The program-wide services, so that handlers read as VB's do.
    int MsgBox(std::string_view prompt, int buttons = vbOKOnly);
    int MsgBox(std::string_view prompt, int buttons, std::string_view title);
    std::string InputBox(std::string_view prompt);
    std::string InputBox(std::string_view prompt, std::string_view title,
                         std::string_view default_text = "");
    std::string MaskedInputBox(std::string_view prompt, std::string_view title,
                               std::string_view default_text = "");
    void SendKeys(std::string_view keys, bool wait = false);
    void DoEvents();
    void Beep(int frequency, int duration_ms);

protected:
    // The form's events; the defaults do nothing.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& cancel, int unload_mode) {
        (void)cancel;
        (void)unload_mode;
    }
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    // With KeyPreview on, these see every key before the focused control.
    virtual void Form_KeyDown(int& key_code, int shift) {
        (void)key_code;
        (void)shift;
    }
    virtual void Form_KeyPress(int& key_ascii) { (void)key_ascii; }
    virtual void Form_KeyUp(int& key_code, int shift) {
        (void)key_code;
        (void)shift;
    }
    virtual void Form_Click() {}

private:
    friend class Application;
    friend class Control;
    friend class InputDispatch;
    friend class Timer;

    void Register(Control& control);
    void Forget(Control& control);
    const std::vector<Timer*>& Timers() const { return timers_; }
    void AddTimer(Timer& timer) { timers_.push_back(&timer); }
    void ForgetTimer(Timer& timer) { std::erase(timers_, &timer); }
    // Controls that take part in Tab order, sorted by TabIndex.
    std::vector<Control*> TabOrder() const;

    std::vector<Control*> controls_;
    std::vector<Timer*> timers_;
    Control* active_control_ = nullptr;
    std::string caption_;
    int next_tab_index_ = 0;
    int window_state_ = vbNormal;
    int start_up_position_ = vbStartUpManual;
    bool loaded_ = false;
    bool shown_modal_ = false;
    bool key_preview_ = false;
    bool control_box_ = true;
};

}  // namespace forms

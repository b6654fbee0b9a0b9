/*
 * Runs a form's life: the constructor adds the form to the Application and the destructor removes
 * it. Load runs Form_Load once until the next Unload, and Show loads the form before making it
 * visible. Unload asks Form_QueryUnload and then Form_Unload, and either can cancel. Controls are
 * registered in order, each taking the next tab index. Dialogs, SendKeys, DoEvents and Beep are
 * passed on to the Application.
 */
#include "platform/forms/form.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/errors.h"
#include "platform/forms/text_utf8.h"
#include "platform/forms/timer.h"

namespace forms {

Form::Form(Application& app, std::string name)
    : Element(app, std::move(name), vbButtonText, vbButtonFace, false) {
    // The Application learns of the form during base construction, before a derived form's members
    // exist.
    app.AddForm(*this);
}

Form::~Form() {
    App().RemoveForm(*this);
    AnnounceRemoval();
}

void Form::Register(Control& control) {
    controls_.push_back(&control);
    // Tab indexes count up per form in registration order, and TabOrder sorts by them.
    control.tab_index_ = next_tab_index_++;
}

void Form::Forget(Control& control) {
    // Also clears the active control, so the form does not keep pointing at the forgotten control.
    std::erase(controls_, &control);
    if (active_control_ == &control) active_control_ = nullptr;
    App().ForgetControl(control);
}

void Form::Load() {
    // Loading an already loaded form does not run Form_Load again.
    if (loaded_) return;
    loaded_ = true;
    // Records each control's Visible as it stands at load, before Form_Load can change it.
    for (Control* control : controls_) control->shown_at_load_ = control->Visible();
    for (Timer* timer : timers_) timer->Restart();
    Form_Load();
}

void Form::Show(int style) {
    // Modal showing is handled entirely by Application::ShowModal.
    if (style == vbModal) {
        App().ShowModal(*this);
        return;
    }
    const Form* modal = App().TopModalForm();
    // While another form is modal, showing a form that is already visible does nothing, and
    // showing a hidden one raises 401.
    if (modal != nullptr && modal != this) {
        if (Visible()) return;  // already up, under the modal form
        throw RuntimeError(kModalFormShown,
                           "Can't show non-modal form when modal form is displayed");
    }
    Load();
    if (!loaded_) return;  // Form_Load unloaded it again
    // StoreVisible is used because SetVisible on a Form would call Show again.
    StoreVisible(true);
    App().ActivateForm(*this);
}

void Form::Hide() {
    if (!Visible()) return;
    StoreVisible(false);
    // Clearing the modal flag along with hiding lets a modal run end.
    shown_modal_ = false;
    App().FormClosed(*this);
}

// Setting Visible to True shows the form, loading it first if needed; False hides it without
// unloading.
void Form::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else {
        Hide();
    }
}

// Returns false when a handler cancelled; a form that is not loaded returns true without raising
// any event.
bool Form::Unload(int unload_mode) {
    if (!loaded_) return true;
    int cancel = 0;
    // Cancel is passed by reference, and any nonzero value stops the unload at either step.
    Form_QueryUnload(cancel, unload_mode);
    if (cancel != 0) return false;
    Form_Unload(cancel);
    if (cancel != 0) return false;
    // Only the loaded and modal flags and visibility are reset, so a later Show runs Form_Load
    // again.
    loaded_ = false;
    shown_modal_ = false;
    if (Visible()) {
        StoreVisible(false);
        App().FormClosed(*this);
    }
    return true;
}

void Form::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed(Property::Caption);
}

void Form::SetControlBox(bool control_box) {
    if (control_box == control_box_) return;
    control_box_ = control_box;
    // ControlBox and StartUpPosition announce WindowState rather than a property of their own.
    Changed(Property::WindowState);
}

void Form::SetWindowState(int window_state) {
    if (window_state < vbNormal || window_state > vbMaximized) throw InvalidPropertyValue();
    if (window_state == window_state_) return;
    window_state_ = window_state;
    Changed(Property::WindowState);
}

void Form::SetStartUpPosition(int position) {
    if (position < vbStartUpManual || position > vbStartUpWindowsDefault) throw InvalidPropertyValue();
    if (position == start_up_position_) return;
    start_up_position_ = position;
    Changed(Property::WindowState);
}

Control* Form::FindControl(std::string_view name, int index) const {
    for (Control* control : controls_) {
        // Names match without regard to case, but the index must match exactly, so index 0 does
        // not find a control with index -1.
        if (control->Index() == index && EqualsIgnoringCase(control->Name(), name)) return control;
    }
    return nullptr;
}

std::vector<Control*> Form::TabOrder() const {
    std::vector<Control*> order;
    for (Control* control : controls_) {
        if (control->Focusable()) order.push_back(control);
    }
    // The stable sort keeps registration order among equal tab indexes.
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    return order;
}

std::optional<std::string> Form::PropertyText(std::string_view property) const {
    auto is = [property](std::string_view name) { return EqualsIgnoringCase(property, name); };
    if (is("Caption")) return caption_;
    if (is("KeyPreview")) return BoolText(key_preview_);
    if (is("ControlBox")) return BoolText(control_box_);
    if (is("WindowState")) return std::to_string(window_state_);
    return Element::PropertyText(property);
}

int Form::MsgBox(std::string_view prompt, int buttons) { return App().MsgBox(prompt, buttons); }

int Form::MsgBox(std::string_view prompt, int buttons, std::string_view title) {
    return App().MsgBox(prompt, buttons, title);
}

std::string Form::InputBox(std::string_view prompt) { return App().InputBox(prompt); }

std::string Form::InputBox(std::string_view prompt, std::string_view title,
                           std::string_view default_text) {
    return App().InputBox(prompt, title, default_text);
}

std::string Form::MaskedInputBox(std::string_view prompt, std::string_view title,
                                 std::string_view default_text) {
    return App().MaskedInputBox(prompt, title, default_text);
}

void Form::SendKeys(std::string_view keys, bool wait) { App().SendKeys(keys, wait); }

// A handler's DoEvents also lets the screen show what it changed so far.
void Form::DoEvents() {
    App().DoEvents();
    // The screen is refreshed after the events run, so it shows their changes too.
    App().RefreshScreen();
}

void Form::Beep(int frequency, int duration_ms) { App().Beep(frequency, duration_ms); }

}  // namespace forms

/*
 * Holds one program's forms, focus, event queue and timers, and passes dialogs to the DialogHost
 * with the App title as the default. Post and SendKeys fill a deque that DoEvents drains, then
 * fires due timers and drains again for what they queued. ActivateForm, FormClosed, ShowModal and
 * RemoveForm keep active_form_, activation_order_, modal_stack_ and focused_ in step. Handlers run
 * from these paths may activate another form or move the focus, so after each one the state is
 * checked again before going on.
 */
#include "platform/forms/application.h"

#include <algorithm>
#include <charconv>

#include "platform/forms/control.h"
#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/input_dispatch.h"
#include "platform/forms/keys.h"
#include "platform/forms/text_utf8.h"
#include "platform/forms/timer.h"

namespace forms {

// Only the addresses of the clock and the dialog host are kept, so both must outlive the
// Application.
Application::Application(const basic::Clock& clock, DialogHost& dialogs, std::string title)
    : clock_(&clock), dialogs_(&dialogs), title_(std::move(title)) {}

Application::~Application() = default;

// --- Dialogs ---------------------------------------------------------------

int Application::MsgBox(std::string_view prompt, int buttons) {
    return MsgBox(prompt, buttons, title_);
}

int Application::MsgBox(std::string_view prompt, int buttons, std::string_view title) {
    return dialogs_->ShowMessageBox({std::string(prompt), buttons, std::string(title)});
}

std::string Application::InputBox(std::string_view prompt) { return InputBox(prompt, title_, ""); }

std::string Application::InputBox(std::string_view prompt, std::string_view title,
                                  std::string_view default_text) {
    const InputBoxRequest request{std::string(prompt), std::string(title), std::string(default_text)};
    // A cancelled box and an empty entry both give "", so a caller cannot tell them apart.
    return dialogs_->ShowInputBox(request).value_or("");
}

std::string Application::MaskedInputBox(std::string_view prompt, std::string_view title,
                                        std::string_view default_text) {
    const InputBoxRequest request{std::string(prompt), std::string(title), std::string(default_text), true};
    return dialogs_->ShowInputBox(request).value_or("");
}

void Application::Beep(int frequency, int duration_ms) { dialogs_->Beep(frequency, duration_ms); }

// --- The event queue -------------------------------------------------------

void Application::Post(std::function<void()> work) { queue_.push_back(std::move(work)); }

void Application::SendKeys(std::string_view keys, bool wait) {
    for (const KeyStroke& stroke : ParseSendKeys(keys)) {
        // Each stroke is its own queued item, so work posted meanwhile runs between keys and each
        // key finds the focus as it is at its turn.
        Post([this, stroke] { InputDispatch::DeliverKey(*this, stroke); });
    }
    // DoEvents also runs any work queued before these keys, and fires due timers.
    if (wait) DoEvents();
}

void Application::DoEvents() {
    RunQueuedWork();
    // The second drain runs only what timer handlers posted; with no timer fired the queue is
    // already empty.
    if (FireDueTimers()) RunQueuedWork();
}

void Application::RunQueuedWork() {
    while (!queue_.empty()) {
        // The item is taken off before it runs, so work it posts is added behind it and is run by
        // this same loop, and a nested DoEvents does not run it twice.
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        work();
    }
}

// Each due timer fires once. Each is checked again just before it fires: an
// earlier handler may have stopped it, unloaded its form or destroyed it.
bool Application::FireDueTimers() {
    // Read once: a timer with DueAt 1000 is left for the next DoEvents when now is 999, even if
    // 1000 passes while others fire.
    const std::int64_t now = NowMs();
    // Due timers are gathered before any fires, since a handler may change a form's timer list.
    std::vector<Timer*> due;
    for (Form* form : forms_) {
        for (Timer* timer : form->Timers()) {
            if (timer->Running() && timer->DueAt() <= now) due.push_back(timer);
        }
    }
    bool fired = false;
    for (Timer* timer : due) {
        // Only the pointer is compared; the timer is looked for in the timers of every registered
        // form.
        const bool still_there = std::any_of(forms_.begin(), forms_.end(), [timer](Form* form) {
            return std::find(form->Timers().begin(), form->Timers().end(), timer) != form->Timers().end();
        });
        if (!still_there || !timer->Running() || timer->DueAt() > now) continue;
        timer->Fire();
        fired = true;
    }
    return fired;
}

// The earliest DueAt of the running timers, which may already be past when a timer is overdue.
std::optional<std::int64_t> Application::NextTimerDue() const {
    std::optional<std::int64_t> next;
    for (const Form* form : forms_) {
        for (const Timer* timer : form->Timers()) {
            if (timer->Running() && (!next || timer->DueAt() < *next)) next = timer->DueAt();
        }
    }
    return next;
}

// --- Forms -----------------------------------------------------------------

void Application::AddForm(Form& form) { forms_.push_back(&form); }

void Application::RemoveForm(Form& form) {
    // The form is dropped from every list and pointer, so none still points at it once it is gone.
    std::erase(forms_, &form);
    std::erase(activation_order_, &form);
    std::erase(modal_stack_, &form);
    if (active_form_ == &form) active_form_ = nullptr;
    if (focused_ != nullptr && &focused_->GetForm() == &form) focused_ = nullptr;
}

void Application::ForgetControl(Control& control) {
    if (focused_ == &control) focused_ = nullptr;
}

Form* Application::FindForm(std::string_view name) const {
    for (Form* form : forms_) {
        if (EqualsIgnoringCase(form->Name(), name)) return form;
    }
    return nullptr;
}

// "Form1" gives the form itself; "Form1.Command1(3)" gives form Form1, name Command1, index 3;
// "Form1.Command1()" has no digits, from_chars fails and the result is null. An index of -1 means
// none was given.
Element* Application::FindElement(std::string_view path) const {
    const std::size_t dot = path.find('.');
    Form* form = FindForm(path.substr(0, dot));
    if (form == nullptr || dot == std::string_view::npos) return form;
    std::string_view name = path.substr(dot + 1);
    int index = -1;
    if (!name.empty() && name.back() == ')') {
        const std::size_t open = name.find('(');
        if (open == std::string_view::npos) return nullptr;
        const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (error != std::errc() || end != digits.data() + digits.size() || index < 0) return nullptr;
        name = name.substr(0, open);
    }
    return form->FindControl(name, index);
}

Control* Application::FindControl(std::string_view path) const {
    // A path without a dot names a form, not a control.
    if (path.find('.') == std::string_view::npos) return nullptr;
    return static_cast<Control*>(FindElement(path));
}

bool Application::TakesInput(const Form& form) const {
    if (!form.IsLoaded() || !form.Visible() || !form.Enabled()) return false;
    // While any modal form is shown, only the top one takes input.
    return modal_stack_.empty() || modal_stack_.back() == &form;
}

bool Application::AnyFormLoaded() const {
    return std::any_of(forms_.begin(), forms_.end(), [](const Form* form) { return form->IsLoaded(); });
}

void Application::ShowModal(Form& form) {
    if (form.Visible()) {
        throw RuntimeError(kFormAlreadyShown, "Form already displayed; can't show modally");
    }
    form.Load();
    // Load may leave the form unloaded, in which case it is not shown.
    if (!form.IsLoaded()) return;
    // The owner is noted before activation so it can be given back the activation when the modal
    // loop ends.
    Form* owner = active_form_;
    {
        // Also when the modal loop ends by an exception (a script that ran dry).
        struct EndModal {
            Application& app;
            Form& form;
            // Runs on every exit from this block, so the form never stays on modal_stack_.
            ~EndModal() {
                std::erase(app.modal_stack_, &form);
                form.shown_modal_ = false;
            }
        } end_modal{*this, form};
        modal_stack_.push_back(&form);
        form.shown_modal_ = true;
        form.StoreVisible(true);
        ActivateForm(form);
        // Checked again after activation, since its handlers may already have ended the modal
        // state.
        if (form.IsShownModal()) dialogs_->RunModal(form);
    }
    // The owner may have been removed while the modal form ran; it is looked for among the
    // registered forms.
    const bool owner_alive = std::find(forms_.begin(), forms_.end(), owner) != forms_.end();
    if (owner_alive && owner != &form && TakesInput(*owner)) ActivateForm(*owner);
}

void Application::ActivateForm(Form& form) {
    if (active_form_ != &form) {
        Form* previous = active_form_;
        active_form_ = &form;
        // Moving the form to the end keeps activation_order_ with the latest last.
        std::erase(activation_order_, &form);
        activation_order_.push_back(&form);
        if (previous != nullptr && previous->IsLoaded() && previous->Visible()) {
            previous->Form_Deactivate();
        }
        if (active_form_ != &form) return;  // Form_Deactivate moved elsewhere
        form.Form_Activate();
        if (active_form_ != &form) return;
    }
    // Also when the form was already active but the focus sits on another form's control.
    if (focused_ == nullptr || &focused_->GetForm() != &form) FocusFirstControl(form);
}

void Application::FocusFirstControl(Form& form) {
    // The control that last had the focus comes first; else the first tab stop in tab order that
    // can take it; with neither, the focus stays as it was.
    Control* last = form.active_control_;
    if (last != nullptr && last->CanTakeFocus()) {
        MoveFocus(*last);
        return;
    }
    for (Control* control : form.TabOrder()) {
        if (control->TabStop() && control->CanTakeFocus()) {
            MoveFocus(*control);
            return;
        }
    }
}

void Application::FormClosed(Form& form) {
    if (focused_ != nullptr && &focused_->GetForm() == &form) focused_ = nullptr;
    std::erase(activation_order_, &form);
    if (active_form_ != &form) return;
    // A modal form's owner is re-activated when its Show returns.
    if (std::find(modal_stack_.begin(), modal_stack_.end(), &form) != modal_stack_.end()) return;
    active_form_ = nullptr;
    // From the latest shown backwards, the first form that takes input becomes active.
    for (auto it = activation_order_.rbegin(); it != activation_order_.rend(); ++it) {
        if (TakesInput(**it)) {
            ActivateForm(**it);
            return;
        }
    }
}

// The focus moves before the events, so a LostFocus handler that moves it
// again wins, and the control it left does not see a stale GotFocus.
void Application::MoveFocus(Control& control) {
    if (focused_ == &control) return;
    Control* previous = focused_;
    focused_ = &control;
    // Recorded so FocusFirstControl can later give the form's focus back to this control.
    control.form_->active_control_ = &control;
    if (previous != nullptr) previous->LostFocus.Raise();
    if (focused_ != &control) return;
    control.GotFocus.Raise();
    // Skipped when the GotFocus handler has already moved the focus on.
    if (focused_ == &control) control.HandleFocus();
}

}  // namespace forms

/*
 * Timer control whose due time is read from the application's clock. The constructor registers it
 * with its form and the destructor removes it. Any change to the Interval or to Enabled restarts
 * the count. Fire raises Tick and guards against re-entry.
 */
#include "platform/forms/timer.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/text_utf8.h"

namespace forms {

Timer::Timer(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlType::Timer, false, vbBlack, vbButtonFace) {
    form.AddTimer(*this);
}

Timer::~Timer() { GetForm().ForgetTimer(*this); }

void Timer::SetInterval(int interval_ms) {
    if (interval_ms == interval_) return;
    interval_ = interval_ms;
    Restart();
    Changed(Property::Interval);
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    Control::SetEnabled(enabled);
    Restart();
}

bool Timer::Running() const { return Enabled() && interval_ > 0 && GetForm().IsLoaded(); }

void Timer::Restart() { due_ms_ = App().NowMs() + (interval_ > 0 ? interval_ : 0); }

// The next due time is set before Tick is raised, so a DoEvents inside the handler already sees
// it. The Reset destructor clears the flag even when the handler exits by an exception.
void Timer::Fire() {
    if (in_handler_) return;
    due_ms_ = App().NowMs() + interval_;
    in_handler_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{in_handler_};
    Tick.Raise();
}

std::optional<std::string> Timer::PropertyText(std::string_view property) const {
    if (EqualsIgnoringCase(property, "Interval")) return std::to_string(interval_);
    return Control::PropertyText(property);
}

}  // namespace forms

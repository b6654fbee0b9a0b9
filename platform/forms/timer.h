#pragma once

#include <cstdint>

#include "platform/forms/control.h"

namespace forms {

// VB's Timer: raises Tick (VB's Timer event) every Interval milliseconds of
// the application's clock while Enabled and its form is loaded. The clock is
// read when the application pumps its events, so several intervals missed
// in one go give a single Tick, as WM_TIMER does. An Interval of 0 (or
// below) never fires. Enabling it, or changing the Interval, starts the
// count again from now.
class Timer : public Control {
public:
    Timer(Form& form, std::string name, int index = -1);
    ~Timer() override;

    int Interval() const { return interval_; }
    void SetInterval(int interval_ms);
    void SetEnabled(bool enabled) override;

    // Whether it would fire when due: enabled, a positive interval, and its
    // form loaded.
    bool Running() const;
    std::int64_t DueAt() const { return due_ms_; }

    std::optional<std::string> PropertyText(std::string_view property) const override;

    Event<> Tick;

private:
    friend class Application;
    friend class Form;
    friend class InputDispatch;

    void Restart();
    // Raises Tick unless the handler is already running (a DoEvents inside
    // it); the next one falls due an interval from now.
    void Fire();

    std::int64_t due_ms_ = 0;
    int interval_ = 0;
    bool in_handler_ = false;
};

}  // namespace forms

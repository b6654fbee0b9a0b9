#pragma once

#include <functional>
#include <utility>

namespace forms {

// One event of a control or form, wired to at most one handler, as a VB
// event procedure is:  Command1.Click = [this] { Command1_Click(); };
// Arguments VB passes by reference (KeyAscii, Cancel) are references here.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event& operator=(Handler handler) {
        handler_ = std::move(handler);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }

    // Runs the handler, if one is wired.
    void Raise(Args... args) const {
        if (handler_) handler_(std::forward<Args>(args)...);
    }

private:
    Handler handler_;
};

}  // namespace forms

// Message boxes, input boxes and modal forms as real Qt dialogs.
#pragma once

#include <vector>

#include "platform/forms/dialog_host.h"
#include "platform/forms/form.h"

class QEventLoop;

namespace gui {

class FrontEnd;

// The dialogs of the running till. MsgBox is a QMessageBox with the box's
// buttons, default button, icon and title; InputBox a QInputDialog; a modal
// form runs a nested event loop until the model hides or unloads it, while
// the front end keeps pumping the model's events and timers.
class QtDialogHost : public forms::DialogHost {
public:
    QtDialogHost() = default;
    QtDialogHost(const QtDialogHost&) = delete;
    QtDialogHost& operator=(const QtDialogHost&) = delete;

    int ShowMessageBox(const forms::MessageBoxRequest& request) override;
    std::optional<std::string> ShowInputBox(const forms::InputBoxRequest& request) override;
    void RunModal(forms::Form& form) override;
    void Beep(int frequency, int duration_ms) override;
    void RefreshScreen() override;

    // For the front end: it gives the dialogs their scale and focus, and
    // after each step of the model ends the loops of modal forms that are
    // no longer shown.
    void Attach(FrontEnd& front_end) { front_end_ = &front_end; }
    void Detach() { front_end_ = nullptr; }
    void EndFinishedModals();
    void FormRemoved(const forms::Form& form);

private:
    struct ModalWait {
        const forms::Form* form;
        QEventLoop* loop;
        bool gone;
    };

    bool StillModal(const ModalWait& wait) const;

    FrontEnd* front_end_ = nullptr;
    std::vector<ModalWait*> waits_;
};

}  // namespace gui

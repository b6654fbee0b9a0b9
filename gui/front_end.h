// The Qt front end of the forms runtime.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include "gui/screen_scale.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"

namespace gui {

class FormWindow;
class QtDialogHost;

struct FrontEndOptions {
    // Forms shown over the whole screen (as well as any form maximised).
    std::vector<std::string> full_screen_forms;
    // The screen area; the primary screen's when not given.
    std::optional<QRect> screen;
};

// Mirrors every form of the application into windows and feeds the user's
// input back: it hears every property change of the model, builds a form's
// window when the form is first shown, takes every key before any widget
// sees it and delivers it to the model's focused control (the model owns
// texts and the focus), runs what each input queued, and pumps the model's
// timers on the Qt event loop. No form needs Qt code of its own.
class FrontEnd : public QObject {
public:
    FrontEnd(forms::Application& app, QtDialogHost& dialogs, FrontEndOptions options = {});
    ~FrontEnd() override;
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    forms::Application& app() const { return *app_; }

    // One step of the model: the input, then what it queued (DoEvents),
    // then the screen brought up to date. A run-time error a handler leaves
    // unhandled is shown in a message box; the till keeps running.
    void RunInput(const std::function<void()>& input);
    // Runs the queued work and the due timers (the event loop's idle step).
    void Pump();
    // Draws what the model changed so far while a step is still running:
    // paint and window events only; the user's input and the model's timers
    // wait for the step to end.
    void RefreshScreen();

    // While a step runs: its handler, and any message box or modal form it
    // waits on.
    bool InStep() const { return depth_ > 0; }

    // Called after every step of the model, so the program can see whether
    // it is to end (its last form closed, or End).
    void SetAfterEachStep(std::function<void()> after_each_step) { after_each_step_ = std::move(after_each_step); }

    FormWindow* WindowOf(const forms::Form& form) const;
    QWidget* WidgetOf(const forms::Control& control) const;

    bool IsFullScreen(const forms::Form& form) const;
    QRect ScreenArea() const;
    // The scale of a form shown in a window of its own: that of the
    // full-screen form, shrunk where the form would not fit on the screen.
    ScreenScale DialogScale(QSize design_twips) const;
    void NoteFullScreenScale(const ScreenScale& scale) { full_screen_scale_ = scale; }
    // A font for message and input boxes, legible at the screen's scale.
    QFont DialogFont() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnChange(forms::Element& element, forms::Property property);
    void FormChanged(forms::Form& form, forms::Property property);
    FormWindow& WindowFor(forms::Form& form);
    bool TakeKey(QObject* watched, QEvent* event);
    void AfterStep();
    void SyncFocus();
    void ScheduleTimers();
    void ReportError(const std::exception& error);

    forms::Application* app_;
    QtDialogHost* dialogs_;
    FrontEndOptions options_;
    std::map<const forms::Form*, QPointer<FormWindow>> windows_;
    std::optional<ScreenScale> full_screen_scale_;
    QTimer timer_pump_;
    std::function<void()> after_each_step_;
    int depth_ = 0;
    bool refreshing_ = false;
};

}  // namespace gui

#include "gui/front_end.h"

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "gui/control_binding.h"
#include "gui/form_window.h"
#include "gui/qt_dialog_host.h"
#include "gui/qt_keys.h"
#include "platform/forms/dialog_constants.h"
#include "platform/forms/errors.h"
#include "platform/forms/user_input.h"

namespace gui {
namespace {

// The design the dialogs are scaled for before a full-screen form is shown.
constexpr QSize kReferenceDesignPixels(1024, 768);
constexpr float kDialogFontPoints = 12.0f;
// About the resolution of Windows timers.
constexpr std::int64_t kShortestTimerWaitMs = 10;

}  // namespace

FrontEnd::FrontEnd(forms::Application& app, QtDialogHost& dialogs, FrontEndOptions options)
    : app_(&app), dialogs_(&dialogs), options_(std::move(options)) {
    timer_pump_.setSingleShot(true);
    QObject::connect(&timer_pump_, &QTimer::timeout, this, [this] { Pump(); });
    app.SetChangeListener([this](forms::Element& element, forms::Property property) { OnChange(element, property); });
    dialogs.Attach(*this);
    qApp->installEventFilter(this);
    // Forms already shown before the front end came.
    for (forms::Form* form : app.Forms()) {
        if (form->Visible()) FormChanged(*form, forms::Property::Visible);
    }
}

FrontEnd::~FrontEnd() {
    qApp->removeEventFilter(this);
    app_->SetChangeListener(nullptr);
    dialogs_->Detach();
    for (auto& [form, window] : windows_) delete window.data();
}

// --- Steps of the model ------------------------------------------------------

void FrontEnd::RunInput(const std::function<void()>& input) {
    ++depth_;
    try {
        input();
    } catch (const std::exception& error) {
        ReportError(error);
    }
    try {
        app_->DoEvents();
    } catch (const std::exception& error) {
        ReportError(error);
    }
    --depth_;
    AfterStep();
}

void FrontEnd::Pump() {
    // While a handler waits and the screen is refreshed, the model's timers
    // wait for the handler to end.
    if (refreshing_) {
        timer_pump_.start(static_cast<int>(kShortestTimerWaitMs));
        return;
    }
    RunInput([] {});
}

void FrontEnd::RefreshScreen() {
    if (refreshing_) return;
    refreshing_ = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    refreshing_ = false;
}

void FrontEnd::AfterStep() {
    dialogs_->EndFinishedModals();
    SyncFocus();
    ScheduleTimers();
    if (after_each_step_) after_each_step_();
}

void FrontEnd::ReportError(const std::exception& error) {
    std::string text = error.what();
    if (const auto* runtime = dynamic_cast<const forms::RuntimeError*>(&error)) {
        text = "Run-time error '" + std::to_string(runtime->number()) + "':\n\n" + text;
    }
    std::fprintf(stderr, "orvex: %s\n", text.c_str());
    dialogs_->ShowMessageBox({text, forms::vbOKOnly | forms::vbCritical, app_->Title()});
}

// The model's timers fall due on its clock; the pump wakes up then.
void FrontEnd::ScheduleTimers() {
    if (app_->HasQueuedWork()) {
        timer_pump_.start(0);
        return;
    }
    const std::optional<std::int64_t> due = app_->NextTimerDue();
    if (!due) {
        timer_pump_.stop();
        return;
    }
    // A timer whose handler is still running (a message box up in it) stays
    // due without firing; the floor keeps the pump from spinning meanwhile.
    const std::int64_t wait = std::max<std::int64_t>(kShortestTimerWaitMs, *due - app_->Clock().MonotonicMs());
    timer_pump_.start(static_cast<int>(std::min<std::int64_t>(wait, 60'000)));
}

void FrontEnd::SyncFocus() {
    // A message or input box that is up keeps the focus until answered.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && dynamic_cast<FormWindow*>(modal) == nullptr) return;
    forms::Form* active = app_->ActiveForm();
    if (active == nullptr) return;
    FormWindow* window = WindowOf(*active);
    if (window == nullptr || !window->isVisible()) return;
    forms::Control* focused = app_->ActiveControl();
    window->ShowFocus(focused != nullptr && &focused->GetForm() == active ? focused : nullptr);
}

// --- Model changes -----------------------------------------------------------

void FrontEnd::OnChange(forms::Element& element, forms::Property property) {
    if (auto* form = dynamic_cast<forms::Form*>(&element)) {
        FormChanged(*form, property);
        return;
    }
    auto& control = static_cast<forms::Control&>(element);
    if (control.Type() == forms::ControlType::Timer) {
        if (depth_ == 0) ScheduleTimers();
        return;
    }
    if (FormWindow* window = WindowOf(control.GetForm())) window->ControlChanged(control, property);
}

void FrontEnd::FormChanged(forms::Form& form, forms::Property property) {
    if (property == forms::Property::Removed) {
        dialogs_->FormRemoved(form);
        auto found = windows_.find(&form);
        if (found == windows_.end()) return;
        if (FormWindow* window = found->second.data()) window->Detach();
        windows_.erase(found);
        return;
    }
    if (property == forms::Property::Visible && form.Visible()) {
        WindowFor(form).FormChanged(property);
        return;
    }
    // A form hidden outside a key's handler (by a timer's or a test's code)
    // ends its modal wait at the loop's next turn, not at the next timer.
    if (property == forms::Property::Visible && depth_ == 0) timer_pump_.start(0);
    if (FormWindow* window = WindowOf(form)) window->FormChanged(property);
}

FormWindow& FrontEnd::WindowFor(forms::Form& form) {
    if (FormWindow* window = WindowOf(form)) return *window;
    auto* window = new FormWindow(form, *this);
    windows_[&form] = window;
    return *window;
}

FormWindow* FrontEnd::WindowOf(const forms::Form& form) const {
    auto found = windows_.find(&form);
    return found == windows_.end() ? nullptr : found->second.data();
}

QWidget* FrontEnd::WidgetOf(const forms::Control& control) const {
    FormWindow* window = WindowOf(control.GetForm());
    ControlBinding* binding = window != nullptr ? window->BindingOf(control) : nullptr;
    return binding != nullptr ? &binding->widget() : nullptr;
}

// --- Screen ------------------------------------------------------------------

bool FrontEnd::IsFullScreen(const forms::Form& form) const {
    if (form.WindowState() == forms::vbMaximized) return true;
    const auto& names = options_.full_screen_forms;
    return std::find(names.begin(), names.end(), form.Name()) != names.end();
}

QRect FrontEnd::ScreenArea() const {
    if (options_.screen) return *options_.screen;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(QPoint(0, 0), kReferenceDesignPixels);
}

ScreenScale FrontEnd::DialogScale(QSize design_twips) const {
    const QSize screen = ScreenArea().size();
    const ScreenScale reference =
        full_screen_scale_.value_or(ScreenScale::Fit(kReferenceDesignPixels * ScreenScale::kTwipsPerPixel, screen));
    const ScreenScale fitting = ScreenScale::Fit(design_twips, screen);
    return fitting.factor() < reference.factor() ? fitting : reference;
}

QFont FrontEnd::DialogFont() const {
    const ScreenScale scale = DialogScale(QSize(1, 1));
    QFont font = QApplication::font();
    font.setPixelSize(scale.FontPixels(kDialogFontPoints));
    return font;
}

// --- Keys --------------------------------------------------------------------

bool FrontEnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return TakeKey(watched, event);
        case QEvent::InputMethod: {
            // Composed text would edit a box behind the model's back.
            auto* widget = qobject_cast<QWidget*>(watched);
            return widget != nullptr && dynamic_cast<FormWindow*>(widget->window()) != nullptr;
        }
        default: return false;
    }
}

// Every key meant for a form's window goes to the model, which delivers it
// to its focused control in VB's order (KeyDown, KeyPress, the character,
// KeyUp, the form first with KeyPreview); no widget edits itself. A key
// stroke is delivered whole when it goes down; its release is swallowed.
bool FrontEnd::TakeKey(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || dynamic_cast<FormWindow*>(widget->window()) == nullptr) return false;
    if (event->type() == QEvent::KeyRelease) return true;
    // Alt+F4 is the close box from the keyboard, also where no window manager
    // runs (a till in kiosk mode); a form without a close box refuses it.
    const auto* key_event = static_cast<QKeyEvent*>(event);
    if (key_event->key() == Qt::Key_F4 && key_event->modifiers() == Qt::AltModifier) {
        widget->window()->close();
        return true;
    }
    const std::optional<forms::KeyStroke> stroke = StrokeFromKeyEvent(*static_cast<QKeyEvent*>(event));
    if (stroke) RunInput([this, key = *stroke] { forms::PressKey(*app_, key); });
    return true;
}

}  // namespace gui

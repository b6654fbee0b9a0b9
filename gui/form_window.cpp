/*
 * Builds and keeps up to date the top-level window of one form: the constructor styles it and
 * binds every control to a widget on a canvas, and the front end then feeds model changes in
 * through FormChanged and ControlChanged. Showing goes ShowWindow, then Place, then Relayout,
 * which picks a scale (fitted to the window for a full-screen form, the front end's dialog scale
 * otherwise), centres the canvas at that scale and re-applies every binding. Bindings are held as
 * QPointer, so a widget Qt has deleted reads as null and is rebuilt on its next change. Detach
 * cuts the form and every binding off before the window deletes itself later.
 */
#include "gui/form_window.h"

#include <algorithm>
#include <set>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "gui/binding_factory.h"
#include "gui/front_end.h"
#include "gui/qt_colors.h"
#include "platform/forms/stacking.h"
#include "platform/forms/user_input.h"

namespace gui {
namespace {

// Added right and below what the controls cover when the form has no size of its own.
constexpr int kDesignMarginTwips = 120;

}  // namespace

FormWindow::FormWindow(forms::Form& form, FrontEnd& front_end)
    : QWidget(nullptr, Qt::Window), form_(&form), front_end_(&front_end), canvas_(new QWidget(this)) {
    setObjectName(QString::fromStdString(form.Name()));
    // Closing never deletes the window: it outlives being hidden, and only Detach deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    canvas_->setObjectName("canvas");
    canvas_->setAutoFillBackground(true);
    setAutoFillBackground(true);
    ApplyFormLook();
    BuildControls();
}

QSize FormWindow::DesignSize() const {
    if (form_ == nullptr) return {};
    // A form with Width 9000 and Height 6000 twips is drawn at 9000 by 6000 twips, whatever its
    // controls cover.
    if (form_->Width() > 0 && form_->Height() > 0) return QSize(form_->Width(), form_->Height());
    int right = 0;
    int bottom = 0;
    for (const forms::Control* control : form_->Controls()) {
        // Only controls placed directly on the form count, and timers never do.
        if (control->Container() != nullptr || control->Type() == forms::ControlType::Timer) continue;
        right = std::max(right, control->Left() + control->Width());
        bottom = std::max(bottom, control->Top() + control->Height());
    }
    // No extent at all falls back to 1024 by 768 pixels in twips; otherwise controls reaching 8000
    // right and 5000 down give 8120 by 5120.
    if (right == 0 || bottom == 0) return QSize(1024 * ScreenScale::kTwipsPerPixel, 768 * ScreenScale::kTwipsPerPixel);
    return QSize(right + kDesignMarginTwips, bottom + kDesignMarginTwips);
}

void FormWindow::BuildControls() {
    // A frame bound early through ParentFor is not bound twice: Bind returns the binding it
    // already has.
    for (forms::Control* control : form_->Controls()) Bind(*control);
    Restack();
}

// Stacks each container's widgets as the runtime draws its controls; a
// widget raised last lies on top.
void FormWindow::Restack() {
    // The nullptr entry stacks the controls placed on the form itself; the set holds each
    // container once, however many controls it holds.
    std::set<const forms::Control*> containers{nullptr};
    for (const forms::Control* control : form_->Controls()) containers.insert(control->Container());
    for (const forms::Control* container : containers) {
        for (forms::Control* control : forms::DrawingOrder(*form_, container)) {
            if (ControlBinding* binding = BindingOf(*control)) binding->widget().raise();
        }
    }
}

// A control placed in a frame sits in the frame's widget, so the frame is
// bound first.
QWidget& FormWindow::ParentFor(forms::Control& control) {
    if (control.Container() != nullptr) {
        if (ControlBinding* container = Bind(*control.Container())) return container->ChildArea();
    }
    return *canvas_;
}

ControlBinding* FormWindow::Bind(forms::Control& control) {
    auto found = bindings_.find(&control);
    // A binding whose widget Qt has deleted is made again.
    if (found != bindings_.end() && !found->second.isNull()) return found->second;
    ControlBinding* binding = MakeBinding(control, ParentFor(control), *this);
    // Nothing is stored for a control the factory makes no binding for, and callers skip it.
    if (binding == nullptr) return nullptr;
    bindings_[&control] = binding;
    // The new widget takes every property the control already has.
    binding->ApplyAll();
    return binding;
}

ControlBinding* FormWindow::BindingOf(const forms::Control& control) const {
    auto found = bindings_.find(&control);
    return found == bindings_.end() ? nullptr : found->second.data();
}

void FormWindow::ControlChanged(forms::Control& control, forms::Property property) {
    if (form_ == nullptr) return;
    if (property == forms::Property::Removed) {
        auto found = bindings_.find(&control);
        if (found == bindings_.end()) return;
        if (ControlBinding* binding = found->second.data()) {
            // Detached first, so any event still queued for the widget no longer reaches the
            // model.
            binding->Detach();
            binding->widget().hide();
            // Deletion waits for the event loop, so a removal raised from inside the widget's own
            // signal does not delete it under itself.
            binding->widget().deleteLater();
        }
        bindings_.erase(found);
        return;
    }
    // A control seen for the first time gets its widget here.
    ControlBinding* binding = Bind(control);
    if (binding == nullptr) return;
    // A control moved into a frame moves into the frame's widget.
    if (property == forms::Property::Geometry && binding->widget().parentWidget() != &ParentFor(control)) {
        // Reparenting changes what the widget's position is relative to, so every property is
        // applied again and the new parent's children restacked.
        binding->widget().setParent(&ParentFor(control));
        binding->ApplyAll();
        Restack();
        return;
    }
    binding->Apply(property);
}

void FormWindow::FormChanged(forms::Property property) {
    if (form_ == nullptr) return;
    switch (property) {
        case forms::Property::Visible:
            // Showing places and raises the window; hiding leaves its size and place as they were.
            if (form_->Visible()) {
                ShowWindow();
            } else {
                hide();
            }
            break;
        case forms::Property::Caption:
        case forms::Property::BackColor:
        case forms::Property::ForeColor:
        case forms::Property::Font: ApplyFormLook(); break;
        case forms::Property::Enabled: setEnabled(form_->Enabled()); break;
        case forms::Property::Geometry:
        case forms::Property::WindowState:
            // A hidden window is placed only when it is next shown.
            if (isVisible()) Place();
            break;
        default: break;
    }
}

void FormWindow::ApplyFormLook() {
    setWindowTitle(QString::fromStdString(form_->Caption()));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(form_->BackColor()));
    palette.setColor(QPalette::WindowText, ToQColor(form_->ForeColor()));
    setPalette(palette);
    canvas_->setPalette(palette);
}

void FormWindow::ShowWindow() {
    // Only the modal form on top takes input, on the screen as in the model.
    if (!isVisible()) setWindowModality(form_->IsShownModal() ? Qt::ApplicationModal : Qt::NonModal);
    Qt::WindowFlags flags = Qt::Window;
    if (!form_->ControlBox()) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Setting window flags hides the widget, so they are changed only while hidden and only when
    // they differ.
    if (!isVisible() && windowFlags() != flags) setWindowFlags(flags);
    Place();
    raise();
    activateWindow();
}

void FormWindow::Place() {
    // Read on every placing, so a change of WindowState or a maximised form takes effect.
    full_screen_ = front_end_->IsFullScreen(*form_);
    const QSize design = DesignSize();
    if (full_screen_) {
        setGeometry(front_end_->ScreenArea());
        showFullScreen();
        Relayout();
        return;
    }
    scale_ = front_end_->DialogScale(design);
    const QSize size = scale_.Size(design);
    setFixedSize(size);
    const QRect screen = front_end_->ScreenArea();
    // Centred on the screen area: a 1920-pixel-wide screen and an 800-pixel window give x = 560.
    move(screen.x() + (screen.width() - size.width()) / 2, screen.y() + (screen.height() - size.height()) / 2);
    show();
    Relayout();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a full-screen window changes its scale with its size; other windows are of fixed size.
    if (form_ != nullptr && full_screen_) Relayout();
}

void FormWindow::Relayout() {
    if (form_ == nullptr) return;
    const QSize design = DesignSize();
    if (full_screen_) {
        // The scale is recorded so windows shown later as dialogs match the full-screen form.
        scale_ = ScreenScale::Fit(design, size());
        front_end_->NoteFullScreenScale(scale_);
    }
    const QSize canvas_size = scale_.Size(design);
    // The canvas is centred: a 1920 by 1080 window with a 1440 by 1080 canvas puts it at 240, 0.
    canvas_->setGeometry((width() - canvas_size.width()) / 2, (height() - canvas_size.height()) / 2,
                         canvas_size.width(), canvas_size.height());
    for (auto& [control, binding] : bindings_) {
        // Each binding re-reads its place and font at the new scale.
        if (!binding.isNull()) binding->ApplyAll();
    }
}

void FormWindow::ShowFocus(forms::Control* control) {
    ControlBinding* binding = control != nullptr ? BindingOf(*control) : nullptr;
    // With no focused control, or none bound, the window itself takes the focus.
    QWidget& target = binding != nullptr ? binding->FocusWidget() : static_cast<QWidget&>(*this);
    // Activation and focus are only asked for when missing, so no extra focus events are sent.
    if (!isActiveWindow() && isVisible()) activateWindow();
    if (!target.hasFocus()) target.setFocus(Qt::OtherFocusReason);
}

void FormWindow::Detach() {
    for (auto& [control, binding] : bindings_) {
        if (!binding.isNull()) binding->Detach();
    }
    bindings_.clear();
    form_ = nullptr;
    hide();
    deleteLater();
}

// The close box asks the model; the form's own Unload or Hide closes the window.
void FormWindow::closeEvent(QCloseEvent* event) {
    // Ignoring keeps the window open; the model's close decides, and hides the window through
    // FormChanged if it closes the form.
    event->ignore();
    if (form_ == nullptr) return;
    // The lambda captures the form itself, not this, so it does not read form_, which Detach can
    // clear during the step.
    forms::Form* form = form_;
    front_end_->RunInput([form] { forms::CloseForm(*form); });
}

}  // namespace gui

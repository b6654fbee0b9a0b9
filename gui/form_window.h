// One forms Form as a top-level window.
#pragma once

#include <map>

#include <QPointer>
#include <QWidget>

#include "gui/control_binding.h"
#include "gui/screen_scale.h"
#include "platform/forms/form.h"

namespace gui {

class FrontEnd;

// A form's window. The designed form (twips) is drawn on a canvas scaled to
// the window: a full-screen form fills the screen keeping its proportions,
// centred; another form is a fixed-size window at the front end's scale.
// Its controls become widgets when the window is built and whenever a new
// control first changes.
class FormWindow : public QWidget {
public:
    FormWindow(forms::Form& form, FrontEnd& front_end);

    forms::Form* form() const { return form_; }
    FrontEnd& front_end() const { return *front_end_; }
    const ScreenScale& scale() const { return scale_; }
    QWidget& canvas() const { return *canvas_; }
    bool full_screen() const { return full_screen_; }

    void FormChanged(forms::Property property);
    void ControlChanged(forms::Control& control, forms::Property property);
    // The form is being destroyed: the window forgets it and goes.
    void Detach();

    ControlBinding* BindingOf(const forms::Control& control) const;
    // Gives the Qt focus to the control's widget (or the window itself).
    void ShowFocus(forms::Control* control);

    // The designed size: the form's own Width and Height, or, when it has
    // none, what its controls cover.
    QSize DesignSize() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ControlBinding* Bind(forms::Control& control);
    QWidget& ParentFor(forms::Control& control);
    void BuildControls();
    void Restack();
    void ShowWindow();
    void Place();
    // Scales every control to the canvas again.
    void Relayout();
    void ApplyFormLook();

    forms::Form* form_;
    FrontEnd* front_end_;
    QWidget* canvas_;
    ScreenScale scale_;
    std::map<const forms::Control*, QPointer<ControlBinding>> bindings_;
    bool full_screen_ = false;
};

}  // namespace gui

// One forms control mirrored into one Qt widget.
#pragma once

#include <functional>

#include <QObject>
#include <QWidget>

#include "gui/screen_scale.h"
#include "platform/forms/control.h"
#include "platform/forms/property.h"

namespace gui {

class FormWindow;

// Keeps a widget showing what its control holds, and hands what the user
// does to the widget back to the model as the control's events. The model
// owns every value: the widget only shows it. A binding lives as long as its
// widget (it is the widget's child); once the control is gone it is
// detached and does nothing.
class ControlBinding : public QObject {
public:
    ControlBinding(forms::Control& control, QWidget& widget, FormWindow& window);

    forms::Control* control() const { return control_; }
    QWidget& widget() const { return *widget_; }
    // Where the controls placed in this one (a frame's) sit.
    virtual QWidget& ChildArea() const { return *widget_; }
    // The widget that shows the focus when the control has it.
    virtual QWidget& FocusWidget() const { return *widget_; }

    // Re-reads one group of the control's properties into the widget.
    void Apply(forms::Property property);
    void ApplyAll();
    void Detach() { control_ = nullptr; }

protected:
    // What a kind of control shows beyond place, visibility, font and colours.
    virtual void ApplyOwn(forms::Property property) { (void)property; }
    virtual void ApplyColors();
    virtual void ApplyFont();
    void ApplyGeometry();

    const ScreenScale& scale() const;
    // The height, in pixels, the screen's scale gives the forms' text: what
    // a check box's box and a list's row are drawn at, for a fingertip.
    int TouchPixels() const;
    template <class T>
    T& model() const {
        return static_cast<T&>(*control_);
    }
    // Runs user input on the model, then brings the screen up to date;
    // nothing once the control is gone.
    void Input(const std::function<void(forms::Control&)>& input);
    // Mouse clicks and double clicks on `target` become the control's Click
    // and DblClick (for widgets without click signals of their own).
    void ForwardMouseClicks(QWidget& target);
    bool eventFilter(QObject* watched, QEvent* event) override;

    FormWindow& window_;

private:
    forms::Control* control_;
    QWidget* widget_;
    bool after_double_click_ = false;
};

}  // namespace gui

/*
 * Base of every control binding: it ties one forms control to one Qt widget, pushes model
 * properties to the widget, and routes operator input back to the model through the front end.
 * Apply handles the properties common to all widgets, then always calls ApplyOwn. ApplyAll pushes
 * every property once, with Visible last.
 */
#include "gui/control_binding.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>

#include "gui/form_window.h"
#include "gui/front_end.h"
#include "gui/qt_colors.h"
#include "platform/forms/input_dispatch.h"
#include "platform/forms/user_input.h"

namespace gui {

ControlBinding::ControlBinding(forms::Control& control, QWidget& widget, FormWindow& window)
    : QObject(&widget), window_(window), control_(&control), widget_(&widget) {
    widget.setObjectName(QString::fromStdString(control.FullName()));
}

const ScreenScale& ControlBinding::scale() const { return window_.scale(); }

// Touch targets use the line height of the front end's dialog font, not this control's own font.
int ControlBinding::TouchPixels() const { return QFontMetrics(window_.front_end().DialogFont()).height(); }

void ControlBinding::ApplyAll() {
    using forms::Property;
    for (Property property :
         {Property::Geometry, Property::Font, Property::ForeColor, Property::BackColor, Property::Enabled,
          Property::Caption, Property::Text, Property::Selection, Property::Picture, Property::Style,
          Property::Locked, Property::MaxLength, Property::PasswordChar, Property::Columns,
          Property::GridLayout, Property::Cells, Property::Items, Property::ListIndex, Property::TopIndex,
          Property::Value, Property::CurrentCell, Property::Visible}) {
        Apply(property);
    }
}

void ControlBinding::Apply(forms::Property property) {
    // Once the control is null, every Apply does nothing.
    if (control_ == nullptr) return;
    switch (property) {
        case forms::Property::Geometry: ApplyGeometry(); break;
        case forms::Property::Visible: widget_->setVisible(control_->Visible()); break;
        case forms::Property::Enabled: widget_->setEnabled(control_->Enabled()); break;
        case forms::Property::Font: ApplyFont(); break;
        case forms::Property::ForeColor:
        // Either colour change reapplies both, since ApplyColors sets fore and back together.
        case forms::Property::BackColor: ApplyColors(); break;
        default: break;
    }
    // ApplyOwn also runs for the shared properties, so a subclass can add to them.
    ApplyOwn(property);
}

void ControlBinding::ApplyGeometry() {
    // Model coordinates go through the window's ScreenScale to become a pixel rectangle.
    widget_->setGeometry(scale().Rect(control_->Left(), control_->Top(), control_->Width(), control_->Height()));
}

void ControlBinding::ApplyFont() {
    QFont font(QString::fromStdString(control_->FontName()));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(scale().FontPixels(control_->FontSize()));
    font.setBold(control_->FontBold());
    font.setItalic(control_->FontItalic());
    widget_->setFont(font);
}

void ControlBinding::ApplyColors() {
    QPalette palette = widget_->palette();
    const QColor back = ToQColor(control_->BackColor());
    const QColor fore = ToQColor(control_->ForeColor());
    // One back colour fills window, input and button backgrounds; one fore colour covers all three
    // text roles.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, back);
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, fore);
    }
    widget_->setPalette(palette);
}

void ControlBinding::Input(const std::function<void(forms::Control&)>& input) {
    // The null check sits inside the work given to RunInput, so it tests the control at the moment
    // the input runs.
    window_.front_end().RunInput([this, input] {
        if (control_ != nullptr) input(*control_);
    });
}

void ControlBinding::ForwardMouseClicks(QWidget& target) { target.installEventFilter(this); }

bool ControlBinding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        after_double_click_ = true;
        Input([](forms::Control& control) {
            if (forms::InputDispatch::Reachable(control)) forms::InputDispatch::RaiseDblClick(control);
        });
        // Returning false lets the widget still handle the event itself.
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* target = static_cast<QWidget*>(watched);
        // A release dragged off the widget counts as no click.
        const bool inside = target->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The release that ends a double click is no click of its own.
        if (after_double_click_) {
            after_double_click_ = false;
            return false;
        }
        // Only left-button releases inside the widget become clicks.
        if (inside) Input([](forms::Control& control) { forms::ClickControl(control); });
    }
    return false;
}

}  // namespace gui

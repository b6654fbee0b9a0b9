/*
 * Binds four caption-bearing forms controls to Qt widgets. Labels and frames only display, and
 * they pass mouse clicks through the base event filter. Check boxes and option buttons send each
 * click to the model and then redraw Value from it. Each ApplyOwn reacts only to the properties
 * its control shows, and Value is written with the widget's signals blocked.
 */
#include "gui/caption_bindings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "gui/touch_sizes.h"
#include "platform/forms/user_input.h"

namespace gui {
namespace {

// Any alignment other than right or centre, unknown values included, falls back to left.
Qt::Alignment HorizontalAlignment(int alignment) {
    if (alignment == forms::vbRightJustify) return Qt::AlignRight;
    if (alignment == forms::vbCenter) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

QString CaptionText(const std::string& caption) { return QString::fromStdString(caption); }

}  // namespace

// --- Label -------------------------------------------------------------------

LabelBinding::LabelBinding(forms::Label& label, QWidget& parent, FormWindow& window)
    : ControlBinding(label, *new QLabel(&parent), window) {
    // Plain text keeps a caption containing angle brackets from being read as rich text.
    this->label().setTextFormat(Qt::PlainText);
    this->label().setWordWrap(true);
    // Without auto fill, the palette's background colour would not be painted.
    this->label().setAutoFillBackground(true);
    // Labels have no Qt click signal, so their clicks and double clicks come through
    // ControlBinding's event filter.
    ForwardMouseClicks(widget());
}

QLabel& LabelBinding::label() const { return static_cast<QLabel&>(widget()); }

void LabelBinding::ApplyOwn(forms::Property property) {
    const auto& model_label = model<forms::Label>();
    if (property == forms::Property::Caption) label().setText(CaptionText(model_label.Caption()));
    if (property == forms::Property::Style) {
        // Captions are always top-aligned; only the horizontal side follows the model.
        label().setAlignment(HorizontalAlignment(model_label.Alignment()) | Qt::AlignTop);
    }
}

// --- Frame -------------------------------------------------------------------

FrameBinding::FrameBinding(forms::Frame& frame, QWidget& parent, FormWindow& window)
    : ControlBinding(frame, *new QGroupBox(&parent), window) {
    box().setAutoFillBackground(true);
    ForwardMouseClicks(widget());
}

QGroupBox& FrameBinding::box() const { return static_cast<QGroupBox&>(widget()); }

void FrameBinding::ApplyOwn(forms::Property property) {
    if (property == forms::Property::Caption) box().setTitle(CaptionText(model<forms::Frame>().Caption()));
}

// --- CheckBox ----------------------------------------------------------------

CheckBoxBinding::CheckBoxBinding(forms::CheckBox& check, QWidget& parent, FormWindow& window)
    : ControlBinding(check, *new QCheckBox(&parent), window) {
    // Tristate lets the box show the model's grayed value.
    box().setTristate(true);
    QObject::connect(&box(), &QCheckBox::clicked, this, [this] {
        Input([](forms::Control& control) { forms::ClickControl(control); });
        // Value is then reapplied from the model, replacing whatever state Qt toggled by itself.
        Apply(forms::Property::Value);
    });
}

QCheckBox& CheckBoxBinding::box() const { return static_cast<QCheckBox&>(widget()); }

void CheckBoxBinding::ApplyOwn(forms::Property property) {
    const auto& check = model<forms::CheckBox>();
    if (property == forms::Property::Caption) box().setText(CaptionText(check.Caption()));
    if (property == forms::Property::Geometry || property == forms::Property::Caption ||
        property == forms::Property::Font) {
        // The indicator is resized whenever size, caption or font changes, to the height of the
        // front end's dialog font.
        SizeIndicatorForTouch(box(), TouchPixels());
    }
    if (property == forms::Property::Value) {
        // Blocked signals keep this redraw from emitting anything a listener could take for
        // operator input.
        const QSignalBlocker quiet(box());
        // vbChecked shows checked, vbGrayed shows partially checked, and any other value shows
        // unchecked.
        box().setCheckState(check.Value() == forms::vbChecked   ? Qt::Checked
                            : check.Value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                               : Qt::Unchecked);
    }
}

// --- OptionButton ------------------------------------------------------------

OptionButtonBinding::OptionButtonBinding(forms::OptionButton& option, QWidget& parent, FormWindow& window)
    : ControlBinding(option, *new QRadioButton(&parent), window) {
    // The model keeps the group: one selected per container.
    button().setAutoExclusive(false);
    // As with the check box, the model decides which option ends up selected, and Value is read
    // back afterwards.
    QObject::connect(&button(), &QRadioButton::clicked, this, [this] {
        Input([](forms::Control& control) { forms::ClickControl(control); });
        Apply(forms::Property::Value);
    });
}

QRadioButton& OptionButtonBinding::button() const { return static_cast<QRadioButton&>(widget()); }

void OptionButtonBinding::ApplyOwn(forms::Property property) {
    const auto& option = model<forms::OptionButton>();
    if (property == forms::Property::Caption) button().setText(CaptionText(option.Caption()));
    if (property == forms::Property::Geometry || property == forms::Property::Caption ||
        property == forms::Property::Font) {
        SizeIndicatorForTouch(button(), TouchPixels());
    }
    if (property == forms::Property::Value) {
        const QSignalBlocker quiet(button());
        button().setChecked(option.Value());
    }
}

}  // namespace gui

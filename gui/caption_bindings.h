// Labels, frames, check boxes and option buttons.
#pragma once

#include "gui/control_binding.h"
#include "platform/forms/check_box.h"
#include "platform/forms/label.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace gui {

class LabelBinding : public ControlBinding {
public:
    LabelBinding(forms::Label& label, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;

private:
    QLabel& label() const;
};

// A frame holds other controls; they sit in its widget.
class FrameBinding : public ControlBinding {
public:
    FrameBinding(forms::Frame& frame, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;

private:
    QGroupBox& box() const;
};

// The model owns Value: a click goes to the model, and the box shows the
// value the model then holds, whatever the widget did by itself.
class CheckBoxBinding : public ControlBinding {
public:
    CheckBoxBinding(forms::CheckBox& check, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;

private:
    QCheckBox& box() const;
};

class OptionButtonBinding : public ControlBinding {
public:
    OptionButtonBinding(forms::OptionButton& option, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;

private:
    QRadioButton& button() const;
};

}  // namespace gui

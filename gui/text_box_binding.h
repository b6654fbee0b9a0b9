// TextBox as a line edit (or a plain text edit when it is multi-line).
#pragma once

#include "gui/control_binding.h"
#include "platform/forms/text_box.h"

class QLineEdit;
class QPlainTextEdit;

namespace gui {

// The model owns the text: every key goes to the model (the front end takes
// keys before any widget sees them), and the widget shows the text and the
// selection the model holds. A mouse click into the box moves the caret
// there, as the user expects.
class TextBoxBinding : public ControlBinding {
public:
    TextBoxBinding(forms::TextBox& box, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowText();
    void ShowSelection();
    void ShowAlignment();
    // The caret or selection the mouse made, into the model.
    void TakeMouseSelection();

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    bool focused_before_press_ = false;
};

}  // namespace gui

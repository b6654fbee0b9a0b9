#include "gui/button_binding.h"

#include "gui/qt_colors.h"
#include "platform/forms/user_input.h"

namespace gui {

ButtonBinding::ButtonBinding(forms::CommandButton& button, QWidget& parent, FormWindow& window)
    : ControlBinding(button, *new KeyButton(&parent), window) {
    // A touch on the screen arrives as a mouse click.
    QObject::connect(&key(), &QPushButton::clicked, this,
                     [this] { Input([](forms::Control& control) { forms::ClickControl(control); }); });
}

void ButtonBinding::ApplyOwn(forms::Property property) {
    const auto& button = model<forms::CommandButton>();
    switch (property) {
        case forms::Property::Caption: key().SetCaption(QString::fromStdString(button.Caption())); break;
        case forms::Property::Picture: {
            const forms::Picture& picture = button.GetPicture();
            key().SetPicture(picture.Exists() ? QPixmap(QString::fromStdString(picture.Path())) : QPixmap());
            break;
        }
        case forms::Property::Style: ApplyColors(); break;
        default: break;
    }
}

// A standard key is drawn in the button face; only a graphical one shows
// its BackColor, as on Windows.
void ButtonBinding::ApplyColors() {
    const auto& button = model<forms::CommandButton>();
    const bool graphical = button.Style() == forms::vbButtonGraphical;
    key().SetFill(graphical ? ToQColor(button.BackColor()) : QColor());
    QPalette palette = key().palette();
    palette.setColor(QPalette::ButtonText, ToQColor(button.ForeColor()));
    key().setPalette(palette);
}

}  // namespace gui

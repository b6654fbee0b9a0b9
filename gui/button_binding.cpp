#include "gui/button_binding.h"

#include "gui/own_picture.h"
#include "gui/qt_colors.h"
#include "platform/forms/user_input.h"

namespace gui {
namespace {

// Windows' grey text of disabled controls.
const QColor kGreyText(128, 128, 128);

}  // namespace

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
            key().SetPicture(picture.Exists() ? LoadOwnPicture(picture.Path()) : QPixmap());
            break;
        }
        case forms::Property::Style: ApplyColors(); break;
        default: break;
    }
}

// A standard key is drawn in the button face; only a graphical one shows
// its BackColor, as on Windows. A disabled key's caption is grey whatever
// its ForeColor, as Windows draws it, so the clerk sees which keys work.
void ButtonBinding::ApplyColors() {
    const auto& button = model<forms::CommandButton>();
    const bool graphical = button.Style() == forms::vbButtonGraphical;
    key().SetFill(graphical ? ToQColor(button.BackColor()) : QColor());
    QPalette palette = key().palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::ButtonText, ToQColor(button.ForeColor()));
    }
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kGreyText);
    key().setPalette(palette);
}

}  // namespace gui

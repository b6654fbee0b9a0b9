/*
 * Converts a forms colour to a QColor, resolving a system colour to plain red, green and blue
 * first.
 */
#include "gui/qt_colors.h"

namespace gui {

QColor ToQColor(forms::Color color) {
    const forms::Color plain = forms::ResolveColor(color);
    return QColor(forms::RedOf(plain), forms::GreenOf(plain), forms::BlueOf(plain));
}

}  // namespace gui

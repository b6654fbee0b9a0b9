// Windows colour numbers as Qt colours.
#pragma once

#include <QColor>

#include "platform/forms/color.h"

namespace gui {

// &HBBGGRR, or a system colour in the classic Windows scheme.
QColor ToQColor(forms::Color color);

}  // namespace gui

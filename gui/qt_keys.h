// Qt key events as the key strokes the forms runtime delivers.
#pragma once

#include <optional>

#include <QKeyEvent>

#include "platform/forms/keys.h"

namespace gui {

// The Windows key code, the Shift/Ctrl/Alt mask and the character a key
// event types. Numeric-pad keys keep their own codes (vbKeyNumpad0,
// vbKeyMultiply ...), as the sale screen tells them from the main keys.
// Nothing for a key Windows has no code for.
std::optional<forms::KeyStroke> StrokeFromKeyEvent(const QKeyEvent& event);

}  // namespace gui

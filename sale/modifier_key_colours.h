// The back colours of the five modifier keys: each rests in the base colour,
// and the one chosen shows the active colour until the next item.
#pragma once

#include "platform/forms/color.h"

inline constexpr forms::Color kModifierBaseColour = forms::RGB(255, 192, 192);
inline constexpr forms::Color kModifierActiveColour = forms::RGB(192, 0, 192);

// The keys of the back-office forms share one look: graphical, light blue,
// MS Sans Serif bold.
#pragma once

#include <string>

#include "platform/forms/command_button.h"

void StyleFormKey(forms::CommandButton& key, std::string caption, float font_size);

// Helpers for the sale screen's design values: one call places a key with
// its caption, size and font, as the form designer did.
#pragma once

#include <string>

#include "platform/forms/color.h"
#include "platform/forms/command_button.h"
#include "platform/forms/element.h"

namespace form1_layout {

// The keys' usual font: Arial bold.
inline void UseFont(forms::Element& element, float size, const char* name = "Arial") {
  element.SetFontName(name);
  element.SetFontSize(size);
  element.SetFontBold(true);
}

inline void PlaceKey(forms::CommandButton& key, std::string caption, int left, int top, int width, int height,
                     float font_size = 12) {
  key.SetCaption(std::move(caption));
  key.Move(left, top, width, height);
  UseFont(key, font_size);
}

// A key that shows its BackColor (and a picture when it has one).
inline void PlaceColouredKey(forms::CommandButton& key, std::string caption, int left, int top, int width,
                             int height, forms::Color color, float font_size = 12) {
  PlaceKey(key, std::move(caption), left, top, width, height, font_size);
  key.SetStyle(forms::vbButtonGraphical);
  key.SetBackColor(color);
}

}  // namespace form1_layout

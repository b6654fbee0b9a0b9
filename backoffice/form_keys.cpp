/*
 * Sets the caption, graphical style, light blue back colour and bold MS Sans Serif; each caller
 * picks the font size.
 */
#include "backoffice/form_keys.h"

void StyleFormKey(forms::CommandButton& key, std::string caption, float font_size) {
  key.SetCaption(std::move(caption));
  key.SetStyle(forms::vbButtonGraphical);
  key.SetBackColor(0xFFC0C0);  // &H00FFC0C0&: light blue
  key.SetFontName("MS Sans Serif");
  key.SetFontSize(font_size);
  key.SetFontBold(true);
}

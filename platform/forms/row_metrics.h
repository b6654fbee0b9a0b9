#pragma once

namespace forms {

// The height of one row of a list, in twips, for the list's font: the
// font's pixel height at 96 dpi plus two pixels, so 8.25 pt gives 13 px
// (195 twips) as Windows draws it. One rule for every list, so scrolling
// in the model and on the screen agree closely enough for "in view".
int RowHeightTwips(float font_size);

// How many whole rows fit in `height` twips after `reserved` twips (borders,
// a header row); at least one.
int RowsInView(int height, float font_size, int reserved);

}  // namespace forms

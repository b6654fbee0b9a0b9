/*
 * Turns a font size in points into a row height in twips, and divides the usable height of a list
 * by it to count whole rows.
 */
#include "platform/forms/row_metrics.h"

#include <cmath>

namespace forms {

namespace {
constexpr int kTwipsPerPixel = 15;
}

int RowHeightTwips(float font_size) {
    const int pixels = static_cast<int>(std::lround(font_size * 4.0 / 3.0)) + 2;
    return pixels * kTwipsPerPixel;
}

int RowsInView(int height, float font_size, int reserved) {
    // Integer division drops a partly shown row.
    const int rows = (height - reserved) / RowHeightTwips(font_size);
    return rows > 1 ? rows : 1;
}

}  // namespace forms

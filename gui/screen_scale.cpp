/*
 * Converts twips to screen pixels by one factor: at factor 1, 15 twips make one pixel. Fit picks
 * the factor that makes a design fit the area on its tighter side.
 */
#include "gui/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace gui {

// For example, 15000×9000 twips (1000×600 design pixels) in a 1920×1080 area gives 1.92 across and
// 1.8 down, so the factor is 1.8. A design or area with no positive size falls back to factor 1.
ScreenScale ScreenScale::Fit(QSize design_twips, QSize area_pixels) {
    if (design_twips.width() <= 0 || design_twips.height() <= 0) return ScreenScale();
    const double across = area_pixels.width() * double(kTwipsPerPixel) / design_twips.width();
    const double down = area_pixels.height() * double(kTwipsPerPixel) / design_twips.height();
    const double factor = std::min(across, down);
    return factor > 0 ? ScreenScale(factor) : ScreenScale();
}

int ScreenScale::Pixels(int twips) const {
    return static_cast<int>(std::lround(twips * factor_ / kTwipsPerPixel));
}

QRect ScreenScale::Rect(int left, int top, int width, int height) const {
    const int x = Pixels(left);
    const int y = Pixels(top);
    return QRect(x, y, std::max(0, Pixels(left + width) - x), std::max(0, Pixels(top + height) - y));
}

QSize ScreenScale::Size(QSize twips) const {
    return QSize(Pixels(twips.width()), Pixels(twips.height()));
}

int ScreenScale::FontPixels(float points) const {
    // At factor 1, 12 points gives 12 × 96 / 72 = 16 pixels.
    const double pixels = points * 96.0 / 72.0 * factor_;
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

}  // namespace gui
